// The Dial-Up Networking tab and the connection logic of Headquarters: the connections come from
// the Schedule Manager's phonebook, and the window follows the connection reports it sends to
// keep its status line, its SmartConnect button and its commands in step.

#include "hq/HQ.h"

#include "ui_HQ.h"

#include "app/interfaces/ICommands.h"
#include "app/interfaces/ISchedMgrLink.h"
#include "app/interfaces/ISmartConnectPrompt.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>

static void initDialUpResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(DialUpImages);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// Report codes of the phonebook.
constexpr uint kReportDialing = 2;
constexpr uint kReportConnected = 5;
constexpr uint kReportEnded = 7;
constexpr uint kReportFailed = 9;
constexpr uint kReportTimeOut = 10;
constexpr uint kReportGivenUp = 11;

constexpr int kGroupImage = 1;

// The pictures of a strip cut into squares of its height.
void AddStrip(TImageList *images, const QString &resource)
{
    const QImage strip(resource);
    const int side = strip.height();
    for (int x = 0; side > 0 && x + side <= strip.width(); x += side)
        images->Add(QIcon(QPixmap::fromImage(strip.copy(x, 0, side, side))));
}

} // namespace

// ---- Set-up

void THQForm::SetConnectionServices(ISchedMgrLink *link, ISmartConnectPrompt *prompt)
{
    EndConnectionServices();
    m_link = link;
    m_smartConnectPrompt = prompt;
    if (m_link)
        m_reportReceiver = m_link->AddMessageWnd([this](uint code) { ConnectionReport(code); });
}

void THQForm::EndConnectionServices()
{
    // A window going away ends a SmartConnect wait that runs inside one of its commands.
    if (m_smartConnectWait)
        m_smartConnectWait->quit();
    if (m_link && m_reportReceiver) {
        try {
            m_link->RemoveMessageWnd(m_reportReceiver);
        } catch (const std::exception &) {
            // A Schedule Manager that has gone has forgotten the window already.
        }
    }
    m_reportReceiver = 0;
}

void THQForm::ConnectConnectionHandlers()
{
    Ui::HQForm *ui = m_ui.get();
    connect(ui->DialUpView, &TListView::selectionChanged, this, &THQForm::DialUpViewChange);
    ui->DialUpView->setEditedHandler(
        [this](TListItem *item, const QString &text) { return DialUpViewEdited(item, text); });
    connect(ui->SmartConnectBtn, &QToolButton::clicked, this, &THQForm::SmartConnectBtnClick);
}

void THQForm::ShowConnectionState()
{
    Ui::HQForm *ui = m_ui.get();
    if (!m_link)
        return;
    if (!m_link->RasApi32Loaded()) {
        // Without dial-up networking the tab stays away for the life of the window.
        ui->ConnMgrBtn->setEnabled(false);
        ui->PageControl->setTabVisible(DialUpTab, false);
        return;
    }
    // The Connection Manager is a program of its own, not always installed.
    if (m_commands && !m_commands->ConnectionManagerFound())
        ui->ConnMgrBtn->setEnabled(false);
    if (TVRegistry().DirectConnection())
        return;
    if (PhonebookFlag(&ISchedMgrLink::Dialing)) {
        ui->StatusBar->showMessage(
            QStringLiteral("Connecting to %1...").arg(CurrentConnectionName()));
    } else if (PhonebookFlag(&ISchedMgrLink::Connected)) {
        ui->StatusBar->showMessage(QStringLiteral("Connected to %1").arg(CurrentConnectionName()));
    } else if (GroupCount() > 0) {
        ui->SmartConnectBtn->setEnabled(true);
    }
}

// ---- Phonebook questions

bool THQForm::PhonebookFlag(bool (ISchedMgrLink::*member)())
{
    return m_link && (m_link->*member)();
}

int THQForm::GroupCount()
{
    return m_link ? m_link->GroupCount() : 0;
}

bool THQForm::SmartConnectPossible()
{
    return m_link && !TVRegistry().DirectConnection() && m_link->RasApi32Loaded() &&
           !PhonebookFlag(&ISchedMgrLink::Dialing) && !PhonebookFlag(&ISchedMgrLink::Connected) &&
           GroupCount() > 0;
}

