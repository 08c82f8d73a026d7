/*
 * Builds the run history window and feeds its model from History.dat and the rotated files. The
 * constructor lays out the filters and the table, wires the signals, calls StartReading() and then
 * watches the Root folder. StartReading() shows the newest lines at once and leaves the rest to
 * the thread in m_loader; ReadNewLines() adds what was appended since, and puts itself off through
 * m_readAgain while that thread runs. The loader fills a THistoryLines of its own, so widgets and
 * model are touched on the window thread alone. The selected line leads to its run's log through
 * SelectedOutput().
 */
#include "extras/HistoryForm.h"

#include "exec/HistoryReader.h"
#include "exec/RunLog.h"
#include "exec/TVHistory.h"
#include "extras/HistoryModel.h"
#include "extras/RunOutputForm.h"
#include "platform/ChangeNotifiers.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What is read before the window shows: the newest lines, a few screens of them.
constexpr qint64 kTailBytes = 256 << 10;

// History.dat and the files it was rotated into, oldest first.
QStringList HistoryFiles()
{
    // The rotated names come newest first; turned round and with the current file last, the list
    // reads History.2.dat, History.1.dat, History.dat, from the oldest line to the newest.
    QStringList files = TTVHistory::RotatedFileNames();
    std::reverse(files.begin(), files.end());
    files.append(TTVHistory::FileName());
    return files;
}

} // namespace

THistoryForm::THistoryForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_reader(std::make_unique<THistoryReader>(HistoryFiles()))
    , m_model(new THistoryModel(this))
{
    setObjectName(QStringLiteral("THistoryForm"));
    SetHelpContext(this, 250);
    setWindowTitle(tr("Run History"));
    resize(900, 480);
    QStyle *style = QApplication::style();
    // The first four icons stand at the number of their kind, 0 to 3; the fifth is the model's
    // picture for a line that does not parse.
    QList<QIcon> icons;
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
          QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion, QStyle::SP_FileIcon})
        icons.append(style->standardIcon(icon));
    m_model->SetIcons(icons);

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    m_agentBox = new QComboBox(this);
    m_agentBox->setObjectName(QStringLiteral("AgentBox"));
    m_agentBox->addItem(tr("All agents"));
    m_agentBox->setMinimumContentsLength(16);
    m_kindBox = new QComboBox(this);
    m_kindBox->setObjectName(QStringLiteral("KindBox"));
    // This entry takes index 0, so a kind's index is its number plus one.
    m_kindBox->addItem(tr("All kinds"));
    for (int i = 0; i < 4; ++i)
        m_kindBox->addItem(icons[i], THistoryModel::KindText(i));
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("SearchEdit"));
    m_searchEdit->setPlaceholderText(tr("Search"));
    m_searchEdit->setClearButtonEnabled(true);
    auto *agentLabel = new QLabel(tr("&Agent:"), this);
    agentLabel->setBuddy(m_agentBox);
    auto *kindLabel = new QLabel(tr("&Kind:"), this);
    kindLabel->setBuddy(m_kindBox);
    auto *searchLabel = new QLabel(tr("&Find:"), this);
    searchLabel->setBuddy(m_searchEdit);
    filters->addWidget(agentLabel);
    filters->addWidget(m_agentBox);
    filters->addWidget(kindLabel);
    filters->addWidget(m_kindBox);
    filters->addWidget(searchLabel);
    filters->addWidget(m_searchEdit, 1);
    layout->addLayout(filters);

    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("HistoryView"));
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    // Every row is one line high, so a million rows cost no measuring.
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Whole rows have to be selected, as SelectedOutput() asks for selectedRows(), which lists a
    // row only when all its columns are selected.
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
    QHeaderView *header = m_view->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(true);
    // The sixth column, the report, has no width here: as the last section it stretches over what
    // is left.
    const int widths[] = {175, 120, 90, 300, 80};
    for (int column = 0; column < 5; ++column)
        header->resizeSection(column, widths[column]);
    // No column marked: the order of the file, newest first; a third click comes back to it.
    header->setSortIndicatorClearable(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // Has to follow the line above: turning sorting on sorts at once by the marked column, and -1
    // leaves the order of the file.
    m_view->setSortingEnabled(true);
    layout->addWidget(m_view, 1);
    auto *bottom = new QHBoxLayout;
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("CountLabel"));
    bottom->addWidget(m_countLabel, 1);
    m_showOutputBtn = new QPushButton(tr("Show &Output"), this);
    m_showOutputBtn->setObjectName(QStringLiteral("ShowOutputBtn"));
    m_showOutputBtn->setToolTip(
        tr("What the agents of the selected line's run wrote while it went"));
    bottom->addWidget(m_showOutputBtn);
    layout->addLayout(bottom);
    m_showOutput = new QAction(tr("Show &Output"), this);
    m_showOutput->setObjectName(QStringLiteral("ShowOutput1"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->addAction(m_showOutput);
    connect(m_showOutputBtn, &QPushButton::clicked, this, &THistoryForm::ShowOutput1Click);
    connect(m_showOutput, &QAction::triggered, this, &THistoryForm::ShowOutput1Click);
    // setModel() made this selection model, so the connection cannot come before it.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &THistoryForm::HistoryViewChange);
    // Nothing is selected yet, so this call disables the button and the menu action.
    HistoryViewChange();

    connect(m_view, &QTreeView::activated, this, &THistoryForm::HistoryViewDblClick);
    // Connected after the boxes got their first entries: adding to an empty box changes its
    // current index, which would have run ApplyFilter() before the other filter widgets existed.
    connect(m_agentBox, &QComboBox::currentIndexChanged, this, &THistoryForm::ApplyFilter);
    connect(m_kindBox, &QComboBox::currentIndexChanged, this, &THistoryForm::ApplyFilter);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &THistoryForm::ApplyFilter);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &THistoryForm::UpdateCount);
    connect(m_model, &QAbstractItemModel::modelReset, this, &THistoryForm::UpdateCount);
    connect(m_model, &THistoryModel::SortingChanged, this, &THistoryForm::UpdateCount);
    // Sorted, the selected line is shown where it went.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
        if (m_view->currentIndex().isValid())
            m_view->scrollTo(m_view->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    // A reset clears the selection without selectionChanged, so the button has to be brought up to
    // date from here.
    connect(m_model, &QAbstractItemModel::modelReset, this, &THistoryForm::HistoryViewChange);

    // Comes after the connections, so that the reset made by SetLines() already reaches the count
    // and the button.
    StartReading();
    // History.dat lives in the Root folder; a write there is a line appended, most likely.
    const QString root = TVRegistry().Root();
    // Without a Root folder there is nothing to watch: m_notifier stays null and Following()
    // answers false.
    if (!root.isEmpty() && QFileInfo(root).isDir()) {
        m_notifier = std::make_unique<TChangeNotifier>();
        m_notifier->SetNotifyDelay(200);
        TChangeNotifierItem *item = m_notifier->Items()->Add();
        item->SetDirectory(root);
        item->SetWatchLastWrite(true);
        connect(m_notifier.get(), &TCustomChangeNotifier::OnChangeNotify, this,
                &THistoryForm::ReadNewLines);
        // Lines appended while the watch was being set up are read once it is.
        connect(m_notifier.get(), &TCustomChangeNotifier::WatchesReady, this,
                &THistoryForm::ReadNewLines);
        m_notifier->Start();
    }
}

