#pragma once

// What a child window of the frame (Headquarters, a Schedule Editor) may do with the frame's
// shared bars. The frame implements it and hands it to each child when the child is created; the
// child lends its bars when it becomes active and takes them back when it stops being active:
//   activated:   bars.MergeToolButtons(ToolPanel); bars.MergeStatusBar(StatusBar);
//   deactivated: bars.RestoreToolButtons(ToolPanel); bars.RestoreStatusBar();
// Header-only (target tolvane_contracts), so that libraries below the frame can use it.

class QStatusBar;
class QWidget;

class IFrameBars
{
public:
    virtual ~IFrameBars() = default;

    // Every tool button on the panel moves onto the frame's tool bar, in its order; other
    // controls stay on the panel.
    virtual void MergeToolButtons(QWidget *panel) = 0;
    // The status bar moves into the frame's bottom panel and shows there. Its parent (and its
    // place in the parent's box layout, when it has one) is remembered for the way back.
    virtual void MergeStatusBar(QStatusBar *statusBar) = 0;
    // Every tool button on the frame's tool bar goes back to the panel, to its old place.
    virtual void RestoreToolButtons(QWidget *panel) = 0;
    // The merged status bar is hidden and goes back to where it came from.
    virtual void RestoreStatusBar() = 0;
};
