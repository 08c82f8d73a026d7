/*
 * Runs the tabbed options dialog, where each page is read from the store when first shown and
 * written back only if it was changed. Each page carries a state: LoadPage fills a NotLoaded page
 * and leaves it Unchanged, edits turn it to Changed through MarkChanged, and SavePage writes the
 * Changed pages. NoPage makes either call cover all the pages. A few actions, such as the
 * automatic connection question and a confirmed base folder, write to the store at once. Buttons
 * that open a dialog over the same settings save the page first and read it again afterwards.
 */
#include "options/OptionsForm.h"

#include "contracts/ICommands.h"
#include "contracts/ISchedMgrLink.h"
#include "hq/SmartConnectAdmission.h"
#include "options/AccountMgrForm.h"
#include "options/AdvDialUpForm.h"
#include "options/AuthenticatesMgrForm.h"
#include "options/FolderChoice.h"
#include "options/FoldersForm.h"
#include "options/ProxiesForm.h"
#include "options/RedialForm.h"
#include "options/ServersForm.h"
#include "platform/Exceptions.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include "ui_OptionsForm.h"

#include <QCoreApplication>
#include <QPointer>
#include <QShortcut>

namespace {

// Names of the dynamic properties kept on the widgets; the state of a page lives in its widget and
// not in a member of the form.
const char *const kTag = "tag";
const char *const kHelpContext = "helpContext";
constexpr TOptionsForm::TPage AllPages[] = {TOptionsForm::Connection, TOptionsForm::Mail,
                                            TOptionsForm::Networking, TOptionsForm::SchedMgr,
                                            TOptionsForm::Miscellaneous};
// Indexed by TPage, so the order has to follow the page values, which are also the tab indexes
// used by PageWidget.
constexpr int HelpContexts[] = {160, 170, 460, 210, 200};

// The lists look like plain list boxes: one column with its header hidden. Only the list of
// available names gets multiple selection; the selected list is handled one line at a time.
void SetupListBox(TListView *list, bool multiSelect)
{
    list->setViewStyle(TListView::Details);
    list->addColumn(QString(), 170);
    list->setShowColumnHeaders(false);
    list->setMultiSelect(multiSelect);
    list->setDragEnabled(true);
}

} // namespace

