/*
 * Shows the dial-up connections of the phonebook, lets the user dial, hang up and edit them, and
 * logs what happens. Everything is read through the link to the Schedule Manager; the window keeps
 * only the last state read. Building the window leaves it idle: Start registers for connection
 * reports and fills the lists, and until then UpdateState disables the buttons. From then on each
 * report runs UpdateState, which reads the state anew and sets the buttons, and is then logged.
 * Button handlers make their calls inside Guarded, so a failing call ends up in the log and a
 * message box.
 */
#include "connmgr/ConnMgrForm.h"

#include "contracts/ISchedMgrLink.h"
#include "platform/Exceptions.h"
#include "ui/HelpContext.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Indexes of the sub items, which do not count the caption: the name is the caption, so the phone
// number in the second column is sub item 0. The order must match both the addColumn calls and the
// setSubItems list in FillEntries.
enum TEntryColumn { kPhoneColumn, kDeviceColumn, kStateColumn };

// "1:02:03" for an hour, two minutes and three seconds.
QString ElapsedText(qint64 seconds)
{
    // Hours are not wrapped into days: 90000 seconds give "25:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TConnMgrForm::TConnMgrForm(ISchedMgrLink &link, QWidget *parent)
    : QMainWindow(parent)
    , m_link(link)
{
    // Makes no call on the link: without a receiver, the UpdateState that ends BuildWindow returns
    // early.
    BuildWindow();
    SetHelpContext(this, 220);
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &TConnMgrForm::ShowConnectedTime);
}

TConnMgrForm::~TConnMgrForm()
{
    // The registered handler captures this window, so it must be removed before the window goes.
    // Zero means Start never registered one.
    if (!m_receiver)
        return;
    // An exception leaving a destructor would end the program, so a failed removal is swallowed.
    try {
        m_link.RemoveMessageWnd(m_receiver);
    } catch (const std::exception &) {
        // A Schedule Manager that has gone has forgotten the window already.
    }
}