bool THistoryForm::Following() const
{
    return m_notifier && m_notifier->Watching();
}

// A running QThread must not be deleted, so the loader is waited for. It works on its own copies
// and needs nothing from this window, so the wait cannot block on it.
THistoryForm::~THistoryForm()
{
    if (m_notifier)
        m_notifier->Stop();
    if (m_loader) {
        m_loader->wait();
        delete m_loader;
    }
}

// Replaces all lines by those read anew. Must not be called while a loader runs, or m_loader would
// be overwritten; ReadNewLines() checks that first.
void THistoryForm::StartReading()
{
    // Read again from the start: the history may have been rotated meanwhile.
    m_reader = std::make_unique<THistoryReader>(HistoryFiles());
    THistoryLines tail;
    const THistoryHead head = m_reader->ReadTail(tail, kTailBytes);
    m_model->SetLines(std::move(tail));
    AddAgents();
    // An empty head means that the tail was the whole history, so no thread is needed.
    if (head.isEmpty())
        return;
    // Shared by the worker, which fills it, and the finished handler, which empties it. The
    // handler runs after the worker is through, so no lock is needed.
    auto older = std::make_shared<THistoryLines>();
    m_loader = QThread::create([head, older] { THistoryReader::ReadHead(head, *older); });
    // With this window as the context, the handler is queued to the window thread, where the model
    // may be changed.
    connect(m_loader, &QThread::finished, this, [this, older] {
        // Cleared first: UpdateCount() then no longer speaks of older lines being read, and
        // ReadNewLines() below does not put itself off again.
        delete std::exchange(m_loader, nullptr);
        m_model->AddOlder(std::move(*older));
        AddAgents();
        UpdateCount();
        emit ReadingDone();
        if (std::exchange(m_readAgain, false))
            ReadNewLines();
    });
    // The reset set the count before m_loader existed; set again, it tells that older lines are
    // coming.
    UpdateCount();
    m_loader->start();
}

