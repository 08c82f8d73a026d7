// What Headquarters does with the items it lists: open, new, modify, delete and the per-tab
// command go to the current page; the popup menu repeats the window's menus. The work on one
// item is the command layer's; the file operations are TFiles'.

#include "hq/HQForm.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQForm.h"

#include "contracts/ICommands.h"
#include "hq/HQPage.h"
#include "ui/ListView.h"

#include <QFont>
#include <QMenu>

namespace {

QString WithoutFirstAmpersand(QString text)
{
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        text.remove(amp, 1);
    return text;
}

} // namespace

void THQForm::ConnectItemCommands()
{
    Ui::HQForm *ui = m_ui.get();
    connect(ui->NewBtn, &QPushButton::clicked, this, &THQForm::NewBtnClick);
    connect(ui->NewBtn2, &QToolButton::clicked, this, &THQForm::NewBtn2Click);
    connect(ui->ModifyBtn, &QPushButton::clicked, this, &THQForm::Modify1Click);
    connect(ui->Modify1, &QAction::triggered, this, &THQForm::Modify1Click);
    connect(ui->Delete1, &QAction::triggered, this, &THQForm::Delete1Click);
    connect(ui->AssignMission1, &QAction::triggered, this, &THQForm::AssignMission1Click);

    // Items that only hand over to the command layer.
    const std::pair<QAction *, void (ICommands::*)()> forwarded[] = {
        {ui->Agent1, &ICommands::NewAgent},
        {ui->Mission1, &ICommands::NewMission},
        {ui->Schedule1, &ICommands::NewSched},
        {ui->Connection1, &ICommands::NewDialUp},
        {ui->ApplicationShortcut1, &ICommands::NewApp},
        {ui->Automation1, &ICommands::NewAutomation},
        {ui->RunHistory1, &ICommands::ShowRunHistory},
        {ui->Open1, &ICommands::Open},
        {ui->Exit1, &ICommands::Quit},
        {ui->About1, &ICommands::About}};
    for (const auto &[action, command] : forwarded)
        connect(action, &QAction::triggered, this, [this, command = command] { Forward(command); });
    // Agents are written with their own tools: there is nothing here to make one with.
    ui->Agent1->setEnabled(false);
    const std::pair<QToolButton *, void (ICommands::*)()> buttons[] = {
        {ui->OpenBtn, &ICommands::Open},
        {ui->SpeedButton1, &ICommands::NewAutomation},
        {ui->SchedMgrBtn, &ICommands::ShowScheduleManager},
        {ui->AddrCenterBtn, &ICommands::ShowAddressCenter},
        {ui->ConnMgrBtn, &ICommands::ShowConnectionManager}};
    for (const auto &[button, command] : buttons)
        connect(button, &QToolButton::clicked, this,
                [this, command = command] { Forward(command); });

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    connect(m_popupMenu, &QMenu::aboutToShow, this, &THQForm::PopupMenuPopup);
    ui->PageControl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->PageControl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popupMenu->popup(m_ui->PageControl->mapToGlobal(pos)); });
    for (const auto &page : m_pages) {
        connect(page->View(), &TListView::contextMenuRequested, this,
                [this](const QPoint &globalPos) { m_popupMenu->popup(globalPos); });
    }
}

void THQForm::Forward(void (ICommands::*command)())
{
    if (m_commands)
        (m_commands->*command)();
}

// ---- Open, New, Modify, Delete, per-tab command

void THQForm::Start1Click()
{
    if (IsEditing())
        return;
    CurrentPage().Open();
}

void THQForm::NewBtnClick()
{
    static constexpr void (ICommands::*news[TabCount])() = {
        &ICommands::NewAgent, &ICommands::NewMission, &ICommands::NewSched, &ICommands::NewDialUp,
        &ICommands::NewApp};
    Forward(news[int(m_currentTab)]);
}

void THQForm::NewBtn2Click()
{
    Forward(&ICommands::New);
}

void THQForm::Modify1Click()
{
    CurrentPage().Modify();
}

void THQForm::AssignMission1Click()
{
    CurrentPage().TabCommand();
}

void THQForm::Delete1Click()
{
    CurrentPage().Delete();
}

// ---- Popup menu

// A copy of a menu item for the popup menu: its caption without the first "&" (the popup has
// mnemonics of its own), its state and its action, not its shortcut.
QAction *THQForm::AddPopupCopy(QMenu *menu, QAction *source)
{
    QAction *copy = menu->addAction(WithoutFirstAmpersand(source->text()));
    copy->setObjectName(source->objectName() + QStringLiteral("Copy"));
    copy->setSeparator(source->isSeparator());
    copy->setCheckable(source->isCheckable());
    copy->setChecked(source->isChecked());
    copy->setEnabled(source->isEnabled());
    copy->setVisible(source->isVisible());
    copy->setStatusTip(source->statusTip());
    copy->setToolTip(source->toolTip());
    copy->setData(source->data());
    copy->setFont(source->font());
    connect(copy, &QAction::triggered, source, [source] { source->trigger(); });
    return copy;
}

void THQForm::PopupMenuPopup()
{
    Ui::HQForm *ui = m_ui.get();
    QMenu *popup = m_popupMenu;
    popup->clear();
    // The submenus of the last opening are the menu's children, which clearing leaves behind.
    qDeleteAll(popup->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    const auto addSubmenu = [this, popup](QMenu *source, const QList<QAction *> &items) {
        QMenu *copy = popup->addMenu(WithoutFirstAmpersand(source->title()));
        copy->setObjectName(source->objectName() + QStringLiteral("Copy"));
        copy->menuAction()->setStatusTip(source->menuAction()->statusTip());
        for (QAction *item : items)
            AddPopupCopy(copy, item);
    };

    addSubmenu(ui->View1, {ui->LargeIcons1, ui->SmallIcons1, ui->List1, ui->Details1});
    popup->addSeparator();
    addSubmenu(ui->ArrangeIcons1, {ui->byName1, ui->bySize1, ui->byDate1, ui->AutoArrange1});
    AddPopupCopy(popup, ui->LineupIcons1);
    popup->addSeparator();

    Items1Click();
    QAction *open = AddPopupCopy(popup, ui->Start1);
    QFont bold = open->font();
    bold.setBold(true);
    open->setFont(bold);
    popup->setDefaultAction(open);
    for (QAction *item : {ui->Delete1, ui->Rename1, ui->Modify1})
        AddPopupCopy(popup, item);
    if (CurrentPage().HasTabCommand()) {
        popup->addSeparator();
        AddPopupCopy(popup, ui->AssignMission1);
    }
}
