#include "extras/HistoryForm.h"

#include "exec/TVHistory.h"
#include "platform/ChangeNotifiers.h"
#include "platform/Shell.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/HelpContext.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kAllAgents = QStringLiteral("All agents");
const QString kKinds[] = {QStringLiteral("Information"), QStringLiteral("Warning"),
                          QStringLiteral("Error"), QStringLiteral("Question")};
// The picture of a line that does not parse.
constexpr int kUnparsedImage = 4;

} // namespace

THistoryForm::THistoryForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_reader(TTVHistory::FileName())
    , m_images(new TImageList(16, 16, this))
{
    setObjectName(QStringLiteral("THistoryForm"));
    SetHelpContext(this, 250);
    setWindowTitle(QStringLiteral("Run History"));
    resize(900, 480);
    QStyle *style = QApplication::style();
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
          QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion, QStyle::SP_FileIcon})
        m_images->Add(style->standardIcon(icon));

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    m_agentBox = new QComboBox(this);
    m_agentBox->setObjectName(QStringLiteral("AgentBox"));
    m_agentBox->addItem(kAllAgents);
    m_agentBox->setMinimumContentsLength(16);
    m_kindBox = new QComboBox(this);
    m_kindBox->setObjectName(QStringLiteral("KindBox"));
    m_kindBox->addItem(QStringLiteral("All kinds"));
    for (int i = 0; i < 4; ++i)
        m_kindBox->addItem(m_images->Icon(i), kKinds[i]);
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("SearchEdit"));
    m_searchEdit->setPlaceholderText(QStringLiteral("Search"));
    m_searchEdit->setClearButtonEnabled(true);
    auto *agentLabel = new QLabel(QStringLiteral("&Agent:"), this);
    agentLabel->setBuddy(m_agentBox);
    auto *kindLabel = new QLabel(QStringLiteral("&Kind:"), this);
    kindLabel->setBuddy(m_kindBox);
    auto *searchLabel = new QLabel(QStringLiteral("&Find:"), this);
    searchLabel->setBuddy(m_searchEdit);
    filters->addWidget(agentLabel);
    filters->addWidget(m_agentBox);
    filters->addWidget(kindLabel);
    filters->addWidget(m_kindBox);
    filters->addWidget(searchLabel);
    filters->addWidget(m_searchEdit, 1);
    layout->addLayout(filters);

    m_view = new TListView(this);
    m_view->setObjectName(QStringLiteral("HistoryView"));
    m_view->setViewStyle(TListView::Details);
    m_view->addColumn(QStringLiteral("Time"), 175);
    m_view->addColumn(QStringLiteral("Agent"), 120);
    m_view->addColumn(QStringLiteral("Kind"), 90);
    m_view->addColumn(QStringLiteral("Message"), 300);
    m_view->addColumn(QStringLiteral("Duration"), 80);
    m_view->addColumn(QStringLiteral("Report"), 200);
    m_view->setSmallImages(m_images);
    m_view->setMultiSelect(true);
    m_view->setEditingHandler([](TListItem *) { return false; });
    layout->addWidget(m_view, 1);
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("CountLabel"));
    layout->addWidget(m_countLabel);

    connect(m_view, &TListView::itemActivated, this, &THistoryForm::HistoryViewDblClick);
    connect(m_agentBox, &QComboBox::currentIndexChanged, this, &THistoryForm::Rebuild);
    connect(m_kindBox, &QComboBox::currentIndexChanged, this, &THistoryForm::Rebuild);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &THistoryForm::Rebuild);

    ReadNewLines();
    // History.dat lives in the Root folder; a write there is a line appended, most likely.
    const QString root = TVRegistry().Root();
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

THistoryForm::~THistoryForm()
{
    if (m_notifier)
        m_notifier->Stop();
}

void THistoryForm::ReadNewLines()
{
    bool restarted = false;
    QList<THistoryEntry> fresh = m_reader.ReadNew(&restarted);
    if (restarted)
        m_entries.clear();
    if (fresh.isEmpty() && !restarted)
        return;
    TBusyCursor busy;
    const bool first = m_entries.empty();
    m_entries.reserve(m_entries.size() + fresh.size());
    for (THistoryEntry &entry : fresh) {
        if (entry.parsed)
            AddAgent(entry.agent);
        m_entries.push_back(std::move(entry));
    }
    if (first || restarted) {
        Rebuild();
        return;
    }
    // Only the new lines go in, at the top.
    m_view->beginUpdate();
    for (auto it = m_entries.end() - fresh.size(); it != m_entries.end(); ++it) {
        if (Matches(*it))
            Show(*it, 0);
    }
    m_view->endUpdate();
    UpdateCount();
}

void THistoryForm::AddAgent(const QString &agent)
{
    if (m_agentBox->findText(agent, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    const QSignalBlocker quiet(m_agentBox);
    int at = 1;
    while (at < m_agentBox->count() &&
           QString::compare(m_agentBox->itemText(at), agent, Qt::CaseInsensitive) < 0)
        ++at;
    m_agentBox->insertItem(at, agent);
}

bool THistoryForm::Matches(const THistoryEntry &entry) const
{
    const int agentIndex = m_agentBox->currentIndex();
    const int kindIndex = m_kindBox->currentIndex();
    if (agentIndex > 0 && (!entry.parsed || entry.agent != m_agentBox->currentText()))
        return false;
    if (kindIndex > 0 && (!entry.parsed || entry.kind != kindIndex - 1))
        return false;
    const QString text = m_searchEdit->text();
    return text.isEmpty() || entry.line.contains(text, Qt::CaseInsensitive);
}

void THistoryForm::Show(const THistoryEntry &entry, int at)
{
    if (!entry.parsed) {
        // As it stands: the whole line in the message column.
        TListItem *item = m_view->insertItem(at, QString(), kUnparsedImage);
        item->setSubItems({QString(), QString(), entry.line});
        return;
    }
    TListItem *item = m_view->insertItem(at, DateTimeText(entry.start), entry.kind);
    const double seconds = std::max(0.0, (entry.stop - entry.start) * 86400.0);
    item->setSubItems({entry.agent, kKinds[entry.kind], entry.msg,
                       DurationText(qint32(std::lround(seconds))), entry.report});
}

void THistoryForm::Rebuild()
{
    TBusyCursor busy;
    m_view->beginUpdate();
    m_view->clear();
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (Matches(*it))
            Show(*it, m_view->count());
    }
    m_view->endUpdate();
    UpdateCount();
}

void THistoryForm::HistoryViewDblClick(TListItem *item)
{
    // The report opens as the desktop opens that kind of file; a report since deleted is left.
    const QString report = item ? item->subItem(4) : QString();
    if (!report.isEmpty() && QFileInfo(report).isFile())
        ShellExecute(report, QString(), QString());
}

void THistoryForm::UpdateCount()
{
    m_countLabel->setText(
        QStringLiteral("%1 of %2 lines").arg(m_view->count()).arg(qsizetype(m_entries.size())));
}
