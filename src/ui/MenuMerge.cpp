/*
 * Combines the menus of two windows into one menu bar, ordered by a group number kept as a dynamic
 * property on each menu. MenusToMerge collects a window's menus and hides its own bar, MergedMenus
 * joins two such lists, and ShowMenus puts the result on a bar.
 */
#include "ui/MenuMerge.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include <algorithm>

namespace {
const char *const kGroupIndex = "groupIndex";
}

void SetGroupIndex(QMenu *menu, int index)
{
    menu->setProperty(kGroupIndex, index);
}

int GroupIndex(const QMenu *menu)
{
    // A menu that was never given a number counts as group 0.
    return menu->property(kGroupIndex).toInt();
}

// A child menu displaces every frame menu of its group: frame groups 0, 1, 5 and child groups 1, 3
// give 0, 1, 3, 5, with 1 from the child.
QList<QMenu *> MergedMenus(const QList<QMenu *> &frame, const QList<QMenu *> &child)
{
    QList<QMenu *> merged;
    for (QMenu *menu : frame) {
        const bool replaced = std::any_of(child.begin(), child.end(), [menu](const QMenu *c) {
            return GroupIndex(c) == GroupIndex(menu);
        });
        if (!replaced)
            merged.append(menu);
    }
    merged.append(child);
    // Stable, so menus sharing a group keep their order.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const QMenu *a, const QMenu *b) { return GroupIndex(a) < GroupIndex(b); });
    return merged;
}

void ShowMenus(QMenuBar *bar, const QList<QMenu *> &menus)
{
    // Only takes the actions off the bar; they belong to their menus, which live on.
    bar->clear();
    for (QMenu *menu : menus)
        bar->addAction(menu->menuAction());
}

QList<QMenu *> MenusToMerge(QWidget *window)
{
    QMenuBar *bar = nullptr;
    // menuWidget() is asked because menuBar() would create a bar where there is none.
    if (auto *main = qobject_cast<QMainWindow *>(window))
        bar = qobject_cast<QMenuBar *>(main->menuWidget());
    if (!bar)
        bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return {};
    bar->hide();
    QList<QMenu *> menus;
    for (QAction *action : bar->actions()) {
        // Plain actions and separators on the bar are left out.
        if (action->menu())
            menus.append(action->menu());
    }
    return menus;
}
