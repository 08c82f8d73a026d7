#pragma once

// What the frame needs of a Schedule Editor window among its children: the schedule file it
// edits, so that editing a schedule already open brings that editor forward instead of opening
// a second one, and the question a changed schedule asks before the frame closes. The editor's
// widget (the content of its child window) implements it.
// Header-only (target tolvane_contracts).

#include <QString>

class ISchedEditor
{
public:
    virtual ~ISchedEditor() = default;

    // The full path of the schedule file; empty for a new, untitled schedule.
    virtual QString FileName() const = 0;
    // Asks to save a changed schedule; false when the user chose to keep the window open.
    virtual bool CloseQuery() = 0;
};
