/*
 * Runs the scheduler program as a child process and talks to it over the session bus. Start() must
 * have returned true before the interfaces or Listings() are of use, since they address the
 * program by the bus name it takes. The destructor stops the process and then waits for that name
 * to disappear, which keeps consecutive runs apart. ReportLog is the receiving side: it subscribes
 * to a signal of the phonebook object and gathers the codes.
 */
#include "SchedMgrRun.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QTest>

namespace testsupport {

namespace {
const QString kService = QStringLiteral("org.brenlow.Tolvane.SchedMgr");
}

QString SchedMgrRun::Program()
{
    return qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/bin/SchedMgr");
}

// Asks politely first and kills only after 10 seconds, so the program normally gets to shut down
// by itself.
SchedMgrRun::~SchedMgrRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // The next test's program must be able to take the name again.
    QDeadlineTimer deadline(10000);
    // Start() asks only whether the name is owned, not by whom; a name still held from this run
    // would let the next Start() return too early.
    while (QDBusConnection::sessionBus().interface()->isServiceRegistered(kService) &&
           !deadline.hasExpired())
        QTest::qWait(20);
}

bool SchedMgrRun::Start()
{
    // The program's error output appears among the test's own; its standard output stays readable
    // through Process().
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(Program(), {QStringLiteral("-hide")});
    if (!m_process.waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(20000);
    while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService)) {
        // A program that has already ended will not take the name, so this gives up at once
        // instead of using up the 20 seconds.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // Waits with the event loop running, which also lets the process state checked above be
        // updated.
        QTest::qWait(20);
    }
    return true;
}

std::unique_ptr<QDBusInterface> SchedMgrRun::SchedMgr() const
{
    return std::make_unique<QDBusInterface>(kService, QStringLiteral("/SchedMgr"),
                                            QStringLiteral("org.brenlow.Tolvane.SchedMgr"));
}

std::unique_ptr<QDBusInterface> SchedMgrRun::Phonebook() const
{
    return std::make_unique<QDBusInterface>(kService, QStringLiteral("/Phonebook"),
                                            QStringLiteral("org.brenlow.Tolvane.Phonebook"));
}

std::unique_ptr<QDBusInterface> SchedMgrRun::Entry(const QString &path) const
{
    return std::make_unique<QDBusInterface>(kService, path,
                                            QStringLiteral("org.brenlow.Tolvane.PhonebookEntry"));
}

// An error reply and a reply without arguments both give an empty listing, so an empty result
// alone does not prove that there are no schedules.
TSchedListings SchedMgrRun::Listings() const
{
    const QDBusMessage reply = SchedMgr()->call(QStringLiteral("ListSchedules"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    return qdbus_cast<TSchedListings>(reply.arguments().value(0));
}

bool ReportLog::Listen(QDBusInterface &phonebook)
{
    // Subscribes before registering, so that a report sent right after the registration is not
    // missed.
    const bool connected = QDBusConnection::sessionBus().connect(
        kService, QStringLiteral("/Phonebook"), QStringLiteral("org.brenlow.Tolvane.Phonebook"),
        QStringLiteral("ConnectionReport"), this, SLOT(Report(uint)));
    // The suffix makes the argument an unsigned D-Bus integer; a plain 1 would travel as a signed
    // one, which is a different type on the bus.
    const QDBusMessage reply = phonebook.call(QStringLiteral("AddMessageWnd"), 1u);
    return connected && reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace testsupport
