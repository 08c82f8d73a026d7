/*
 * Holds what the pages share: sorting by a remembered column, matching the commands to the
 * selection, and filling a view without losing the selection. A selection change reaches
 * ShowSelectionCommands only while the page's tab is current, because the buttons belong to the
 * one form the pages share. A TCaptionFill empties the view when it is made and sorts, reselects
 * and releases the updates when it goes, so a page adds its items while that object lives. Sorting
 * asks the derived page's Compare, which knows what the columns mean.
 */
#include "hq/HQPage.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQForm.h"

#include "hq/TVImageList.h"
#include "ui/ListView.h"

#include <QSet>

THQPage::THQPage(THQForm &form, TListView *view, TTab tab)
    : QObject()
    , m_form(form)
    , m_ui(form.Form())
    , m_view(view)
    , m_tab(tab)
{
    // In-place editing follows the state of the Rename command, so disabling Rename1 for a
    // selection blocks editing in the list as well.
    m_view->setEditingHandler([this](TListItem *) { return m_ui.Rename1->isEnabled(); });
    m_view->setEditedHandler(
        [this](TListItem *item, const QString &text) { return Edited(item, text); });
    connect(m_view, &TListView::selectionChanged, this, &THQPage::SelectionChanged);
}

THQPage::~THQPage() = default;

bool THQPage::IsCurrent() const
{
    return m_form.CurrentTab() == m_tab;
}

void THQPage::SelectionChanged()
{
    if (IsCurrent())
        ShowSelectionCommands();
}

void THQPage::ShowSelectionCommands()
{
    Ui::HQForm &ui = m_ui;
    const int selected = m_view->selectedCount();
    ui.StartBtn->setEnabled(selected > 0);
    ui.ModifyBtn->setEnabled(selected > 0);
    ui.Delete1->setEnabled(selected > 0);
    ui.Rename1->setEnabled(selected == 1);
    ui.DeleteBtn->setEnabled(ui.Delete1->isEnabled());
}

void THQPage::PauseWatch()
{
    if (m_watch)
        m_watch->Pause();
}

// ---- Sorting

int THQPage::CompareCaptions(const QString &a, const QString &b)
{
    const int result = QString::compare(a, b, Qt::CaseInsensitive);
    // QString::compare promises only the sign, so it is reduced to -1, 0 or 1: a result of 5 gives
    // 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    return (result > 0) - (result < 0);
}

void THQPage::Sort()
{
    const int column = m_sortColumn;
    const bool reversed = m_sortReversed;
    m_view->sortWith([this, column, reversed](const TListItem *a, const TListItem *b) {
        const int result = Compare(a, b, column);
        return reversed ? -result : result;
    });
    m_view->setSortIndicator(column, reversed ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void THQPage::SortBy(int column)
{
    // After column 0 ascending, a click on 0 reverses it; a click on column 2 then starts in the
    // direction SortsFromEnd(2) names, not in the one left over from column 0.
    if (m_sortColumn == column) {
        m_sortReversed = !m_sortReversed;
    } else {
        m_sortColumn = column;
        m_sortReversed = SortsFromEnd(column);
    }
    Sort();
}

// ---- Pictures and selection kept across rebuilds

void THQPage::AttachImages(TListView *view, TImageList *images)
{
    const bool large = view->viewStyle() == int(THQForm::LargeIcons);
    const int side = large ? 32 : 16;
    if (auto *tvImages = qobject_cast<TTVImageList *>(images)) {
        // Per-file icons of the last fill go; the built-in pictures come back.
        if (images->Width() != side || images->Height() != side)
            images->SetSize(side, side);
        else
            tvImages->Reset();
    } else {
        // A plain list has no built-in pictures to bring back, so it is left empty for the fill to
        // add its own.
        images->Clear();
        images->SetSize(side, side);
    }
    if (large)
        view->setLargeImages(images);
    else
        view->setSmallImages(images);
}

THQPage::TCaptionFill::TCaptionFill(THQPage &page, TImageList *images)
    : m_page(page)
    , m_busy(page.View())
{
    TListView *view = page.View();
    // Captions are kept rather than item pointers, and taken before clear(), because the refilled
    // view holds new items.
    for (const TListItem *item : view->selectedItems())
        m_selected.insert(item->caption());
    view->beginUpdate();
    view->clear();
    AttachImages(view, images);
}

THQPage::TCaptionFill::~TCaptionFill()
{
    TListView *view = m_page.View();
    // Sorting and reselecting come before endUpdate(), so the view is not painted in between.
    // Items that share a remembered caption are all selected; a caption that is gone is passed
    // over.
    m_page.Sort();
    for (int i = 0; !m_selected.isEmpty() && i < view->count(); ++i) {
        TListItem *item = view->item(i);
        if (m_selected.contains(item->caption()))
            item->setSelected(true);
    }
    view->endUpdate();
}

QList<THQPage::TSelected> THQPage::Selection(const TListView *view)
{
    QList<TSelected> selected;
    for (const TListItem *item : view->selectedItems()) {
        const THQItemData *data = item->dataAs<THQItemData>();
        selected.append({item->subItem(kFileNameSubItem), item->caption(), item->subItem(0),
                         data ? data->Kind : TAgentKind::None});
    }
    return selected;
}

TListItem *THQPage::ItemWithCaption(const TListView *view, const QString &caption)
{
    for (int i = 0; i < view->count(); ++i) {
        // The match is exact, case included; among equal captions the first in the current view
        // order wins.
        if (view->item(i)->caption() == caption)
            return view->item(i);
    }
    return nullptr;
}