TOptionsForm::TOptionsForm(ISchedMgrLink *link, ICommands *commands, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TOptionsForm>())
    , m_link(link)
    , m_commands(commands)
{
    m_ui->setupUi(this);
    setProperty(kHelpContext, 140);
    for (TPage page : AllPages) {
        PageWidget(page)->setProperty(kHelpContext, HelpContexts[page]);
        // From here until its first load a page counts as unread, which keeps SavePage from
        // writing empty controls over stored values.
        SetPageState(page, NotLoaded);
    }
    m_ui->PageControl->setCurrentIndex(Connection);

    TListView *selected = m_ui->SelectedLB;
    TListView *available = m_ui->AvailableLB;
    SetupListBox(selected, false);
    SetupListBox(available, true);
    // A drag needs a selected line to carry.
    available->setStartDragHandler([available] { return available->selectedCount() > 0; });
    selected->setDragOverHandler([this](TListView *source, TListItem *target) {
        return SelectedLBDragOver(source, target);
    });
    available->setDragOverHandler(
        [this](TListView *source, TListItem *) { return AvailableLBDragOver(source); });
    connect(selected, &TListView::itemsDropped, this, &TOptionsForm::SelectedLBDragDrop);
    connect(available, &TListView::itemsDropped, this,
            [this](TListView *source, TListItem *) { AvailableLBDragDrop(source); });
    connect(selected, &TListView::selectionChanged, this, &TOptionsForm::UpdateArrows);
    connect(available, &TListView::selectionChanged, this, &TOptionsForm::UpdateArrows);
    // A position of -1 appends. Admission is asked before the move, so a refused name stays where
    // it is.
    connect(available, &TListView::itemActivated, this, [this](TListItem *item) {
        if (item && Admits(item->caption()))
            MoveToSelected(item, -1);
    });
    connect(selected, &TListView::itemActivated, this, [this](TListItem *item) {
        if (item)
            MoveToAvailable(item);
    });
    connect(m_ui->AddSB, &QToolButton::clicked, this, &TOptionsForm::AddSBClick);
    connect(m_ui->AddAllSB, &QToolButton::clicked, this, &TOptionsForm::AddAllSBClick);
    connect(m_ui->RemoveSB, &QToolButton::clicked, this, &TOptionsForm::RemoveSBClick);
    connect(m_ui->RemoveAllSB, &QToolButton::clicked, this, &TOptionsForm::RemoveAllSBClick);

    ConnectChangeEvents();
    connect(m_ui->DirectConnBox, &QCheckBox::clicked, this, &TOptionsForm::DirectConnBoxClick);
    // Uses clicked and not toggled: clicked is not emitted by setChecked(), so loading the page
    // does not bring up the question.
    connect(m_ui->AutoConnectBox, &QCheckBox::clicked, this, &TOptionsForm::AutoConnectBoxClick);
    // Looks at the box's own enabled state as well, because a direct connection disables the box
    // but leaves its check mark.
    connect(m_ui->RedialBox, &QCheckBox::toggled, this,
            [this](bool on) { m_ui->RedialBtn->setEnabled(on && m_ui->RedialBox->isEnabled()); });
    connect(m_ui->ProxyCB, &QCheckBox::toggled, m_ui->ProxiesBtn, &QWidget::setEnabled);
    connect(m_ui->UseSecurityBox, &QCheckBox::toggled, m_ui->SecurityBtn, &QWidget::setEnabled);
    connect(m_ui->EnableCaptureBox, &QCheckBox::toggled, m_ui->AskOnCaptureBox,
            &QWidget::setEnabled);
    connect(m_ui->MultiCB, &QCheckBox::toggled, this, &TOptionsForm::MultiRule);
    for (QAbstractButton *box : {static_cast<QAbstractButton *>(m_ui->DisconnectBox),
                                 static_cast<QAbstractButton *>(m_ui->IdleBtn),
                                 static_cast<QAbstractButton *>(m_ui->EveryEventBtn),
                                 static_cast<QAbstractButton *>(m_ui->CountdownBox)})
        connect(box, &QAbstractButton::toggled, this, &TOptionsForm::DisconnectRule);

    connect(m_ui->RedialBtn, &QPushButton::clicked, this, &TOptionsForm::RedialBtnClick);
    connect(m_ui->AdvancedBtn, &QPushButton::clicked, this, &TOptionsForm::AdvancedBtnClick);
    connect(m_ui->AdvBtn, &QPushButton::clicked, this, &TOptionsForm::AdvBtnClick);
    connect(m_ui->MultiBtn, &QPushButton::clicked, this, &TOptionsForm::MultiBtnClick);
    connect(m_ui->ProxiesBtn, &QPushButton::clicked, this, &TOptionsForm::ProxiesBtnClick);
    connect(m_ui->SecurityBtn, &QPushButton::clicked, this, &TOptionsForm::SecurityBtnClick);
    connect(m_ui->FoldersBtn, &QPushButton::clicked, this, &TOptionsForm::FoldersBtnClick);
    connect(m_ui->MainBrowseSB, &QToolButton::clicked, this, &TOptionsForm::MainBrowseSBClick);
    connect(m_ui->MainEdit, &QLineEdit::editingFinished, this, &TOptionsForm::MainEditExit);
    connect(m_ui->SearchBtn, &QPushButton::clicked, this, &TOptionsForm::SearchBtnClick);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TOptionsForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Ctrl+Tab turns the pages wherever the focus is, also on the buttons below them.
    auto turn = [this](int step) {
        QTabWidget *pages = m_ui->PageControl;
        // Adding the count keeps the sum from going negative: with five pages, a step back from
        // page 0 gives (0 - 1 + 5) % 5 = 4, the last page.
        pages->setCurrentIndex((pages->currentIndex() + step + pages->count()) % pages->count());
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [turn] { turn(1); });
    // Qt reports Shift+Tab as Backtab, so the backward shortcut has to name that key.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this),
            &QShortcut::activated, this, [turn] { turn(-1); });
    // The newly shown page is read when it is first shown.
    connect(m_ui->PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // A page selected before the dialog is shown is not read here; showEvent reads whichever
        // page is current by then.
        if (isVisible())
            LoadPage(static_cast<TPage>(index));
    });
}

TOptionsForm::~TOptionsForm()
{
    // Balances the load in LoadNetworking, which happens at most once per form; without a visit to
    // that page there is nothing to release.
    if (m_libraryLoaded) {
        TBusyCursor busy;
        ReleaseInternetLibrary();
    }
}

void TOptionsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the dialog again does no harm to edits, since LoadPage passes over a named page that
    // is already loaded.
    LoadPage(static_cast<TPage>(m_ui->PageControl->currentIndex()));
}

QWidget *TOptionsForm::PageWidget(TPage page) const
{
    return m_ui->PageControl->widget(page);
}

int TOptionsForm::PageState(TPage page) const
{
    return PageWidget(page)->property(kTag).toInt();
}

void TOptionsForm::SetPageState(TPage page, int state)
{
    PageWidget(page)->setProperty(kTag, state);
}

void TOptionsForm::SelectPage(TPage page)
{
    m_ui->PageControl->setCurrentIndex(page);
}

// Climbs from the control through its parents until it meets a tab page, so a control nested in
// group boxes finds its page too. A control outside the tabs marks nothing.
void TOptionsForm::MarkChanged(QWidget *control)
{
    for (QWidget *widget = control; widget; widget = widget->parentWidget()) {
        const int index = m_ui->PageControl->indexOf(widget);
        if (index >= 0) {
            SetPageState(static_cast<TPage>(index), Changed);
            return;
        }
    }
}

// Every editing control marks its page changed; loading ends by setting the page back to 0.
void TOptionsForm::ConnectChangeEvents()
{
    for (QAbstractButton *box : m_ui->PageControl->findChildren<QAbstractButton *>()) {
        // Plain push buttons hold no setting; only check boxes, radio buttons and the like are
        // watched.
        if (box->isCheckable())
            connect(box, &QAbstractButton::toggled, this, [this, box] { MarkChanged(box); });
    }
    for (QLineEdit *edit : m_ui->PageControl->findChildren<QLineEdit *>()) {
        // findChildren also returns the inner editor of each spin box. It is skipped because the
        // spin box reports its value itself below.
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { MarkChanged(edit); });
    }
    for (QSpinBox *spin : m_ui->PageControl->findChildren<QSpinBox *>())
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { MarkChanged(spin); });
}

// A named page is read only while it is NotLoaded, so turning back to a tab keeps its edits.
// NoPage reads all the pages again whatever their state, and unsaved edits are overwritten.
void TOptionsForm::LoadPage(TPage page)
{
    TBusyCursor busy;
    for (TPage each : AllPages) {
        if (page != NoPage && (each != page || PageState(each) != NotLoaded))
            continue;
        QWidget *sheet = PageWidget(each);
        // Keeps the page from repainting while its controls change one after another.
        sheet->setUpdatesEnabled(false);
        QCoreApplication::processEvents();
        FillPage(each);
        sheet->setUpdatesEnabled(true);
        // Has to follow FillPage: setting the controls fires the change signals, which have just
        // marked the page as Changed.
        SetPageState(each, Unchanged);
    }
}

// Writes the named page, or every page for NoPage, but only where the state is Changed. Pages
// never opened are left alone.
void TOptionsForm::SavePage(TPage page)
{
    TBusyCursor busy;
    for (TPage each : AllPages) {
        if ((page != NoPage && each != page) || PageState(each) != Changed)
            continue;
        WritePage(each);
        SetPageState(each, Unchanged);
    }
}

void TOptionsForm::FillPage(TPage page)
{
    switch (page) {
    case Connection:
        return LoadConnection();
    case Mail:
        return LoadMail();
    case Networking:
        return LoadNetworking();
    case SchedMgr:
        return LoadSchedMgr();
    case Miscellaneous:
        return LoadMiscellaneous();
    case NoPage:
        break;
    }
}

void TOptionsForm::WritePage(TPage page)
{
    switch (page) {
    case Connection:
        return SaveConnection();
    case Mail:
        return SaveMail();
    case Networking:
        return SaveNetworking();
    case SchedMgr:
        return SaveSchedMgr();
    case Miscellaneous:
        return SaveMiscellaneous();
    case NoPage:
        break;
    }
}

// ---- Connection