void THistoryForm::ReadNewLines()
{
    // One flag is enough for many changes, as a single later reading takes up all that was
    // appended. Going on here could reach StartReading() and replace the running loader.
    if (m_loader) {
        m_readAgain = true;
        return;
    }
    THistoryLines fresh;
    // False asks for a fresh start, for which StartReading() makes a new reader with the present
    // list of files.
    if (!m_reader->ReadInto(fresh)) {
        StartReading();
        return;
    }
    if (fresh.empty())
        return;
    m_model->AddNewer(std::move(fresh));
    AddAgents();
    // New lines that fail the filter insert no rows, so no signal of the model tells that the
    // total has grown.
    UpdateCount();
}

// Refills the agent box, keeping the chosen agent. It does so only when the number of agents
// differs from the last fill, which spares the work on most appended lines.
void THistoryForm::AddAgents()
{
    const QList<QByteArray> &agents = m_model->Lines().Agents();
    if (agents.size() == m_agentsShown)
        return;
    m_agentsShown = agents.size();
    QStringList names;
    names.reserve(agents.size());
    for (const QByteArray &agent : agents)
        names.append(QString::fromUtf8(agent));
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // The choice is kept by name, since its index shifts when new names are sorted in.
    const QString current = m_agentBox->currentIndex() > 0 ? m_agentBox->currentText() : QString();
    // Otherwise each change of the current index during the refill would filter the whole model.
    const QSignalBlocker quiet(m_agentBox);
    while (m_agentBox->count() > 1)
        m_agentBox->removeItem(1);
    m_agentBox->addItems(names);
    // Names start at index 1. With Alpha and beta listed, beta is found at 1 and selected at 2; a
    // name that is gone gives -1 + 1 = 0, all agents.
    if (!current.isEmpty())
        m_agentBox->setCurrentIndex(std::max(0, int(names.indexOf(current)) + 1));
    // The blocker is still in force, so the fall back to all agents has to be passed to the model
    // by hand.
    if (m_agentBox->currentIndex() == 0 && !current.isEmpty())
        ApplyFilter(); // that agent is not in the file read again
}

void THistoryForm::ApplyFilter()
{
    // Index 0 stands for no filter: an empty agent, or kind 0 - 1 = -1. Warning, at index 2, gives
    // kind 1.
    m_model->SetFilter(m_agentBox->currentIndex() > 0 ? m_agentBox->currentText() : QString(),
                       m_kindBox->currentIndex() - 1, m_searchEdit->text());
}

void THistoryForm::HistoryViewDblClick(const QModelIndex &index)
{
    // The report opens as the desktop opens that kind of file; a report since deleted is left.
    // Whoever wrote the history named the file: a program there is shown as such, never run.
    const QString report = m_model->EntryAt(index.row()).report;
    if (report.isEmpty() || !QFileInfo(report).isFile())
        return;
    if (IsProgramFile(report)) {
        MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
                   tr("%1 is a program, not a report: it is not started from the Run "
                      "History.")
                       .arg(report),
                   this);
        return;
    }
    if (!OpenDocument(report))
        MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                   tr("Could not open %1: no program on this computer opens this "
                      "kind of file.")
                       .arg(report),
                   this);
}

// Finds the log by the line's stop time and agent, and only for a single selected line. A line
// that did not parse has no time to look up.
QString THistoryForm::SelectedOutput() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return QString();
    const THistoryEntry entry = m_model->EntryAt(rows.first().row());
    if (!entry.parsed)
        return QString();
    return TRunLog::LogAt(ToQDateTime(entry.stop).toMSecsSinceEpoch(), entry.agent);
}

void THistoryForm::HistoryViewChange()
{
    const bool any = !SelectedOutput().isEmpty();
    m_showOutputBtn->setEnabled(any);
    m_showOutput->setEnabled(any);
}

void THistoryForm::ShowOutput1Click()
{
    // Looked up again, as the log may have been removed since the button was enabled. A result
    // also means that exactly one row is selected, which rows.first() below relies on.
    const QString log = SelectedOutput();
    if (log.isEmpty())
        return;
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    const THistoryEntry entry = m_model->EntryAt(rows.first().row());
    // Deletes itself when closed; as a child of this window it goes at the latest with it.
    auto *form =
        new TRunOutputForm(log, QStringLiteral("%1: %2").arg(entry.agent, entry.msg), this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void THistoryForm::UpdateCount()
{
    // tr() fills in %Ln, the total, and arg() then fills %L1, the rows that pass the filter: "40
    // of 900 lines". Reading goes before sorting when both are under way.
    const int lines = int(m_model->Lines().size());
    const QString text = m_loader ? tr("%L1 of %Ln lines, reading older lines...", nullptr, lines)
                         : m_model->Sorting() ? tr("%L1 of %Ln lines, sorting...", nullptr, lines)
                                              : tr("%L1 of %Ln lines", nullptr, lines);
    m_countLabel->setText(text.arg(m_model->rowCount()));
}
