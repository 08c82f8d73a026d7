#include "options/AccountMgrForm.h"

#include "options/AccountEditForm.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include "ui_AccountMgrForm.h"

#include <QMenu>
#include <QStyle>

namespace {
// Positions in m_images, which must match the order of the two Add calls in the constructor.
enum { AccountImage = 0, DefaultImage = 1 };
} // namespace

TAccountMgrForm::TAccountMgrForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAccountMgrForm>())
    , m_images(std::make_unique<TImageList>(16, 16))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    m_images->Add(style()->standardIcon(QStyle::SP_FileIcon));
    m_images->Add(style()->standardIcon(QStyle::SP_DialogApplyButton));
    TListView *view = m_ui->AccountsView;
    view->setSmallImages(m_images.get());
    view->setViewStyle(TListView::Details);
    view->addColumn(tr("Email"), 160);
    view->addColumn(tr("Account"), 80);
    view->addColumn(tr("Owner"), 120);
    view->setMultiSelect(false);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu"));
    m_properties1 =
        m_popup->addAction(tr("&Properties"), this, &TAccountMgrForm::PropertiesBtnClick);
    m_add1 = m_popup->addAction(tr("&Add"), this, &TAccountMgrForm::AddBtnClick);
    m_remove1 = m_popup->addAction(tr("&Remove"), this, &TAccountMgrForm::RemoveBtnClick);
    m_duplicate1 = m_popup->addAction(tr("&Duplicate"), this, &TAccountMgrForm::DuplicateBtnClick);
    m_default1 = m_popup->addAction(tr("Set as &Default"), this, &TAccountMgrForm::DefaultBtnClick);
    m_properties1->setObjectName(QStringLiteral("Properties1"));
    m_add1->setObjectName(QStringLiteral("Add1"));
    m_remove1->setObjectName(QStringLiteral("Remove1"));
    m_duplicate1->setObjectName(QStringLiteral("Duplicate1"));
    m_default1->setObjectName(QStringLiteral("Default1"));
    m_popup->setDefaultAction(m_properties1);
    connect(m_popup, &QMenu::aboutToShow, this, &TAccountMgrForm::PopupMenuPopup);

    connect(view, &TListView::selectionChanged, this, &TAccountMgrForm::AccountsViewChange);
    connect(view, &TListView::itemActivated, this, &TAccountMgrForm::PropertiesBtnClick);
    connect(view, &TListView::contextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(pos); });
    connect(m_ui->PropertiesBtn, &QPushButton::clicked, this, &TAccountMgrForm::PropertiesBtnClick);
    connect(m_ui->AddBtn, &QPushButton::clicked, this, &TAccountMgrForm::AddBtnClick);
    connect(m_ui->RemoveBtn, &QPushButton::clicked, this, &TAccountMgrForm::RemoveBtnClick);
    connect(m_ui->DuplicateBtn, &QPushButton::clicked, this, &TAccountMgrForm::DuplicateBtnClick);
    connect(m_ui->DefaultBtn, &QPushButton::clicked, this, &TAccountMgrForm::DefaultBtnClick);
    connect(m_ui->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    FillList();
}

TAccountMgrForm::~TAccountMgrForm() = default;

void TAccountMgrForm::done(int result)
{
    TTVRegistry &store = TVRegistry();
    // Close, Escape and the title bar all pass through here. The default is restored before the
    // base class ends the dialog, so code that waits for it does not find whichever account was
    // used last.
    store.SetCurrentAccount(store.DefaultAccount());
    QDialog::done(result);
}

void TAccountMgrForm::FillList()
{
    TTVRegistry &store = TVRegistry();
    TListView *view = m_ui->AccountsView;
    // Has to be read before clear(), which takes the selected row away.
    const int selected = SelectedNumber();
    view->beginUpdate();
    view->clear();
    const int count = store.AccountCount();
    const int defaultAccount = store.DefaultAccount();
    // Accounts count from 1, and adding them in this order is what puts account n in row n - 1.
    for (int n = 1; n <= count; ++n) {
        store.SetCurrentAccount(n);
        TListItem *item =
            view->addItem(store.AccountEmail(), n == defaultAccount ? DefaultImage : AccountImage);
        item->setSubItems({store.InAccount(), store.AccountName()});
    }
    view->endUpdate();
    // The selection is restored by number, not by content, so a caller that shifts the numbers
    // must clear or reset it.
    SelectNumber(selected);
    // Called directly because SelectNumber may return without touching the selection, and the
    // buttons must still match the new rows.
    AccountsViewChange();
}

