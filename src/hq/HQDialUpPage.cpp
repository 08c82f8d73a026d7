/*
 * Lists the connections that the scheduler link reports and gives the form's shared buttons and
 * menu items their dial-up meaning. Fill rebuilds the list from the link; the commands later find
 * their connection again by the caption of the selected item. Dialling and editing go through the
 * command layer, while hanging up, deleting, renaming and the password dialog go straight to the
 * link. What may be done is worked out anew from the link's state when the selection commands are
 * shown, so a button's label and its action both rest on Busy.
 */
#include "hq/HQDialUpPage.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQForm.h"

#include "contracts/ICommands.h"
#include "contracts/ISchedMgrLink.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QImage>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside a namespace.
// The static local makes the registration run once, however often the page is filled.
static void initDialUpResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(DialUpImages);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// Index of the second square in the strip; Fill gives new items index 0 and changes it to this for
// groups.
constexpr int kGroupImage = 1;

// The pictures of a strip cut into squares of its height.
void AddStrip(TImageList *images, const QString &resource)
{
    const QImage strip(resource);
    const int side = strip.height();
    // A strip 32 wide and 16 high gives pictures at x = 0 and x = 16; a remainder narrower than
    // the height is dropped. A resource that fails to load has height 0, and without the side > 0
    // test the loop would never advance.
    for (int x = 0; side > 0 && x + side <= strip.width(); x += side)
        images->Add(QIcon(QPixmap::fromImage(strip.copy(x, 0, side, side))));
}

} // namespace

THQDialUpPage::THQDialUpPage(THQForm &form, TListView *view)
    : THQPage(form, view, THQForm::DialUpTab)
    , m_images(new TImageList(16, 16, this))
{
    // The commands below work on the one item selectedItem() returns.
    m_view->setMultiSelect(false);
    m_view->addColumn(QCoreApplication::translate("HQForm", "Name"), 120);
    m_view->addColumn(QCoreApplication::translate("HQForm", "Phone number"), 100);
    m_view->addColumn(QCoreApplication::translate("HQForm", "Device name"), 120);
}

// Dialling counts as well as connected, so an attempt still under way can be hung up.
bool THQDialUpPage::Busy() const
{
    return m_form.PhonebookFlag(&ISchedMgrLink::Dialing) ||
           m_form.PhonebookFlag(&ISchedMgrLink::Connected);
}

// ---- The view

void THQDialUpPage::Fill()
{
    // Must come before the strips are loaded, or their resource paths might not be found.
    initDialUpResources();
    const TCaptionFill fill(*this, m_images);
    TListView *view = m_view;
    AddStrip(m_images, view->viewStyle() == int(THQForm::LargeIcons)
                           ? QStringLiteral(":/hq/L_DIALUPIMAGES.png")
                           : QStringLiteral(":/hq/S_DIALUPIMAGES.png"));
    if (ISchedMgrLink *link = m_form.Link()) {
        link->RefreshData();
        const int count = link->EntryCount();
        // The link counts entries and groups from 1, the list view its items from 0.
        for (int i = 1; i <= count; ++i) {
            const QString entry = link->Entries(i);
            if (entry.isEmpty())
                continue; // deleted by someone else meanwhile
            using Field = ISchedMgrLink::TEntryText;
            const auto field = [link, &entry](Field name) { return link->EntryText(entry, name); };
            TListItem *item = view->addItem(field(Field::EntryName), 0);
            // Area code 040 and number 12345 show as "(040)12345". The order must match the
            // columns: sub-item 0 is the phone number, sub-item 1 the device.
            item->setSubItems(
                {u'(' + field(Field::AreaCode) + u')' + field(Field::LocalPhoneNumber),
                 field(Field::DeviceName)});
        }
        const int groups = m_form.GroupCount();
        for (int g = 1; g <= groups; ++g) {
            const QString name = link->GroupNames(g);
            // A group is tied to its entry by name alone, ignoring case. The first match takes the
            // group picture; a group without a listed entry changes nothing.
            for (int i = 0; i < view->count(); ++i) {
                if (view->item(i)->caption().compare(name, Qt::CaseInsensitive) == 0) {
                    view->item(i)->setImageIndex(kGroupImage);
                    break;
                }
            }
        }
    }
}

// Column 0 is the caption and column n is sub-item n - 1, so sorting by device, column 2, reads
// sub-item 1. Phone numbers are compared as text.
int THQDialUpPage::Compare(const TListItem *a, const TListItem *b, int column) const
{
    return column == 0 ? CompareCaptions(a->caption(), b->caption())
                       : CompareCaptions(a->subItem(column - 1), b->subItem(column - 1));
}

// ---- Commands