QString THQForm::CurrentConnectionName()
{
    if (!m_link)
        return {};
    const QString entry = m_link->CurrentConnection();
    return entry.isEmpty() ? QString()
                           : m_link->EntryText(entry, ISchedMgrLink::TEntryText::EntryName);
}

// ---- The view

void THQForm::FillDialUpView()
{
    initDialUpResources();
    TBusyCursor busy;
    TListView *view = m_ui->DialUpView;
    const QStringList selected = SaveSelectedCaptions(view);
    view->beginUpdate();
    const auto endUpdate = qScopeGuard([view] { view->endUpdate(); });
    view->clear();
    AttachImages(view, m_dialUpImages);
    AddStrip(m_dialUpImages, view->viewStyle() == LargeIcons
                                 ? QStringLiteral(":/hq/L_DIALUPIMAGES.png")
                                 : QStringLiteral(":/hq/S_DIALUPIMAGES.png"));
    if (m_link) {
        m_link->RefreshData();
        const int count = m_link->EntryCount();
        for (int i = 1; i <= count; ++i) {
            const QString entry = m_link->Entries(i);
            if (entry.isEmpty())
                continue; // deleted by someone else meanwhile
            using Field = ISchedMgrLink::TEntryText;
            const auto field = [this, &entry](Field name) {
                return m_link->EntryText(entry, name);
            };
            TListItem *item = view->addItem(field(Field::EntryName), 0);
            item->setSubItems(
                {u'(' + field(Field::AreaCode) + u')' + field(Field::LocalPhoneNumber),
                 field(Field::DeviceName)});
        }
        const int groups = GroupCount();
        for (int g = 1; g <= groups; ++g) {
            const QString name = m_link->GroupNames(g);
            for (int i = 0; i < view->count(); ++i) {
                if (view->item(i)->caption().compare(name, Qt::CaseInsensitive) == 0) {
                    view->item(i)->setImageIndex(kGroupImage);
                    break;
                }
            }
        }
    }
    SortView(DialUpTab);
    RestoreSelectedCaptions(view, selected);
    view->arrange();
}

void THQForm::DialUpViewChange()
{
    if (m_currentTab != DialUpTab)
        return;
    Ui::HQForm *ui = m_ui.get();
    bool actionable = false;
    bool deletable = false;
    const bool busy =
        PhonebookFlag(&ISchedMgrLink::Dialing) || PhonebookFlag(&ISchedMgrLink::Connected);
    if (const TListItem *item = ui->DialUpView->selectedItem(); item && m_link) {
        const QString entry = m_link->Entries(m_link->EntryIndex(item->caption()));
        if (!entry.isEmpty()) {
            actionable = !busy || CurrentConnectionName() != item->caption();
            deletable = m_link->EntryGroupOrder(entry) == 0;
        }
    }
    if (busy) {
        ui->StartBtn->setText(QStringLiteral("Dis&connect"));
        ui->StartBtn->setEnabled(true);
    } else {
        ui->StartBtn->setText(QStringLiteral("&Connect"));
        ui->StartBtn->setEnabled(actionable);
    }
    ui->AssignMission1->setEnabled(actionable);
    ui->Start1->setText(ui->StartBtn->text());
    ui->Delete1->setEnabled(actionable && deletable);
    ui->Rename1->setEnabled(actionable && deletable);
    ui->DeleteBtn->setEnabled(ui->Delete1->isEnabled());
    ui->ModifyBtn->setEnabled(actionable);
}

// ---- Commands

void THQForm::DialUpOpen()
{
    if (PhonebookFlag(&ISchedMgrLink::Dialing) || PhonebookFlag(&ISchedMgrLink::Connected)) {
        m_link->Hangup();
    } else if (const TListItem *item = m_ui->DialUpView->selectedItem(); item && m_commands) {
        m_commands->StartConnect(item->caption());
    }
    // The next report or selection change says what may be done now.
    m_ui->StartBtn->setEnabled(false);
}

void THQForm::DialUpModify()
{
    if (const TListItem *item = m_ui->DialUpView->selectedItem(); item && m_commands)
        m_commands->EditDialUp(item->caption());
}

