// Headquarters' way into the Options dialog: it opens the dialog on the page asked for and, when
// the user confirms it, follows the settings that may have changed (the folders, the connection
// kind, the capture of copied addresses).

#include "hq/HQForm.h"

#include "ui_HQForm.h"

#include "contracts/IOptionsDialog.h"
#include "contracts/ISchedMgrLink.h"
#include "hq/HQAgentPage.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/ImageList.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <optional>

namespace {

IOptionsDialog::TPage PageOfNumber(int page)
{
    switch (page) {
    case 2:
        return IOptionsDialog::Mail;
    case 3:
        return IOptionsDialog::Networking;
    case 4:
        return IOptionsDialog::SchedMgr;
    case 5:
        return IOptionsDialog::Miscellaneous;
    default:
        return IOptionsDialog::Connection;
    }
}

} // namespace

void THQForm::SetOptionsDialogs(IOptionsDialogs *dialogs)
{
    m_optionsDialogs = dialogs;
}

void THQForm::ConnectOptionsHandlers()
{
    connect(m_ui->Options1, &QAction::triggered, this, [this] { ShowOptions(0); });
    connect(m_ui->OptionsBtn, &QToolButton::clicked, this, [this] { ShowOptions(0); });
}

void THQForm::ShowOptions(int page)
{
    if (!m_optionsDialogs)
        return;
    const IOptionsDialog::TPage shownPage = PageOfNumber(page);
    if (IOptionsDialog *open = m_optionsDialogs->OpenDialog()) {
        BringToFront();
        open->SelectPage(shownPage);
        open->BringForward();
        return;
    }
    // The hourglass covers the making of the dialog; the dialog itself is used with the
    // ordinary cursor.
    std::optional<TBusyCursor> busy(std::in_place);
    const std::unique_ptr<IOptionsDialog> dialog = m_optionsDialogs->CreateDialog(this);
    BringToFront();
    dialog->SelectPage(shownPage);
    busy.reset();
    QPointer<THQForm> alive(this);
    const bool accepted = dialog->Run();
    if (alive && accepted)
        ApplyChangedOptions();
}

void THQForm::BringToFront()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    window()->raise();
    window()->activateWindow();
}

void THQForm::ApplyChangedOptions()
{
    TBusyCursor busy;
    Ui::HQForm *ui = m_ui.get();
    // The folders may have moved: browsing starts again at the top of the agents folder.
    m_agentPage->ResetFolder();
    for (const auto &page : m_pages) {
        page->SetStale(!page->IsCurrent());
        if (page->IsCurrent())
            page->Fill();
    }
    RunSelectionHandler();
    ui->SmartConnectBtn->setEnabled(SmartConnectPossible());
    if (m_link)
        m_link->ToggleAddressTrapping(TVRegistry().EnableCapture());
    SetupChangeNotifier();
}
