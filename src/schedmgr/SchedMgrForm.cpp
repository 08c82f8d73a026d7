/*
 * Shows the engine's schedules in a sortable tree and passes the user's commands back to it. The
 * engine's Changed signal starts a zero-interval timer, whose timeout rebuilds all rows from
 * List(). Each row carries its schedule's path, which the commands use to address the engine and a
 * rebuild uses to find the selected row again. After a rebuild or a change of selection, the
 * actions are enabled from the engine's current status, not from the row's text.
 */
#include "schedmgr/SchedMgrForm.h"

#include "schedmgr/SchedEngine.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/Prompts.h"
#include "ui_SchedMgrForm.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QStyle>

namespace {
// The order must match the columns of the form, as the values serve as column indexes; the filling
// loop also relies on NameCol being first and StatusCol last.
enum TColumn { NameCol, ScheduleCol, NextCol, LastCol, ResultCol, StatusCol };

// The user's short date and time: the seconds of a run time tell nothing here.
QString TimeCell(qint64 ms)
{
    // The engine uses 0 for no time, which would otherwise show as a date in 1970.
    if (ms == 0)
        return QStringLiteral("-");
    const QLocale locale; // the system's unless a test sets another
    const QDateTime dt = QDateTime::fromMSecsSinceEpoch(ms);
    return locale.toString(dt.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(dt.time(), QLocale::ShortFormat);
}

// Sorts the time columns by time, not by their text.
class TSchedItem final : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree calls this when it sorts. Time columns compare the milliseconds kept under
    // Qt::UserRole, so in ascending order a row with no time (0) comes before those with one;
    // other columns compare their text without regard to case.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == NextCol || column == LastCol)
            return data(column, Qt::UserRole).toLongLong() <
                   other.data(column, Qt::UserRole).toLongLong();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};
} // namespace

