#pragma once

// One tab of Headquarters: its list view and what its items are. A page fills its view, sorts
// it, renames and opens its items, takes what is dropped on it and says which of the window's
// commands its selection allows; the window routes its menus and buttons to the current page.

#include "hq/HQForm.h"
#include "ui/BusyCursor.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class TChangeNotifierItem;

namespace Ui {
class HQForm;
}

class THQPage : public QObject
{
public:
    using TTab = THQForm::TTab;

    THQPage(THQForm &form, TListView *view, TTab tab);
    ~THQPage() override;

    TListView *View() const { return m_view; }
    TTab Tab() const { return m_tab; }
    bool IsCurrent() const;

    virtual void Fill() = 0;
    // Sorts by the stored column, or by a clicked one: again on the same column reverses.
    void Sort();
    void SortBy(int column);
    // The availability of the window's commands for this page's selection; nothing while
    // another page shows.
    void SelectionChanged();
    // The captions and states of the commands whose meaning depends on the tab.
    virtual void ShowTabCommands() = 0;
    // The folder of the items; empty for pages not kept in a folder.
    virtual QString Folder() const { return {}; }
    // The in-place rename of an item; false keeps the old caption.
    virtual bool Edited(TListItem *item, const QString &text) = 0;
    virtual void Open() = 0;
    virtual void Modify() = 0;
    virtual void Delete() = 0;
    // Assign Mission, Run as Scheduled, Run Now, User Name and Password.
    virtual bool HasTabCommand() const { return true; }
    virtual void TabCommand() {}
    virtual void FilesDropped(const QStringList &) {}

    // True while the contents are out of date and the page is not showing.
    bool Stale() const { return m_stale; }
    void SetStale(bool stale) { m_stale = stale; }
    // The folder watch that reports changes of this page's items, if any.
    TChangeNotifierItem *Watch() const { return m_watch; }
    void SetWatch(TChangeNotifierItem *watch) { m_watch = watch; }
    void PauseWatch();

    // Shows the pictures of the list in the size the view's style takes.
    static void AttachImages(TListView *view, TImageList *images);

protected:
    // One fill of a view that shows no folder: while it lasts the hourglass shows and the view's
    // updates are held. It starts with the view emptied and the pictures attached, and ends with
    // the items sorted and the captions that were selected selected again.
    class TCaptionFill final
    {
    public:
        TCaptionFill(THQPage &page, TImageList *images);
        ~TCaptionFill();
        TCaptionFill(const TCaptionFill &) = delete;
        TCaptionFill &operator=(const TCaptionFill &) = delete;

    private:
        THQPage &m_page;
        TBusyCursor m_busy;
        QSet<QString> m_selected;
    };

    // By default: Open, Modify and Delete for any selection, Rename for one item.
    virtual void ShowSelectionCommands();
    // The order of two items by a column, before any reversal.
    virtual int Compare(const TListItem *a, const TListItem *b, int column) const = 0;
    // Whether a first click on the column sorts from the end (dates read newest first).
    virtual bool SortsFromEnd(int) const { return false; }
    static int CompareCaptions(const QString &a, const QString &b);

    // One selected item as it was when a command began: the command layer processes pending
    // events, so a rebuild of the view may delete the items while a command is still visiting
    // them.
    struct TSelected
    {
        QString fileName;
        QString caption;
        QString target; // Applications: the shortcut's file
        TAgentKind kind = TAgentKind::None;
    };
    static QList<TSelected> Selection(const TListView *view);
    static TListItem *ItemWithCaption(const TListView *view, const QString &caption);
    static constexpr int kFileNameSubItem = 2;

    THQForm &m_form;
    Ui::HQForm &m_ui;
    TListView *const m_view;

private:
    const TTab m_tab;
    int m_sortColumn = 0;
    bool m_sortReversed = false;
    bool m_stale = true;
    TChangeNotifierItem *m_watch = nullptr;
};