void THQForm::DialUpDelete()
{
    TListView *view = m_ui->DialUpView;
    TListItem *item = view->selectedItem();
    if (!item || !m_link)
        return;
    const QString caption = item->caption();
    if (MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                   QStringLiteral("Are you sure you want to remove '%1'?").arg(caption),
                   this) != TMsgAnswer::Yes)
        return;
    if (m_link->DeleteEntry(caption) != 0)
        return;
    // The question ran the event loop: a rebuild may have replaced the item meanwhile.
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == caption) {
            view->deleteItem(view->item(i));
            break;
        }
    }
    DialUpViewChange();
}

void THQForm::DialUpUserPassword()
{
    if (const TListItem *item = m_ui->DialUpView->selectedItem(); item && m_link)
        m_link->EditUserPassword(item->caption());
}

bool THQForm::DialUpViewEdited(TListItem *item, const QString &text)
{
    if (text.isEmpty() || !m_link)
        return false;
    const QString oldName = item->caption();
    if (m_link->RenameEntry(oldName, text) != 0)
        return false;
    // The SmartConnect order and the stored password stay with the connection.
    TVRegistry().RenameConnection(oldName, text);
    return true;
}

// ---- Connection reports

void THQForm::ConnectionReport(uint code)
{
    Ui::HQForm *ui = m_ui.get();
    if (m_currentTab == DialUpTab)
        DialUpViewChange();
    switch (code) {
    case kReportDialing:
    case kReportConnected: {
        ui->SmartConnectBtn->setEnabled(false);
        const QString name = CurrentConnectionName();
        if (!name.isEmpty()) {
            ui->StatusBar->showMessage(code == kReportDialing
                                           ? QStringLiteral("Connecting to ") + name +
                                                 QStringLiteral("...")
                                           : QStringLiteral("Connected to ") + name);
        }
        if (code == kReportConnected)
            m_connectedSeen = true;
        break;
    }
    case kReportEnded:
        ShowConnectionEnded();
        m_connectEndedSeen = true;
        break;
    case kReportFailed:
    case kReportTimeOut:
    case kReportGivenUp:
        // No report follows the last failed attempt: once nothing is dialled or up any more the
        // line is shown idle, as after a hang-up.
        if (!PhonebookFlag(&ISchedMgrLink::Dialing) && !PhonebookFlag(&ISchedMgrLink::Connected))
            ShowConnectionEnded();
        m_connectEndedSeen = true;
        break;
    default:
        break;
    }
    if (m_smartConnectWait && (m_connectedSeen || m_connectEndedSeen))
        m_smartConnectWait->quit();
}

void THQForm::ShowConnectionEnded()
{
    if (GroupCount() > 0)
        m_ui->SmartConnectBtn->setEnabled(true);
    m_ui->StatusBar->clearMessage();
}

// ---- SmartConnect

bool THQForm::DoSmartConnect()
{
    if (!m_link || m_link->SmartConnect() != 0)
        return false;
    m_ui->SmartConnectBtn->setEnabled(false);
    m_connectedSeen = false;
    m_connectEndedSeen = false;
    // The window stays fully usable while it waits: the reports, repaints and other commands
    // run in this loop, and the reports end it, as does the end of the program.
    QPointer<THQForm> alive(this);
    QEventLoop wait;
    m_smartConnectWait = &wait;
    if (!m_connectedSeen && !m_connectEndedSeen)
        wait.exec();
    if (!alive)
        return false;
    m_smartConnectWait = nullptr;
    return PhonebookFlag(&ISchedMgrLink::Connected);
}

void THQForm::SmartConnectBtnClick()
{
    DoSmartConnect();
}

bool THQForm::ConfirmConnection()
{
    TTVRegistry &store = TVRegistry();
    if (store.DirectConnection() || store.ConnectionCount() == 0 || !m_link ||
        PhonebookFlag(&ISchedMgrLink::Connected))
        return true;
    switch (store.AutoConnect()) {
    case 1:
        DoSmartConnect();
        return true;
    case 2:
        return true;
    default:
        // Asking is the choice whenever none is stored.
        break;
    }
    if (!m_smartConnectPrompt)
        return true;
    switch (m_smartConnectPrompt->AskSmartConnect(this)) {
    case ISmartConnectPrompt::Yes:
        DoSmartConnect();
        return true;
    case ISmartConnectPrompt::No:
        return true;
    default:
        return false;
    }
}
