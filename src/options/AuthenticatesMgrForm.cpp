/*
 * Edits the stored web credentials through a list that serves as the working copy. FormCreate
 * copies the store into the list, one line per site with the whole record attached as line data.
 * The add, modify and remove handlers then touch the list alone, and OkBtnClick replaces the
 * stored set with it. Cancel drops those edits, but duplicates deleted while loading stay deleted.
 */
#include "options/AuthenticatesMgrForm.h"

#include "options/AuthenticateForm.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include "ui_AuthenticatesMgrForm.h"

#include <QStyle>

TAuthenticatesMgrForm::TAuthenticatesMgrForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAuthenticatesMgrForm>())
    , m_images(std::make_unique<TImageList>(16, 16))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    m_images->Add(style()->standardIcon(QStyle::SP_DriveNetIcon));
    TListView *view = m_ui->AuthenticationsView;
    view->setSmallImages(m_images.get());
    view->setViewStyle(TListView::Details);
    view->addColumn(tr("Site"), 280);
    view->setMultiSelect(false);
    connect(view, &TListView::selectionChanged, this, &TAuthenticatesMgrForm::UpdateButtons);
    connect(view, &TListView::itemActivated, this, &TAuthenticatesMgrForm::ModifyBtnClick);
    // The modifiers are dropped here, so ViewKeyPressed treats Shift+Delete the same as Delete.
    connect(view, &TListView::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers) { ViewKeyPressed(key); });
    connect(m_ui->ModifyBtn, &QPushButton::clicked, this, &TAuthenticatesMgrForm::ModifyBtnClick);
    connect(m_ui->AddBtn, &QPushButton::clicked, this, &TAuthenticatesMgrForm::AddBtnClick);
    connect(m_ui->RemoveBtn, &QPushButton::clicked, this, &TAuthenticatesMgrForm::RemoveBtnClick);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TAuthenticatesMgrForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the icon and the column are set up, because the lines it adds refer to image 0.
    FormCreate();
}

TAuthenticatesMgrForm::~TAuthenticatesMgrForm() = default;

void TAuthenticatesMgrForm::FormCreate()
{
    TTVRegistry &store = TVRegistry();
    TListView *view = m_ui->AuthenticationsView;
    view->beginUpdate();
    // Store entries count from 1, and the index moves on only when an entry is kept. If entry 2 is
    // deleted, the loop relies on the old entry 3 taking its place, and AuthCount() is asked again
    // each round.
    for (int i = 1; i <= store.AuthCount();) {
        TWebAuthentication auth{store.GetAuthField(i, TTVRegistry::AuthURL),
                                store.GetAuthField(i, TTVRegistry::AuthUserName),
                                store.GetAuthField(i, TTVRegistry::AuthPassword)};
        bool known = false;
        // Compares with the lines kept so far and stops at the first match, so "SITE" after "site"
        // counts as known.
        for (int line = 0; line < view->count() && !known; ++line)
            known = view->item(line)->caption().compare(auth.URL, Qt::CaseInsensitive) == 0;
        if (known) {
            // The first entry for a site is the one that counts; the others only confuse.
            store.DeleteAuth(i);
            continue;
        }
        // The credentials ride along as the line's data; no column shows them.
        TListItem *item = view->addItem(auth.URL, 0);
        item->data() = auth;
        ++i;
    }
    view->endUpdate();
    UpdateButtons();
}

void TAuthenticatesMgrForm::UpdateButtons()
{
    const bool selected = m_ui->AuthenticationsView->selectedItem() != nullptr;
    m_ui->ModifyBtn->setEnabled(selected);
    m_ui->RemoveBtn->setEnabled(selected);
}

void TAuthenticatesMgrForm::ViewKeyPressed(int key)
{
    if (key == Qt::Key_Insert)
        AddBtnClick();
    else if (key == Qt::Key_Delete)
        RemoveBtnClick();
}

void TAuthenticatesMgrForm::AddBtnClick()
{
    TAuthenticateForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TWebAuthentication auth = dialog.Authentication();
    TListItem *item = m_ui->AuthenticationsView->addItem(auth.URL, 0);
    item->data() = auth;
    UpdateButtons();
}

void TAuthenticatesMgrForm::ModifyBtnClick()
{
    TListItem *item = m_ui->AuthenticationsView->selectedItem();
    // The handler is public and also serves line activation, so it checks for a selection instead
    // of relying on the button being disabled.
    if (!item)
        return;
    TAuthenticateForm dialog(this);
    dialog.SetAuthentication(*item->dataAs<TWebAuthentication>());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TWebAuthentication auth = dialog.Authentication();
    // Caption and data have to change together: the user sees the caption, but OK stores the data.
    item->setCaption(auth.URL);
    item->data() = auth;
}

void TAuthenticatesMgrForm::RemoveBtnClick()
{
    if (TListItem *item = m_ui->AuthenticationsView->selectedItem())
        m_ui->AuthenticationsView->deleteItem(item);
    UpdateButtons();
}

void TAuthenticatesMgrForm::OkBtnClick()
{
    TTVRegistry &store = TVRegistry();
    // The stored set is emptied and rebuilt from the line data, so removed sites vanish and the
    // list's order becomes the order of storing.
    store.ClearAuths();
    TListView *view = m_ui->AuthenticationsView;
    for (int line = 0; line < view->count(); ++line)
        store.AddAuth(*view->item(line)->dataAs<TWebAuthentication>());
    accept();
}
