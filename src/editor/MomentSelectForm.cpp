/*
 * Edits a list of times of day in a dialog. The list view is the working copy: SetMoments fills
 * it, the Add and Remove buttons or the Insert and Delete keys change it, and GetMoments reads it
 * back. Each item carries its time as data beside the text, and AddEntry is the one place that
 * inserts items, so the list stays sorted and each item has its data. The caller's list is
 * untouched until GetMoments is called.
 */
#include "editor/MomentSelectForm.h"

#include "editor/EditorResources.h"
#include "schedules/MomentList.h"
#include "schedules/Schedule.h"
#include "schedules/SelectionTexts.h"
#include "ui/HelpContext.h"
#include "ui/ImageList.h"
#include "ui/Prompts.h"

#include "ui_MomentSelectForm.h"

#include <QShowEvent>

TMomentSelectForm::TMomentSelectForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TMomentSelectForm>())
    , m_images(new TImageList(16, 16, this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 330);
    m_ui->Image1->setPixmap(EditorPicture(QStringLiteral("SCHEDDLGIMAGE")));
    m_images->Add(QIcon(EditorPicture(QStringLiteral("S_MOMENTIMAGES"))));
    TListView *view = m_ui->SelectionView;
    view->addColumn(QString(), 160);
    view->setShowColumnHeaders(false);
    view->setViewStyle(TListView::Details);
    view->setSmallImages(m_images);
    view->setMultiSelect(true);
    // Nothing is selected yet; from here on SelectionViewChange keeps the button in step with the
    // selection.
    m_ui->RemoveBtn->setEnabled(false);

    connect(m_ui->AddBtn, &QPushButton::clicked, this, &TMomentSelectForm::AddBtnClick);
    connect(m_ui->RemoveBtn, &QPushButton::clicked, this, &TMomentSelectForm::RemoveBtnClick);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(view, &TListView::selectionChanged, this, &TMomentSelectForm::SelectionViewChange);
    connect(view, &TListView::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers) { SelectionViewKeyDown(key); });
}

// Must stand where the Ui class is a complete type, or the unique_ptr could not delete it.
TMomentSelectForm::~TMomentSelectForm() = default;

void TMomentSelectForm::showEvent(QShowEvent *event)
{
    // Each opening by the program offers a fresh time and centres the dialog; a show event from
    // the window system, such as a restore, keeps the time the user has entered.
    if (!event->spontaneous()) {
        m_ui->TimeEdit1->SetValue(NextWholeMinute(Now()));
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void TMomentSelectForm::SetMoments(const TMomentList &moments)
{
    TListView *view = m_ui->SelectionView;
    view->beginUpdate();
    view->clear();
    // The given order does not matter, since AddEntry finds the place of each time. Duplicates are
    // not filtered on this way in.
    for (int i = 0; i < moments.Count(); ++i)
        AddEntry(moments.Item(i)->Value);
    view->endUpdate();
}

void TMomentSelectForm::GetMoments(TMomentList &moments) const
{
    // Replaces whatever the caller's list held, rather than adding to it.
    moments.Clear();
    const TListView *view = m_ui->SelectionView;
    for (int i = 0; i < view->count(); ++i)
        moments.AddMoment(*view->item(i)->dataAs<TDateTime>());
}

// Each entry keeps the time it shows, so the order never depends on reading a text back.
void TMomentSelectForm::AddEntry(TDateTime time)
{
    TListView *view = m_ui->SelectionView;
    int at = 0;
    // Stops at the first later time: with 08:00 and 12:00 listed, 10:00 goes in at index 1. The <=
    // puts an equal time after the one already there.
    while (at < view->count() && *view->item(at)->dataAs<TDateTime>() <= time)
        ++at;
    TListItem *item = view->insertItem(at, MomentText(time), 0);
    item->data() = time;
}

void TMomentSelectForm::AddBtnClick()
{
    const TDateTime time = m_ui->TimeEdit1->Value();
    const QString text = MomentText(time);
    TListView *view = m_ui->SelectionView;
    for (int i = 0; i < view->count(); ++i) {
        // Compares the texts and not the stored numbers, so two times that differ by less than the
        // text shows count as the same entry.
        if (view->item(i)->caption() == text) {
            MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                       tr("This value is already in the selection list."), this);
            return;
        }
    }
    AddEntry(time);
}

void TMomentSelectForm::RemoveBtnClick()
{
    TListView *view = m_ui->SelectionView;
    view->beginUpdate();
    for (TListItem *item : view->selectedItems())
        view->deleteItem(item);
    view->endUpdate();
    // Called directly, so the Remove button is right after the deletions whether or not the view
    // signalled a change of selection.
    SelectionViewChange();
}

void TMomentSelectForm::SelectionViewChange()
{
    m_ui->RemoveBtn->setEnabled(m_ui->SelectionView->selectedCount() > 0);
}

void TMomentSelectForm::SelectionViewKeyDown(int key)
{
    // Insert takes the same way as the button, duplicate check included, and Delete does nothing
    // while the button is disabled.
    if (key == Qt::Key_Insert)
        AddBtnClick();
    else if (key == Qt::Key_Delete && m_ui->RemoveBtn->isEnabled())
        RemoveBtnClick();
}
