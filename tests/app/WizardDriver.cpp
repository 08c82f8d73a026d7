/*
 * Takes a frame's Automation Wizard to its schedule page by triggering the menu action and
 * clicking its real buttons, and returns null as soon as the window, a widget, an agent or the
 * expected page is lacking.
 */
#include "WizardDriver.h"

#include "app/MainForm.h"
#include "ui/ListView.h"
#include "wizard/AutoWizForm.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

TAutoWizForm *RunWizardToSchedule(TMainForm &form, const QString &name)
{
    auto *action = form.findChild<QAction *>(QStringLiteral("Automation1"));
    if (!action)
        return nullptr;
    action->trigger();
    QMdiSubWindow *child = form.MdiArea()->activeSubWindow();
    auto *wizard = child ? qobject_cast<TAutoWizForm *>(child->widget()) : nullptr;
    if (!wizard)
        return nullptr;
    auto *next = wizard->findChild<QPushButton *>(QStringLiteral("NextBtn"));
    auto *nameEdit = wizard->findChild<QLineEdit *>(QStringLiteral("AutomationNameEdit"));
    auto *agents = wizard->findChild<TListView *>(QStringLiteral("AgentView"));
    if (!next || !nameEdit || !agents)
        return nullptr;
    next->click();
    QTest::keyClicks(nameEdit, name);
    next->click();
    if (agents->count() == 0)
        return nullptr;
    agents->item(0)->setSelected(true);
    // The first click leads from the agents to PrepareToAssignMissions, the second past it to
    // PrepareToCreateSchedule, with no mission assigned.
    next->click();
    next->click();
    return wizard->Page() == TAutoWizForm::PrepareToCreateSchedule ? wizard : nullptr;
}
