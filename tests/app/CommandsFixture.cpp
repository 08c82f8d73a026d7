/*
 * Gives the command tests their surroundings: small scripts and mission files on disk, work queued
 * for the event loop, and a hold on the database viewer through the session bus.
 * SetUpViewerActivation has to run before anything makes the bus start the viewer, because the
 * environment reaches only processes started afterwards. ViewerRunning asks the bus who owns the
 * name, and StopViewer ends that owner and polls ViewerRunning until the name is free.
 */
#include "CommandsFixture.h"

#include "TestEnv.h"

#include "bus/DbViewerLink.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QTest>

#include <csignal>

namespace commandsfixture {

QString WriteAgent(const testsupport::TestEnv &env, const QString &relative, const QString &log)
{
    // The line is written in one piece, so that agents run at the same time never mix lines.
    return env.writeScript(relative, QStringLiteral("line=\"$#\"; for a in \"$@\"; do "
                                                    "line=\"$line|$a\"; done; "
                                                    "printf '%s\\n' \"$line\" >> '%1'\n")
                                         .arg(log)
                                         .toUtf8());
}

QString WriteMission(const testsupport::TestEnv &env, const QString &relative, const QString &agent)
{
    return env.writeFile(relative,
                         QStringLiteral("[MissionInfo]\r\nAgent=%1\r\n").arg(agent).toUtf8());
}

void Post(std::function<void()> action)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action),
                              Qt::QueuedConnection);
}

bool SetUpViewerActivation()
{
    QDBusMessage setEnv = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    // The map must be known to the D-Bus type system before it can be sent as a call argument.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    setEnv << QVariant::fromValue(
        QMap<QString, QString>{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
    return QDBusConnection::sessionBus().call(setEnv).type() == QDBusMessage::ReplyMessage;
}

bool ViewerRunning()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        TDbViewerLink::ServiceName);
}

bool StopViewer()
{
    const auto pid =
        QDBusConnection::sessionBus().interface()->servicePid(TDbViewerLink::ServiceName);
    // No valid process id means that nobody owns the name, which counts as stopped.
    if (!pid.isValid())
        return true;
    ::kill(pid_t(pid.value()), SIGTERM);
    // SIGTERM only asks the process to end, so the name is polled for up to ten seconds.
    QDeadlineTimer deadline(10000);
    while (ViewerRunning() && !deadline.hasExpired())
        QTest::qWait(20);
    return !ViewerRunning();
}

} // namespace commandsfixture