TSchedMgrForm::TSchedMgrForm(TSchedEngine &engine, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TSchedMgrForm>())
    , m_engine(engine)
{
    m_ui->setupUi(this);
    SetHelpContext(this, 210);
    QTreeWidget *view = m_ui->SchedView;
    view->sortByColumn(NameCol, Qt::AscendingOrder);
    view->addActions({m_ui->RunNow1, m_ui->Stop1, m_ui->Suspend1, m_ui->Resume1});
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(NameCol, 150);
    header->setSectionResizeMode(ScheduleCol, QHeaderView::Stretch);
    // Times take the width the user's format needs.
    header->setSectionResizeMode(NextCol, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(LastCol, QHeaderView::ResizeToContents);
    header->resizeSection(ResultCol, 200); // room for a result in a longer language
    header->setSectionResizeMode(StatusCol, QHeaderView::ResizeToContents);
    // Several Changed signals in one turn of the event loop restart the same timer and so cost one
    // rebuild. The rebuild also runs after the engine's call has returned, not in the middle of
    // it.
    m_refill.setSingleShot(true);
    m_refill.setInterval(0);
    connect(&m_refill, &QTimer::timeout, this, &TSchedMgrForm::FillSchedView);
    // While the window is hidden no rebuild is scheduled, so the rows stay as they were until
    // FillSchedView is next called.
    connect(&m_engine, &TSchedEngine::Changed, this, [this] {
        if (isVisible())
            m_refill.start();
    });
    connect(view, &QTreeWidget::itemSelectionChanged, this, &TSchedMgrForm::SchedViewChange);
    // A double-click comes here directly, past the enabled state of the action, so RunNow1Click
    // must cope with a schedule that is already running.
    connect(view, &QTreeWidget::itemDoubleClicked, this, &TSchedMgrForm::RunNow1Click);
    connect(m_ui->Refresh1, &QAction::triggered, &m_engine, &TSchedEngine::Rescan);
    connect(m_ui->RunNow1, &QAction::triggered, this, &TSchedMgrForm::RunNow1Click);
    connect(m_ui->Stop1, &QAction::triggered, this, &TSchedMgrForm::Stop1Click);
    connect(m_ui->Suspend1, &QAction::triggered, this, &TSchedMgrForm::Suspend1Click);
    connect(m_ui->Resume1, &QAction::triggered, this, &TSchedMgrForm::Resume1Click);
    connect(m_ui->AddressCenter1, &QAction::triggered, this,
            &TSchedMgrForm::AddressCenterRequested);
    connect(m_ui->RunHistory1, &QAction::triggered, this, &TSchedMgrForm::RunHistoryRequested);
    connect(m_ui->Exit1, &QAction::triggered, this, &TSchedMgrForm::ExitRequested);
    // Sets the actions for the state without a selection before the first fill.
    SchedViewChange();
}

// Defined here, where the generated Ui class is complete, as the unique_ptr needs that to delete
// it.
TSchedMgrForm::~TSchedMgrForm() = default;

void TSchedMgrForm::FillSchedView()
{
    QTreeWidget *view = m_ui->SchedView;
    // Must be read before clear(), which deletes the items that hold the paths.
    const QString selected = SelectedPath();
    view->setUpdatesEnabled(false);
    // With sorting on, a new row could move while its cells are still being set; turning it on
    // again below sorts once.
    view->setSortingEnabled(false);
    view->clear();
    const QString folder = m_engine.Folder();
    const QList<TSchedInfo> list = m_engine.List();
    int suspended = 0;
    int running = 0;
    for (const TSchedInfo &info : list) {
        auto *item = new TSchedItem(view);
        item->setText(NameCol, info.Name);
        item->setToolTip(NameCol, info.Name);
        item->setText(ScheduleCol, info.Description);
        item->setToolTip(ScheduleCol, info.Description);
        item->setText(NextCol, TimeCell(info.NextRun));
        // The raw time, which operator< reads in place of the cell text.
        item->setData(NextCol, Qt::UserRole, info.NextRun);
        item->setText(LastCol, TimeCell(info.LastRun));
        item->setData(LastCol, Qt::UserRole, info.LastRun);
        item->setText(ResultCol, info.LastResult.isEmpty() ? QStringLiteral("-") : info.LastResult);
        item->setToolTip(ResultCol, info.LastResult);
        if (info.LastFailed)
            item->setIcon(ResultCol, style()->standardIcon(QStyle::SP_MessageBoxWarning));
        item->setText(StatusCol, TSchedTexts::Status(info.Status));
        item->setData(NameCol, Qt::UserRole, info.Path);
        if (info.Status == TSchedStatus::Suspended) {
            ++suspended;
            for (int c = NameCol; c <= StatusCol; ++c)
                item->setForeground(c, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        if (info.Status == TSchedStatus::Running)
            ++running;
        if (info.Path == selected)
            item->setSelected(true);
    }
    view->setSortingEnabled(true);
    view->setUpdatesEnabled(true);
    // An engine without a folder gives an empty string; the message then names the folder from the
    // settings.
    if (folder.isEmpty() || !QDir(folder).exists())
        m_ui->SummaryLabel->setText(tr("The Schedules folder %1 does not exist.")
                                        .arg(folder.isEmpty() ? TVRegistry().Schedules() : folder));
    else
        m_ui->SummaryLabel->setText(
            tr("%n schedule(s), %1 running, %2 suspended", nullptr, int(list.size()))
                .arg(running)
                .arg(suspended));
    // Needed even when the same row is selected again, since its status may have changed.
    SchedViewChange();
}

QString TSchedMgrForm::SelectedPath() const
{
    const QList<QTreeWidgetItem *> items = m_ui->SchedView->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(NameCol, Qt::UserRole).toString();
}

void TSchedMgrForm::SchedViewChange()
{
    const QString path = SelectedPath();
    const TSchedInfo info = m_engine.Info(path);
    // A row can outlive its schedule until the next rebuild; an info without a path then counts as
    // no selection.
    const bool any = !path.isEmpty() && !info.Path.isEmpty();
    // A suspended schedule can still be run by hand, and a running one can be suspended: only
    // Running blocks Run Now, and only Suspended blocks Suspend.
    m_ui->RunNow1->setEnabled(any && info.Status != TSchedStatus::Running);
    m_ui->Stop1->setEnabled(any && info.Status == TSchedStatus::Running);
    m_ui->Suspend1->setEnabled(any && info.Status != TSchedStatus::Suspended);
    m_ui->Resume1->setEnabled(any && info.Status == TSchedStatus::Suspended);
}

void TSchedMgrForm::RunNow1Click()
{
    const QString path = SelectedPath();
    if (path.isEmpty())
        return;
    // Reading the schedule file may throw. Caught here, the reason appears in the summary line,
    // where it stays until the next rebuild writes the counts again.
    try {
        if (!m_engine.RunNow(path))
            m_ui->SummaryLabel->setText(tr("%1 is running already.").arg(m_engine.Info(path).Name));
    } catch (const std::exception &e) {
        m_ui->SummaryLabel->setText(QString::fromUtf8(e.what()));
    }
}

void TSchedMgrForm::Stop1Click()
{
    if (const QString path = SelectedPath(); !path.isEmpty())
        m_engine.Stop(path);
}

void TSchedMgrForm::Suspend1Click()
{
    SetSuspended(true);
}

void TSchedMgrForm::Resume1Click()
{
    SetSuspended(false);
}

void TSchedMgrForm::SetSuspended(bool suspended)
{
    const QString path = SelectedPath();
    // LastError is asked for only after a failed call; with no selection nothing is called or
    // shown.
    if (!path.isEmpty() && !m_engine.SetSuspended(path, suspended))
        MessageBox(TMsgKind::Error, TMsgButtons::Ok, m_engine.LastError(), this);
}