void TOptionsForm::LoadConnection()
{
    TTVRegistry &store = TVRegistry();
    m_rasLoaded = false;
    // Names gather here before the lists are touched, so an exception halfway through the
    // phonebook leaves none of them behind.
    QStringList available;
    if (m_link) {
        try {
            m_link->RefreshData();
            m_rasLoaded = m_link->RASAPI32Loaded();
            const int count = m_rasLoaded ? m_link->EntryCount() : 0;
            // Phonebook entries count from 1, unlike the stored connections further down, which
            // count from 0.
            for (int i = 1; i <= count; ++i) {
                if (m_link->EntryGroupOrder(m_link->Entries(i)) == 0)
                    available << m_link->EntryNames(i);
            }
        } catch (const Exception &) {
            // A Schedule Manager that does not answer offers no Dial-Up Networking.
            m_rasLoaded = false;
            available.clear();
        }
    }
    m_ui->DirectConnBox->setChecked(store.DirectConnection());
    // A stored 0 shows as a checked box. The values 1 and 2 are the Yes and No that
    // AutoConnectBoxClick stores, and both show as unchecked.
    m_ui->AutoConnectBox->setChecked(store.AutoConnect() == 0);
    m_ui->RedialBox->setChecked(store.Redial());
    // Called by hand because setChecked() emits no clicked signal. It reads m_rasLoaded, which
    // therefore has to be settled by now.
    DirectConnBoxClick();
    m_ui->SelectedLB->beginUpdate();
    m_ui->AvailableLB->beginUpdate();
    m_ui->SelectedLB->clear();
    m_ui->AvailableLB->clear();
    if (m_rasLoaded) {
        for (const QString &name : available)
            m_ui->AvailableLB->addItem(name);
        // Stored names stay even when the phonebook no longer has them.
        for (int i = 0; i < store.ConnectionCount(); ++i)
            m_ui->SelectedLB->addItem(store.GetConnection(i).Name);
    }
    m_ui->AvailableLB->endUpdate();
    m_ui->SelectedLB->endUpdate();
    UpdateArrows();
}

void TOptionsForm::SaveConnection()
{
    TTVRegistry &store = TVRegistry();
    store.SetDirectConnection(m_ui->DirectConnBox->isChecked());
    // An unchecked box keeps what its question wrote.
    if (m_ui->AutoConnectBox->isChecked())
        store.SetAutoConnect(0);
    store.SetRedial(m_ui->RedialBox->isChecked());
    // Without the phonebook the lists were never filled: the stored list is kept as it is.
    if (!m_rasLoaded)
        return;
    // The stored list is rebuilt from the lines, so the order arranged by dragging is the order
    // stored.
    store.ClearConnections();
    for (int i = 0; i < m_ui->SelectedLB->count(); ++i)
        store.AddConnection(m_ui->SelectedLB->item(i)->caption());
    if (m_link)
        m_link->RefreshData();
}

void TOptionsForm::DirectConnBoxClick()
{
    // The dial-up controls need both the phonebook and an unchecked direct connection.
    const bool lists = m_rasLoaded && !m_ui->DirectConnBox->isChecked();
    for (QWidget *control :
         {static_cast<QWidget *>(m_ui->SelectedLB), static_cast<QWidget *>(m_ui->AvailableLB),
          static_cast<QWidget *>(m_ui->SelectedLbl), static_cast<QWidget *>(m_ui->AvailableLbl),
          static_cast<QWidget *>(m_ui->SelectLbl), static_cast<QWidget *>(m_ui->AdvancedBtn),
          static_cast<QWidget *>(m_ui->AutoConnectBox), static_cast<QWidget *>(m_ui->RedialBox)})
        control->setEnabled(lists);
    // Comes after the loop, which has just decided whether RedialBox is enabled.
    m_ui->RedialBtn->setEnabled(m_ui->RedialBox->isEnabled() && m_ui->RedialBox->isChecked());
    UpdateArrows();
    MarkChanged(m_ui->DirectConnBox);
}

// Runs after each move and each change of selection. The lists are not covered by
// ConnectChangeEvents, so marking the page here is what makes a moved line count as an edit.
void TOptionsForm::UpdateArrows()
{
    const bool direct = m_ui->DirectConnBox->isChecked();
    m_ui->AddSB->setEnabled(!direct && m_ui->AvailableLB->selectedCount() > 0);
    m_ui->AddAllSB->setEnabled(!direct && m_ui->AvailableLB->count() > 0);
    m_ui->RemoveSB->setEnabled(!direct && m_ui->SelectedLB->selectedItem());
    m_ui->RemoveAllSB->setEnabled(!direct && m_ui->SelectedLB->count() > 0);
    MarkChanged(m_ui->SelectedLB);
}