int TAccountMgrForm::SelectedNumber() const
{
    TListItem *item = m_ui->AccountsView->selectedItem();
    // Row 0 is account 1, which leaves 0 free to mean that nothing is selected.
    return item ? item->index() + 1 : 0;
}

void TAccountMgrForm::SelectNumber(int number)
{
    TListView *view = m_ui->AccountsView;
    // FillList passes 0 when nothing was selected, and the selection then stays as it is.
    if (number < 1 || number > view->count())
        return;
    view->clearSelection();
    view->item(number - 1)->setSelected(true);
    view->setFocusedItem(view->item(number - 1));
}

bool TAccountMgrForm::CanRemove() const
{
    // The last account cannot be removed: with one row the answer is false even when it is
    // selected.
    return SelectedNumber() != 0 && m_ui->AccountsView->count() >= 2;
}

void TAccountMgrForm::AccountsViewChange()
{
    const bool selected = SelectedNumber() != 0;
    m_ui->PropertiesBtn->setEnabled(selected);
    m_ui->DuplicateBtn->setEnabled(selected);
    m_ui->DefaultBtn->setEnabled(selected);
    m_ui->RemoveBtn->setEnabled(CanRemove());
}

void TAccountMgrForm::PopupMenuPopup()
{
    const bool selected = SelectedNumber() != 0;
    m_properties1->setEnabled(selected);
    m_duplicate1->setEnabled(selected);
    m_default1->setEnabled(selected);
    m_remove1->setEnabled(CanRemove());
}

void TAccountMgrForm::PropertiesBtnClick()
{
    const int number = SelectedNumber();
    if (number == 0)
        return;
    TVRegistry().SetCurrentAccount(number);
    TAccountEditForm dialog(this);
    dialog.SetAccount(ReadCurrentAccount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Chosen a second time because the dialog ran its own event loop, during which the shared
    // current account may have moved. Without this the values could be written over another
    // account.
    TVRegistry().SetCurrentAccount(number);
    WriteCurrentAccount(dialog.Account());
    FillList();
}

void TAccountMgrForm::AddBtnClick()
{
    TAccountEditForm dialog(this);
    // Cancelling returns before the store is touched, so no blank account is left behind.
    if (dialog.exec() != QDialog::Accepted)
        return;
    TTVRegistry &store = TVRegistry();
    store.AddAccount();
    // Relies on AddAccount having made the new account current. The number is taken now because
    // FillList moves the current account on.
    const int number = store.CurrentAccount();
    WriteCurrentAccount(dialog.Account());
    FillList();
    SelectNumber(number);
}

void TAccountMgrForm::RemoveBtnClick()
{
    if (!CanRemove())
        return;
    if (MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                   tr("Remove the selected mail account?"), this) != TMsgAnswer::Yes)
        return;
    TTVRegistry &store = TVRegistry();
    const int number = SelectedNumber();
    const int defaultAccount = store.DefaultAccount();
    store.DeleteAccount(number);
    // The accounts after the removed one move up; the default moves with its account.
    if (number == defaultAccount)
        store.SetDefaultAccount(1);
    else if (defaultAccount > number)
        store.SetDefaultAccount(defaultAccount - 1);
    m_ui->AccountsView->clearSelection();
    FillList();
}

void TAccountMgrForm::DuplicateBtnClick()
{
    const int number = SelectedNumber();
    if (number == 0)
        return;
    TTVRegistry &store = TVRegistry();
    store.SetCurrentAccount(number);
    TMailAccount copy = ReadCurrentAccount();
    copy.email = tr("Copy of %1").arg(copy.email);
    copy.inPassword.clear(); // a secret is never copied
    store.AddAccount();
    const int added = store.CurrentAccount();
    WriteCurrentAccount(copy);
    FillList();
    SelectNumber(added);
}

void TAccountMgrForm::DefaultBtnClick()
{
    const int number = SelectedNumber();
    if (number == 0)
        return;
    TVRegistry().SetDefaultAccount(number);
    // The numbers do not change here, so the same row stays selected and only the default picture
    // moves.
    FillList();
}