void TConnMgrForm::BuildWindow()
{
    setObjectName(QStringLiteral("ConnMgrForm"));
    setWindowTitle(tr("Connection Manager"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *entriesBox = new QGroupBox(tr("Dial-up connections"), central);
    auto *entriesLayout = new QHBoxLayout(entriesBox);
    m_entryView = new TListView(entriesBox);
    m_entryView->setObjectName(QStringLiteral("EntryView"));
    m_entryView->setViewStyle(TListView::Details);
    m_entryView->setMultiSelect(false);
    m_entryView->addColumn(tr("Name"), 150);
    m_entryView->addColumn(tr("Phone number"), 120);
    m_entryView->addColumn(tr("Device"), 90);
    m_entryView->addColumn(tr("State"), 90);
    entriesLayout->addWidget(m_entryView, 1);

    auto *buttons = new QVBoxLayout;
    // Stores the new button in the member passed by reference. The texts are only marked with
    // QT_TR_NOOP at the calls below and are translated here.
    const auto addButton = [&](QPushButton *&button, const char *name, const char *text) {
        button = new QPushButton(tr(text), entriesBox);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
    };
    addButton(m_connectBtn, "ConnectBtn", QT_TR_NOOP("&Connect"));
    addButton(m_hangUpBtn, "HangUpBtn", QT_TR_NOOP("&Hang Up"));
    addButton(m_propertiesBtn, "PropertiesBtn", QT_TR_NOOP("&Properties..."));
    buttons->addSpacing(12);
    addButton(m_smartConnectBtn, "SmartConnectBtn", QT_TR_NOOP("&SmartConnect"));
    buttons->addStretch(1);
    entriesLayout->addLayout(buttons);
    layout->addWidget(entriesBox, 3);

    auto *lower = new QHBoxLayout;
    auto *groupBox = new QGroupBox(tr("SmartConnect order"), central);
    auto *groupLayout = new QVBoxLayout(groupBox);
    m_smartConnectView = new TListView(groupBox);
    m_smartConnectView->setObjectName(QStringLiteral("SmartConnectView"));
    m_smartConnectView->setViewStyle(TListView::Details);
    m_smartConnectView->addColumn(QStringLiteral("#"), 30, Qt::AlignRight);
    m_smartConnectView->addColumn(tr("Connection"), 150);
    groupLayout->addWidget(m_smartConnectView);
    lower->addWidget(groupBox, 2);

    auto *logBox = new QGroupBox(tr("Connection log"), central);
    auto *logLayout = new QVBoxLayout(logBox);
    m_logView = new QPlainTextEdit(logBox);
    m_logView->setObjectName(QStringLiteral("LogView"));
    m_logView->setReadOnly(true);
    // Beyond 1000 lines the oldest are dropped, so a long session does not grow the log without
    // end.
    m_logView->setMaximumBlockCount(1000);
    logLayout->addWidget(m_logView);
    lower->addWidget(logBox, 3);
    layout->addLayout(lower, 2);
    setCentralWidget(central);

    m_stateLabel = new QLabel(this);
    m_stateLabel->setObjectName(QStringLiteral("StateLabel"));
    m_timeLabel = new QLabel(this);
    m_timeLabel->setObjectName(QStringLiteral("TimeLabel"));
    statusBar()->addWidget(m_stateLabel, 1);
    statusBar()->addPermanentWidget(m_timeLabel);

    connect(m_connectBtn, &QPushButton::clicked, this, &TConnMgrForm::ConnectBtnClick);
    connect(m_hangUpBtn, &QPushButton::clicked, this, &TConnMgrForm::HangUpBtnClick);
    connect(m_propertiesBtn, &QPushButton::clicked, this, &TConnMgrForm::PropertiesBtnClick);
    connect(m_smartConnectBtn, &QPushButton::clicked, this, &TConnMgrForm::SmartConnectBtnClick);
    connect(m_entryView, &TListView::selectionChanged, this, &TConnMgrForm::UpdateState);
    // Activating an entry follows the Connect button's state, so it cannot dial while a connection
    // is being made or is up.
    connect(m_entryView, &TListView::itemActivated, this, [this] {
        if (m_connectBtn->isEnabled())
            ConnectBtnClick();
    });
    resize(620, 420);
    UpdateState();
}

void TConnMgrForm::Start()
{
    if (!m_link.RasApi32Loaded())
        Log(tr("Dial-up networking is not available: no Root folder is set."));
    // Registered before the state is first read, so that a change in between is still reported.
    // FillEntries also needs the id set, as UpdateState does nothing without it.
    m_receiver = m_link.AddEntryReportWnd(
        [this](uint code, const QString &entry) { ConnectionReport(code, entry); });
    FillEntries();
    if (m_connected)
        Log(tr("Connected to %1").arg(m_current));
    else if (m_dialing)
        Log(tr("Dialing %1...").arg(m_current));
}

// Reads both lists anew and keeps the selection by name, as the items themselves are replaced. An
// entry that was renamed meanwhile loses its selection.
void TConnMgrForm::FillEntries()
{
    m_link.RefreshData();
    const QString selected = SelectedName();
    m_entryView->beginUpdate();
    m_entryView->clear();
    const int count = m_link.EntryCount();
    // Phonebook entries and groups are numbered from 1, unlike the items of the list views.
    for (int i = 1; i <= count; ++i) {
        const QString entry = m_link.Entries(i);
        if (entry.isEmpty())
            continue; // deleted by someone else meanwhile
        using Field = ISchedMgrLink::TEntryText;
        const auto field = [this, &entry](Field name) { return m_link.EntryText(entry, name); };
        const QString area = field(Field::AreaCode);
        const QString number = field(Field::LocalPhoneNumber);
        TListItem *item = m_entryView->addItem(field(Field::EntryName));
        // Area code "030" and number "1234" show as "(030)1234"; without an area code the number
        // stands alone. The state stays blank until UpdateState fills it below.
        item->setSubItems({area.isEmpty() ? number : u'(' + area + u')' + number,
                           field(Field::DeviceName), QString()});
        item->setSelected(item->caption() == selected);
    }
    m_entryView->endUpdate();

    m_smartConnectView->beginUpdate();
    m_smartConnectView->clear();
    const int groups = m_link.GroupCount();
    for (int g = 1; g <= groups; ++g) {
        const QString name = m_link.GroupNames(g);
        m_smartConnectView->addItem(QString::number(g))->setSubItems({name});
    }
    m_smartConnectView->endUpdate();
    // Comes last because it needs both lists: it marks the current entry and enables SmartConnect
    // only if there are groups.
    UpdateState();
}

// The empty text means that nothing is selected; callers then do nothing or disable their buttons.
QString TConnMgrForm::SelectedName() const
{
    const TListItem *item = m_entryView->selectedItem();
    return item ? item->caption() : QString();
}

QString TConnMgrForm::CurrentName()
{
    const QString entry = m_link.CurrentConnection();
    return entry.isEmpty() ? QString()
                           : m_link.EntryText(entry, ISchedMgrLink::TEntryText::EntryName);
}

// Reads the connection state and shows it: the entry's state column, the buttons, the status
// line and the connected time.
void TConnMgrForm::UpdateState()
{
    if (!m_receiver) {
        // Not started: nothing to act on yet.
        for (QPushButton *button : {m_connectBtn, m_hangUpBtn, m_propertiesBtn, m_smartConnectBtn})
            button->setEnabled(false);
        return;
    }
    // Kept before m_connected is overwritten, to notice the moment a connection comes up.
    const bool wasConnected = m_connected;
    m_dialing = m_link.Dialing();
    m_connected = m_link.Connected();
    if (m_dialing || m_connected) {
        const QString name = CurrentName();
        // The connection may have ended between the calls; the last known name is then kept rather
        // than blanked.
        if (!name.isEmpty())
            m_current = name;
    }
    // The elapsed time is asked for once per connection and turned into a start time, from which
    // the clock counts on without further calls. If 40 seconds have passed at 100000 ms, m_upSince
    // is 60000, and at 105000 ms the label shows 45 seconds.
    if (m_connected && !wasConnected) {
        const qint64 seconds = m_link.ConnectedTime();
        m_upSince = QDateTime::currentMSecsSinceEpoch() - seconds * 1000;
    }

    for (int i = 0; i < m_entryView->count(); ++i) {
        TListItem *item = m_entryView->item(i);
        const bool current = (m_dialing || m_connected) &&
                             item->caption().compare(m_current, Qt::CaseInsensitive) == 0;
        item->setSubItem(kStateColumn, !current      ? QString()
                                       : m_connected ? tr("Connected")
                                                     : tr("Dialing..."));
    }

    const bool busy = m_dialing || m_connected;
    const QString selected = SelectedName();
    m_connectBtn->setEnabled(!busy && !selected.isEmpty());
    m_hangUpBtn->setEnabled(busy);
    m_propertiesBtn->setEnabled(!selected.isEmpty());
    m_smartConnectBtn->setEnabled(!busy && m_smartConnectView->count() > 0);

    if (m_connected)
        m_stateLabel->setText(tr("Connected to %1").arg(m_current));
    else if (m_dialing)
        m_stateLabel->setText(tr("Connecting to %1...").arg(m_current));
    else
        m_stateLabel->setText(tr("Not connected"));
    if (m_connected)
        m_clock.start();
    else
        m_clock.stop();
    // Called directly so that the label is right at once, without waiting for the first tick, and
    // is cleared when the connection ends.
    ShowConnectedTime();
}

void TConnMgrForm::ShowConnectedTime()
{
    if (!m_connected) {
        m_timeLabel->clear();
        return;
    }
    // Setting the system clock back could make the difference negative; it is then shown as zero.
    const qint64 seconds =
        qMax<qint64>(0, (QDateTime::currentMSecsSinceEpoch() - m_upSince) / 1000);
    m_timeLabel->setText(tr("Connected for %1").arg(ElapsedText(seconds)));
}

void TConnMgrForm::ConnectionReport(uint code, const QString &entry)
{
    // UpdateState overwrites m_connected, yet the texts below depend on what was true before the
    // report.
    const bool wasConnected = m_connected;
    // A failure to read the state is handled inside Guarded, so the report itself is still logged.
    Guarded([this] { UpdateState(); });
    // The report names its entry: the state read now may have moved on already.
    const auto named = [&entry](const char *withName, const char *without) {
        return entry.isEmpty() ? tr(without) : tr(withName).arg(entry);
    };
    switch (code) {
    case ReportDialing:
        Log(named(QT_TR_NOOP("Dialing %1..."), QT_TR_NOOP("Dialing...")));
        break;
    case ReportConnected:
        Log(named(QT_TR_NOOP("Connected to %1"), QT_TR_NOOP("Connected")));
        break;
    case ReportEnded:
        // The same code ends a connection and a dialing attempt; only the earlier state tells them
        // apart.
        Log(wasConnected ? named(QT_TR_NOOP("Disconnected from %1"), QT_TR_NOOP("Disconnected"))
                         : named(QT_TR_NOOP("Stopped dialing %1"), QT_TR_NOOP("Stopped dialing")));
        break;
    case ReportFailed:
        // A failed hang-up leaves the connection up.
        Log(wasConnected && m_connected
                ? named(QT_TR_NOOP("Could not hang up %1"), QT_TR_NOOP("Could not hang up"))
                : named(QT_TR_NOOP("Could not connect to %1"), QT_TR_NOOP("Could not connect")));
        break;
    case ReportTimedOut:
        Log(named(QT_TR_NOOP("No answer from %1 in time"), QT_TR_NOOP("No answer in time")));
        break;
    case ReportGivenUp:
        Log(tr("SmartConnect gave up: none of its connections could be made"));
        break;
    default:
        Log(tr("Report %1").arg(code));
        break;
    }
}

void TConnMgrForm::ConnectBtnClick()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    Guarded([&] {
        // Connect takes no name: it dials the entry set here, so the order matters.
        m_link.SetEntryName(name);
        if (m_link.Connect() != 0)
            Log(tr("%1 could not be dialled").arg(name));
        // The reports say what may be done next.
        m_connectBtn->setEnabled(false);
    });
}

void TConnMgrForm::HangUpBtnClick()
{
    Guarded([this] {
        m_link.Hangup();
        // Reached only if the call did not throw, so after a failure the button can be used again.
        // The next report sets it from the state.
        m_hangUpBtn->setEnabled(false);
    });
}

void TConnMgrForm::PropertiesBtnClick()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    Guarded([&] {
        // The entry's dialog belongs to the Schedule Manager; the call answers when it closes.
        m_link.ModifyEntry(name);
        // The dialog may have changed the name, number or device, so the lists are read again
        // whatever ModifyEntry returned.
        FillEntries();
    });
}

void TConnMgrForm::SmartConnectBtnClick()
{
    Guarded([this] {
        if (m_link.SmartConnect() != 0)
            Log(tr("SmartConnect could not start"));
        m_smartConnectBtn->setEnabled(false);
    });
}

// Runs an action of the window and keeps its failures from reaching the event loop. EAbort ends
// the action silently; an Exception is logged first and then shown. Other exception types pass
// through.
void TConnMgrForm::Guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Log(e.Message());
        MessageBox(TMsgKind::Error, TMsgButtons::Ok, e.Message(), this);
    }
}

void TConnMgrForm::Log(const QString &text)
{
    m_logView->appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                               QStringLiteral("  ") + text);
}

// Skipping empty parts makes an empty log an empty list rather than one empty line. A message with
// line breaks gives several lines, of which only the first has a time.
QStringList TConnMgrForm::LogLines() const
{
    return m_logView->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}