// Checking the box asks nothing, and SaveConnection later stores 0. Unchecking it has to settle
// between connecting automatically and not connecting, hence the question.
void TOptionsForm::AutoConnectBoxClick(bool checked)
{
    if (!checked) {
        const TMsgAnswer answer =
            MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       tr("Do you wish to be automatically connected when you start an "
                          "Agent, a Mission or an Application Shortcut?"),
                       this);
        if (answer == TMsgAnswer::Cancel) {
            // Restoring the check mark does not call this handler again, because setChecked()
            // emits toggled but not clicked.
            m_ui->AutoConnectBox->setChecked(true);
            return;
        }
        // Stored at once and not on OK, which is why SaveConnection writes nothing for an
        // unchecked box.
        TVRegistry().SetAutoConnect(answer == TMsgAnswer::Yes ? 1 : 2);
    }
    MarkChanged(m_ui->AutoConnectBox);
}

bool TOptionsForm::Admits(const QString &name)
{
    // Without a Schedule Manager link no name is admitted.
    return m_link && SmartConnectAdmits(*m_link, name, this);
}

void TOptionsForm::MoveToSelected(TListItem *item, int position)
{
    TListView *selected = m_ui->SelectedLB;
    // The caption is copied first, because the item is gone after deleteItem.
    const QString name = item->caption();
    m_ui->AvailableLB->deleteItem(item);
    // A negative position, or one past the end, appends. With three lines, 3 inserts behind the
    // last one and 5 appends.
    if (position < 0 || position > selected->count())
        selected->addItem(name);
    else
        selected->insertItem(position, name);
    UpdateArrows();
}

void TOptionsForm::MoveToAvailable(TListItem *item)
{
    const QString name = item->caption();
    m_ui->SelectedLB->deleteItem(item);
    // The name goes to the end of the list; its former place is not remembered.
    m_ui->AvailableLB->addItem(name);
    UpdateArrows();
}

void TOptionsForm::AddSBClick()
{
    TListView *available = m_ui->AvailableLB;
    // A refused line is unselected, so the loop ends.
    while (available->selectedCount() > 0) {
        TListItem *first = nullptr;
        // The search starts from the top each round, since a move deletes a line and shifts the
        // ones below it. The loop condition guarantees that a selected line is found.
        for (int i = 0; i < available->count() && !first; ++i) {
            if (available->item(i)->selected())
                first = available->item(i);
        }
        if (Admits(first->caption()))
            MoveToSelected(first, -1);
        else
            first->setSelected(false);
    }
    UpdateArrows();
}

void TOptionsForm::AddAllSBClick()
{
    TListView *available = m_ui->AvailableLB;
    // The index moves on only past a refused line. With A, B, C and B refused, A goes at 0, B is
    // passed, C goes at 1 and B remains.
    for (int i = 0; i < available->count();) {
        TListItem *item = available->item(i);
        if (Admits(item->caption()))
            MoveToSelected(item, -1);
        else
            ++i;
    }
    UpdateArrows();
}

void TOptionsForm::RemoveSBClick()
{
    if (TListItem *item = m_ui->SelectedLB->selectedItem())
        MoveToAvailable(item);
}

void TOptionsForm::RemoveAllSBClick()
{
    while (m_ui->SelectedLB->count() > 0)
        MoveToAvailable(m_ui->SelectedLB->item(0));
}

// Tells whether a drop would be accepted here. Lines from the available list may land anywhere,
// even below the last line; a line of this list needs another line as its target.
bool TOptionsForm::SelectedLBDragOver(TListView *source, TListItem *target)
{
    if (source == m_ui->AvailableLB)
        return true;
    if (source != m_ui->SelectedLB)
        return false;
    // The line under the pointer carries the focus mark while the drag goes on.
    const int over = target ? target->index() : -1;
    // The mark is moved only when the pointer reaches a different line, not on each call.
    if (over != m_lastMarked) {
        m_ui->SelectedLB->setFocusedItem(target);
        m_lastMarked = over;
    }
    TListItem *dragged = m_ui->SelectedLB->selectedItem();
    return target && dragged && target != dragged;
}

