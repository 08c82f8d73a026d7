// The connection logic of Headquarters: the window follows the connection reports the Schedule
// Manager sends to keep its status line, its SmartConnect button and the Dial-Up Networking
// page's commands in step, and asks for a connection before something goes on line.

#include "hq/HQForm.h"

#include "ui_HQForm.h"

#include "contracts/ICommands.h"
#include "contracts/ISchedMgrLink.h"
#include "contracts/ISmartConnectPrompt.h"
#include "hq/HQDialUpPage.h"
#include "settings/TVRegistry.h"
#include "ui/ImageList.h"

#include <QEventLoop>
#include <QPointer>

// ---- Set-up

void THQForm::StartConnectionServices(ISmartConnectPrompt *prompt)
{
    connect(m_ui->SmartConnectBtn, &QToolButton::clicked, this, &THQForm::SmartConnectBtnClick);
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

void THQForm::ShowConnectionState()
{
    // Not waited for: the window paints first, and the state shows as it arrives.
    if (m_link)
        m_link->AskPhonebookState(this, [this](const ISchedMgrLink::TPhonebookState &state) {
            ShowConnectionState(state);
            emit ConnectionStateShown();
        });
}

void THQForm::ShowConnectionState(const ISchedMgrLink::TPhonebookState &state)
{
    Ui::HQForm *ui = m_ui.get();
    if (!state.Loaded) {
        // Without dial-up networking the tab stays away for the life of the window.
        ui->ConnMgrBtn->setEnabled(false);
        ui->PageControl->setTabVisible(int(DialUpTab), false);
        return;
    }
    // The Connection Manager is a program of its own, not always installed.
    if (m_commands && !m_commands->ConnectionManagerFound())
        ui->ConnMgrBtn->setEnabled(false);
    if (TVRegistry().DirectConnection())
        return;
    if (state.Dialing) {
        ui->StatusBar->showMessage(tr("Connecting to %1...").arg(CurrentConnectionName()));
    } else if (state.Connected) {
        ui->StatusBar->showMessage(tr("Connected to %1").arg(CurrentConnectionName()));
    } else if (state.GroupCount > 0) {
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

// ---- Connection reports

void THQForm::ConnectionReport(uint code)
{
    Ui::HQForm *ui = m_ui.get();
    m_dialUpPage->SelectionChanged();
    switch (code) {
    case ReportDialing:
    case ReportConnected: {
        ui->SmartConnectBtn->setEnabled(false);
        const QString name = CurrentConnectionName();
        if (!name.isEmpty()) {
            ui->StatusBar->showMessage(code == ReportDialing ? tr("Connecting to %1...").arg(name)
                                                             : tr("Connected to %1").arg(name));
        }
        if (code == ReportConnected)
            m_connectedSeen = true;
        break;
    }
    case ReportEnded:
        ShowConnectionEnded();
        m_connectEndedSeen = true;
        break;
    case ReportFailed:
    case ReportTimedOut:
    case ReportGivenUp:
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
