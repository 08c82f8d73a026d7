/*
 * Starts a keyring daemon with folders of its own, unlocks it and waits until it owns the Secret
 * Service name on the session bus. The constructor does all of this and reports through two
 * members instead of failing, so a test asks Running() before using the rest. Lock() then speaks
 * to the daemon over the bus, while Secrets() reads the stored items through a separate
 * command-line tool. The destructor ends the daemon while its temporary folder still exists.
 */
#include "SecretServiceRun.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>

namespace testsupport {

namespace {
const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kLogin = QStringLiteral("/org/freedesktop/secrets/collection/login");
} // namespace

TSecretServiceRun::TSecretServiceRun()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (program.isEmpty() || !bus.isConnected()) {
        m_why = QStringLiteral("gnome-keyring-daemon or the session bus is missing");
        // Each early return leaves m_running false and m_why filled in; the destructor copes with
        // a daemon that never started.
        return;
    }
    for (const char *sub : {"home", "data", "runtime"})
        QDir().mkpath(m_dir.filePath(QLatin1String(sub)));
    // The runtime folder has to be accessible to its owner alone, as the XDG rules demand.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Only the daemon gets these folders; the environment of the test process is not changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       m_dir.filePath(QStringLiteral("runtime")));
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    // The watcher exists before the daemon starts, so a registration cannot slip by between the
    // check and the wait further down.
    QDBusServiceWatcher watcher(kService, bus, QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
    // In the foreground the daemon stays the very process that m_daemon holds, so the destructor
    // can stop it. With --unlock it reads the keyring password from its standard input.
    m_daemon.start(program, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                             QStringLiteral("--components=secrets")});
    if (!m_daemon.waitForStarted(10000)) {
        m_why = QStringLiteral("gnome-keyring-daemon did not start: ") + m_daemon.errorString();
        return;
    }
    m_daemon.write("keyring password of the test");
    // The end of input completes the password; without it the daemon would go on reading.
    m_daemon.closeWriteChannel();
    // The direct check covers a name taken before the wait begins, the signal one taken during it.
    m_running = bus.interface()->isServiceRegistered(kService) || registered.wait(15000);
    if (!m_running)
        m_why = QStringLiteral("gnome-keyring-daemon did not take the bus name");
}

TSecretServiceRun::~TSecretServiceRun()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        // After a kill this collects the ended process; after a normal end it returns at once.
        m_daemon.waitForFinished(5000);
    }
}

// True means that the service answered without an error; the contents of the reply are not
// examined.
bool TSecretServiceRun::Lock()
{
    QDBusInterface service(kService, QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"));
    // The list must hold object paths, because a list of plain strings has another D-Bus type and
    // would not fit the method.
    const QDBusMessage reply =
        service.call(QStringLiteral("Lock"),
                     QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kLogin)}));
    return reply.type() == QDBusMessage::ReplyMessage;
}

// The search asks for locked items to be unlocked, so calling this after Lock() may open the
// keyring again. The list is empty both when nothing is stored and when the tool could not run.
QStringList TSecretServiceRun::Secrets() const
{
    // secret-tool, libsecret's own command, reads every item of the schema.
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--unlock"),
                QStringLiteral("xdg:schema"), QStringLiteral("org.brenlow.Tolvane.Password")});
    tool.waitForFinished(15000);
    QStringList lines;
    // Both output channels are searched, and only the label and secret lines are kept, with their
    // prefixes: an item labelled Home gives "label = Home".
    const QString out =
        QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("label = ")) ||
            line.startsWith(QLatin1String("secret = ")))
            lines.append(line);
    }
    return lines;
}

} // namespace testsupport
