#pragma once

// Menu merging by group index: each menu carries a group index (the dynamic property
// "groupIndex", settable in Designer). When a child window's menus are merged into its frame's
// menu bar, a child menu replaces every frame menu of the same group index, menus of other
// indexes are kept, and the bar lists them all by ascending group index (frame before child
// within one index).

#include <QList>

class QMenu;
class QMenuBar;
class QWidget;

void SetGroupIndex(QMenu *menu, int index);
int GroupIndex(const QMenu *menu); // 0 when none is set

// The menus of the frame with the child's merged in.
QList<QMenu *> MergedMenus(const QList<QMenu *> &frame, const QList<QMenu *> &child);

// Makes the bar show exactly these menus, in this order.
void ShowMenus(QMenuBar *bar, const QList<QMenu *> &menus);

// The menus a window offers for merging: those of its own menu bar (a QMainWindow's, or a menu
// bar that is its direct child), which is hidden since the frame shows them. Empty without one.
QList<QMenu *> MenusToMerge(QWidget *window);