void TOptionsForm::SelectedLBDragDrop(TListView *source, TListItem *target)
{
    TListView *selected = m_ui->SelectedLB;
    // The next drag starts without a remembered line, so its first target is marked again.
    m_lastMarked = -1;
    const int position = target ? target->index() : -1;
    if (source == m_ui->AvailableLB) {
        // Each line goes to the same place, so lines dropped together end up reversed.
        const QList<TListItem *> dropped = m_ui->AvailableLB->selectedItems();
        // Works on a list taken beforehand, because each move deletes a line from the view.
        // Dropping A and B on Y in X, Y gives X, B, A, Y.
        for (TListItem *item : dropped) {
            if (Admits(item->caption()))
                MoveToSelected(item, position);
        }
        return;
    }
    TListItem *dragged = selected->selectedItem();
    if (!dragged || !target || dragged == target)
        return;
    const QString name = dragged->caption();
    selected->beginUpdate();
    selected->deleteItem(dragged);
    // The position was counted before the deletion. Dragging A onto C in A, B, C, D inserts at 2
    // and gives B, C, A, D, behind the target; dragging D onto B inserts at 1 and gives A, D, B,
    // C, in front of it.
    TListItem *moved = selected->insertItem(position, name);
    selected->clearSelection();
    moved->setSelected(true);
    selected->setFocusedItem(moved);
    selected->endUpdate();
    UpdateArrows();
}

bool TOptionsForm::AvailableLBDragOver(TListView *source)
{
    return source && source->selectedCount() > 0;
}

void TOptionsForm::AvailableLBDragDrop(TListView *source)
{
    // Lines dropped back on their own list are ignored; only those from the selected list are
    // moved.
    if (source != m_ui->SelectedLB)
        return;
    if (TListItem *item = source->selectedItem())
        MoveToAvailable(item);
}

// ---- Mail

void TOptionsForm::LoadMail()
{
    TTVRegistry &store = TVRegistry();
    m_ui->NameEdit->setText(store.AccountName());
    m_ui->OrganizationEdit->setText(store.AccountOrganisation());
    m_ui->EmailEdit->setText(store.AccountEmail());
    m_ui->AccountEdit->setText(store.InAccount());
    m_ui->POPEdit->setText(store.InServer());
    m_ui->SMTPEdit->setText(store.OutServer());
    m_ui->MultiCB->setChecked(store.UseMultiAccount());
    // Needed even though toggled is connected: setChecked() emits nothing when the box already has
    // that value, and the controls would keep their initial state.
    MultiRule();
}

void TOptionsForm::SaveMail()
{
    TTVRegistry &store = TVRegistry();
    store.SetUseMultiAccount(m_ui->MultiCB->isChecked());
    // With several accounts in use the edits show only the current one, and are disabled.
    if (m_ui->MultiCB->isChecked())
        return;
    store.SetAccountName(m_ui->NameEdit->text());
    store.SetAccountOrganisation(m_ui->OrganizationEdit->text());
    store.SetAccountEmail(m_ui->EmailEdit->text());
    store.SetInAccount(m_ui->AccountEdit->text());
    store.SetInServer(m_ui->POPEdit->text());
    store.SetOutServer(m_ui->SMTPEdit->text());
}

void TOptionsForm::MultiRule()
{
    const bool multi = m_ui->MultiCB->isChecked();
    m_ui->MultiBtn->setEnabled(multi);
    m_ui->IdentGroup->setEnabled(!multi);
}