void THQDialUpPage::ShowTabCommands()
{
    m_ui.StartBtn->setText(QCoreApplication::translate("HQForm", "&Connect"));
    m_ui.AssignMission1->setText(QCoreApplication::translate("HQForm", "User &Name and Password"));
    m_ui.AssignMission1->setStatusTip(QCoreApplication::translate(
        "HQForm", "Change user name and password for the selected connection"));
    // The size and date sort commands are reworded to fit this page's second and third columns.
    m_ui.bySize1->setText(QCoreApplication::translate("HQForm", "by &Phone number"));
    m_ui.bySize1->setStatusTip(QCoreApplication::translate("HQForm", "Sort items by phone number"));
    m_ui.byDate1->setText(QCoreApplication::translate("HQForm", "by &Device name"));
    m_ui.byDate1->setStatusTip(QCoreApplication::translate("HQForm", "Sort items by device name"));
    m_ui.SelectAll1->setEnabled(false);
    m_ui.InvertSel1->setEnabled(false);
}

void THQDialUpPage::ShowSelectionCommands()
{
    Ui::HQForm &ui = m_ui;
    ISchedMgrLink *link = m_form.Link();
    bool actionable = false;
    bool deletable = false;
    const bool busy = Busy();
    if (const TListItem *item = m_view->selectedItem(); item && link) {
        // An empty entry, as for a connection no longer in the phonebook, leaves both flags false
        // and so switches off editing, renaming and deleting.
        const QString entry = link->Entries(link->EntryIndex(item->caption()));
        if (!entry.isEmpty()) {
            // While "Office" is connected, "Home" can still be edited but "Office" cannot. The
            // button offers to disconnect in either case.
            actionable = !busy || m_form.CurrentConnectionName() != item->caption();
            // An entry with a group order other than 0 can be neither deleted nor renamed here.
            deletable = link->EntryGroupOrder(entry) == 0;
        }
    }
    // Hanging up needs no selected item, so the button is enabled whatever the selection.
    if (busy) {
        ui.StartBtn->setText(QCoreApplication::translate("HQForm", "Dis&connect"));
        ui.StartBtn->setEnabled(true);
    } else {
        ui.StartBtn->setText(QCoreApplication::translate("HQForm", "&Connect"));
        ui.StartBtn->setEnabled(actionable);
    }
    ui.AssignMission1->setEnabled(actionable);
    ui.Start1->setText(ui.StartBtn->text());
    ui.Delete1->setEnabled(actionable && deletable);
    ui.Rename1->setEnabled(actionable && deletable);
    ui.DeleteBtn->setEnabled(ui.Delete1->isEnabled());
    ui.ModifyBtn->setEnabled(actionable);
}

void THQDialUpPage::Open()
{
    // Tested again at the click, as the state may have changed since the button was labelled.
    if (Busy()) {
        m_form.Link()->Hangup();
    } else if (const TListItem *item = m_view->selectedItem(); item && m_form.Commands()) {
        m_form.Commands()->StartConnect(item->caption());
    }
    // The next report or selection change says what may be done now.
    m_ui.StartBtn->setEnabled(false);
}

void THQDialUpPage::Modify()
{
    if (const TListItem *item = m_view->selectedItem(); item && m_form.Commands())
        m_form.Commands()->EditDialUp(item->caption());
}

void THQDialUpPage::Delete()
{
    TListItem *item = m_view->selectedItem();
    ISchedMgrLink *link = m_form.Link();
    if (!item || !link)
        return;
    // Copied now because the item may be gone once the question is answered; from there on the
    // caption alone identifies the connection.
    const QString caption = item->caption();
    if (MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                   QCoreApplication::translate("HQForm", "Are you sure you want to remove '%1'?")
                       .arg(caption),
                   &m_form) != TMsgAnswer::Yes)
        return;
    // Any result but 0 counts as a failure and leaves the list as it was.
    if (link->DeleteEntry(caption) != 0)
        return;
    // The question ran the event loop: a rebuild may have replaced the item meanwhile.
    if (TListItem *listed = ItemWithCaption(m_view, caption))
        m_view->deleteItem(listed);
    SelectionChanged();
}

void THQDialUpPage::TabCommand()
{
    if (const TListItem *item = m_view->selectedItem(); item && m_form.Link())
        m_form.Link()->EditUserPassword(item->caption());
}

bool THQDialUpPage::Edited(TListItem *item, const QString &text)
{
    ISchedMgrLink *link = m_form.Link();
    if (text.isEmpty() || !link)
        return false;
    // The item must still carry its old caption when this is called, as that is the key for both
    // the phonebook and the settings.
    const QString oldName = item->caption();
    // The phonebook goes first: if it refuses, the settings stay under the old name and still
    // match.
    if (link->RenameEntry(oldName, text) != 0)
        return false;
    // The SmartConnect order and the stored password stay with the connection.
    TVRegistry().RenameConnection(oldName, text);
    return true;
}