void TOptionsForm::AdvBtnClick()
{
    // Pending edits are stored first, or the reading at the end would replace them with the older
    // stored values. They stay stored even if the servers dialog is cancelled.
    SavePage(Mail);
    TServersForm dialog(this);
    dialog.SetServers(m_ui->POPEdit->text(), m_ui->SMTPEdit->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // LoadPage skips a page in any other state, so the page has to be declared unread before it is
    // filled again.
    SetPageState(Mail, NotLoaded);
    LoadPage(Mail);
}

void TOptionsForm::MultiBtnClick()
{
    SavePage(Mail);
    {
        TAccountMgrForm dialog(this);
        // The result is not looked at: the page is read again however the manager was closed. The
        // block destroys the manager before that happens.
        dialog.exec();
    }
    SetPageState(Mail, NotLoaded);
    LoadPage(Mail);
}

// ---- Networking

void TOptionsForm::LoadNetworking()
{
    // The library is loaded on the first visit to this page and kept until the form is destroyed;
    // reading the page again does not load it twice.
    if (!m_libraryLoaded) {
        LoadInternetLibrary();
        m_libraryLoaded = true;
    }
    TTVRegistry &store = TVRegistry();
    m_ui->ProxyCB->setChecked(store.ProxyEnabled());
    m_ui->ProxiesBtn->setEnabled(m_ui->ProxyCB->isChecked());
    m_ui->RetriesInp->setValue(store.ConnectRetries());
    m_ui->PassiveBox->setChecked(store.FtpPassive());
    m_ui->FileSizeBox->setChecked(store.FtpGetFileSize());
    m_ui->EmailAnonBox->setChecked(store.FtpUseEmailAsAnonPwd());
    m_ui->UseSecurityBox->setChecked(store.WebAuthEnabled());
    m_ui->SecurityBtn->setEnabled(m_ui->UseSecurityBox->isChecked());
}

void TOptionsForm::SaveNetworking()
{
    TTVRegistry &store = TVRegistry();
    store.SetConnectRetries(m_ui->RetriesInp->value());
    store.SetFtpPassive(m_ui->PassiveBox->isChecked());
    store.SetFtpGetFileSize(m_ui->FileSizeBox->isChecked());
    store.SetFtpUseEmailAsAnonPwd(m_ui->EmailAnonBox->isChecked());
    store.SetWebAuthEnabled(m_ui->UseSecurityBox->isChecked());
    store.SetProxyEnabled(m_ui->ProxyCB->isChecked());
}

// ---- Schedule Manager

void TOptionsForm::LoadSchedMgr()
{
    TTVRegistry &store = TVRegistry();
    const int disconnect = store.Disconnect();
    m_ui->DisconnectBox->setChecked(disconnect == 1 || disconnect == 2);
    m_ui->IdleBtn->setChecked(disconnect == 1);
    // With 0 stored, the main box is unchecked and this button is preselected, so checking the box
    // later already has a choice to go with it.
    m_ui->EveryEventBtn->setChecked(disconnect == 0 || disconnect == 2);
    // Stored times 60, shown in whole units: a stored 150 shows as 2, and saving the page writes
    // 120.
    m_ui->NumInp1->setValue(store.DisconnectDelay() / 60);
    m_ui->CountdownBox->setChecked(store.UseCountdown());
    m_ui->NumInp2->setValue(store.Countdown());
    m_ui->LoadBox->setChecked(store.LoadAtStartup());
    m_ui->BinBox->setChecked(store.RecycleSchedules());
    m_ui->CatchUpBox->setChecked(store.CatchUpMissed());
    m_ui->NotifyBox->setChecked(store.DesktopNotifications());
    DisconnectRule();
}

void TOptionsForm::SaveSchedMgr()
{
    TTVRegistry &store = TVRegistry();
    // The unchecked box wins over the radio buttons, which keep their marks while disabled.
    if (!m_ui->DisconnectBox->isChecked())
        store.SetDisconnect(0);
    else if (m_ui->IdleBtn->isChecked())
        store.SetDisconnect(1);
    else if (m_ui->EveryEventBtn->isChecked())
        store.SetDisconnect(2);
    // Takes over text still being typed, so that value() below returns what the field shows.
    m_ui->NumInp1->interpretText();
    m_ui->NumInp2->interpretText();
    store.SetDisconnectDelay(m_ui->NumInp1->value() * 60);
    store.SetUseCountdown(m_ui->CountdownBox->isChecked());
    store.SetCountdown(m_ui->NumInp2->value());
    store.SetLoadAtStartup(m_ui->LoadBox->isChecked());
    store.SetRecycleSchedules(m_ui->BinBox->isChecked());
    store.SetCatchUpMissed(m_ui->CatchUpBox->isChecked());
    store.SetDesktopNotifications(m_ui->NotifyBox->isChecked());
}

void TOptionsForm::DisconnectRule()
{
    const bool on = m_ui->DisconnectBox->isChecked();
    for (QWidget *control :
         {static_cast<QWidget *>(m_ui->IdleBtn), static_cast<QWidget *>(m_ui->EveryEventBtn),
          static_cast<QWidget *>(m_ui->MinutesLbl), static_cast<QWidget *>(m_ui->CountdownBox),
          static_cast<QWidget *>(m_ui->SecondsLbl)})
        control->setEnabled(on);
    // Depends on the enabled states that the loop has just set, so it has to stay below it. The
    // number fields follow their own button as well as the main box.
    m_ui->NumInp1->setEnabled(m_ui->IdleBtn->isEnabled() && m_ui->IdleBtn->isChecked());
    m_ui->NumInp2->setEnabled(m_ui->CountdownBox->isEnabled() && m_ui->CountdownBox->isChecked());
}

// ---- Miscellaneous

void TOptionsForm::LoadMiscellaneous()
{
    TTVRegistry &store = TVRegistry();
    m_ui->MainEdit->setText(store.Root());
    m_ui->EnableCaptureBox->setChecked(store.EnableCapture());
    // The box has the opposite sense of the setting: a stored true shows as unchecked, and
    // SaveMiscellaneous turns it round again.
    m_ui->AskOnCaptureBox->setChecked(!store.AskOnCapture());
    m_ui->AskOnCaptureBox->setEnabled(m_ui->EnableCaptureBox->isChecked());
}

void TOptionsForm::SaveMiscellaneous()
{
    TTVRegistry &store = TVRegistry();
    // MainEditExit has usually stored a confirmed folder already; an equal text is not written a
    // second time.
    if (m_ui->MainEdit->text() != store.Root())
        store.SetRoot(m_ui->MainEdit->text());
    store.SetEnableCapture(m_ui->EnableCaptureBox->isChecked());
    store.SetAskOnCapture(!m_ui->AskOnCaptureBox->isChecked());
}

void TOptionsForm::MainEditExit()
{
    TTVRegistry &store = TVRegistry();
    const QString root = store.Root();
    // Before the page is read the edit does not show the stored folder yet, so a difference would
    // mean nothing.
    if (m_ui->MainEdit->text() == root || PageState(Miscellaneous) == NotLoaded)
        return;
    const TMsgAnswer answer =
        MessageBox(TMsgKind::Warning, TMsgButtons::YesNoCancel,
                   tr("Changing the base folder may alter the whole directory tree.\r\nWe "
                      "strongly recommend that you take a look at the folders settings before "
                      "you confirm this base folder.\r\n\r\nDo you want to verify your folders "
                      "settings right now?"),
                   this);
    if (answer == TMsgAnswer::Cancel) {
        // Back to what is stored, and the page as it was: nothing is to be written.
        const int state = PageState(Miscellaneous);
        // Setting the text marks the page as Changed through textChanged, so the state is saved
        // before and put back after.
        m_ui->MainEdit->setText(root);
        SetPageState(Miscellaneous, state);
        return;
    }
    // Written before the folders dialog opens, so that the dialog reads its settings with the new
    // base already in the store.
    store.SetRoot(m_ui->MainEdit->text());
    // The stored spelling (with its trailing separator) is what the next comparison sees.
    m_ui->MainEdit->setText(store.Root());
    if (answer == TMsgAnswer::Yes) {
        TFoldersForm dialog(this);
        dialog.exec();
    } else {
        MarkChanged(m_ui->MainEdit);
    }
}

void TOptionsForm::MainBrowseSBClick()
{
    const QString chosen =
        BrowseForFolder(tr("Select the Main folder for Tolvane."), this, m_ui->MainEdit->text());
    if (chosen.isEmpty())
        return;
    m_ui->MainEdit->setText(chosen);
    MarkChanged(m_ui->MainEdit);
    // setText() does not emit editingFinished, so the check that follows typing is called by hand.
    // Choosing the folder already stored ends there without a question.
    MainEditExit();
}

// ---- Buttons

void TOptionsForm::RedialBtnClick()
{
    TRedialForm dialog(this);
    // The button itself stands for the page: MarkChanged finds the Connection page through its
    // parents.
    if (dialog.exec() == QDialog::Accepted)
        MarkChanged(m_ui->RedialBtn);
}

void TOptionsForm::AdvancedBtnClick()
{
    TAdvDialUpForm dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        MarkChanged(m_ui->AdvancedBtn);
}

void TOptionsForm::ProxiesBtnClick()
{
    TProxiesForm dialog(this);
    dialog.exec();
}

void TOptionsForm::SecurityBtnClick()
{
    TAuthenticatesMgrForm dialog(this);
    dialog.exec();
}

void TOptionsForm::FoldersBtnClick()
{
    TFoldersForm dialog(this);
    dialog.exec();
}

void TOptionsForm::SearchBtnClick()
{
    if (!m_commands)
        return;
    // All pending edits are stored before the search, because the full reading afterwards
    // overwrites the controls of every page.
    SavePage(NoPage);
    // The form may be destroyed while the command runs. The guarded pointer then turns null, and
    // no member may be touched after that.
    QPointer<TOptionsForm> alive(this);
    m_commands->LaunchDetection(m_ui->DetectInfoCB->isChecked());
    if (!alive)
        return;
    // What the search found may be anywhere: every page is read again.
    LoadPage(NoPage);
}

void TOptionsForm::OkBtnClick()
{
    // A pending exit of the base folder edit runs first.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Runs after the focus is cleared, so whatever MainEditExit decided about the base folder is
    // already in the edit and in the page state.
    SavePage(NoPage);
    accept();
}
