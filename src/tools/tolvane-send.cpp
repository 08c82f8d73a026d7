// tolvane-send: hands a request to the running front end as an instance message.
//   tolvane-send CODE [TEXT] [--number N]
// CODE is a command code (1-10, 20-27, 40-45, 60-63), TEXT the path or name it takes, N the
// number of codes 7 (the Options page) and 8 (detection of information, non-zero = yes).
// The text goes into this user's shared memory, which stays until the front end has answered the
// message: the front end copies the text before it answers. Senders take turns (the bus name
// org.brenlow.Tolvane.Send), since they all write the one memory object. Exits 0 when the message
// was taken, 1 when no front end runs or it did not take the message, 2 on bad arguments.

#include "TMainFormProxy.h"

#include "contracts/CommandCodes.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/SharedText.h"
#include "platform/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QTextStream>
#include <QThread>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr uint kInstanceMessage = 1637;
const QString kFrontend = QStringLiteral("org.brenlow.Tolvane.Frontend");
const QString kMainForm = QStringLiteral("/MainForm");
const char *const kUsage = QT_TRANSLATE_NOOP(
    "tolvane-send",
    "Usage: tolvane-send CODE [TEXT] [--number N]\n"
    "Hands command CODE (1-10, 20-27, 40-45, 60-63) with the path or name TEXT, or the number N\n"
    "(codes 7 and 8), to the running Tolvane. Exits 0 when it was taken, 1 when no Tolvane runs,\n"
    "2 on bad arguments.\n");
const QString kSenderTurn = QStringLiteral("org.brenlow.Tolvane.Send");
constexpr int kTurnWaitMs = 25000;

int Fail(int code, const QString &message)
{
    QTextStream(stderr) << "tolvane-send: " << message << Qt::endl;
    return code;
}

// Waits until this sender owns the turn name; the bus gives it to the queued senders in order
// and takes it back when a sender ends, also when it crashes.
bool TakeTurn(QDBusConnection &bus)
{
    const auto reply =
        bus.interface()->registerService(kSenderTurn, QDBusConnectionInterface::QueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return false;
    QDeadlineTimer deadline(kTurnWaitMs);
    while (bus.interface()->serviceOwner(kSenderTurn).value() != bus.baseService()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LoadTranslations();
    if (const auto answered = AnswerStandardOption(
            argc, argv, "tolvane-send",
            QCoreApplication::translate("tolvane-send", kUsage).toLocal8Bit().constData()))
        return *answered;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "tolvane-send", "Hands a request to the running Tolvane as an instance message."));
    parser.addPositionalArgument(
        QStringLiteral("CODE"),
        QCoreApplication::translate("tolvane-send", "command code (1-10, 20-27, 40-45, 60-63)"));
    parser.addPositionalArgument(
        QStringLiteral("TEXT"),
        QCoreApplication::translate("tolvane-send", "the path or name the command takes"),
        QStringLiteral("[TEXT]"));
    const QCommandLineOption numberOption(
        QStringLiteral("number"),
        QCoreApplication::translate("tolvane-send", "the number of codes 7 and 8"),
        QStringLiteral("N"), QStringLiteral("0"));
    parser.addOption(numberOption);
    // parse, not process: process ends the program with 1 on an unknown option, and the usage
    // promises 2 for bad arguments.
    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(kExitUsage, parser.errorText());

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty() || args.size() > 2)
        return Fail(kExitUsage,
                    QCoreApplication::translate("tolvane-send",
                                                "usage: tolvane-send CODE [TEXT] [--number N]"));
    bool ok = false;
    const uint code = args.at(0).toUInt(&ok);
    if (!ok || !IsCommandCode(code))
        return Fail(kExitUsage, QCoreApplication::translate(
                                    "tolvane-send",
                                    "not a command code: %1 (the codes are 1-10, 20-27, 40-45 and "
                                    "60-63)")
                                    .arg(args.at(0)));
    const int number = parser.value(numberOption).toInt(&ok);
    if (!ok)
        return Fail(kExitUsage, QCoreApplication::translate("tolvane-send", "not a number: %1")
                                    .arg(parser.value(numberOption)));
    const QString text = args.value(1);
    if (text.size() > kSharedTextMax)
        Fail(0, QCoreApplication::translate(
                    "tolvane-send", "the text has %1 characters; only the first %2 are sent")
                    .arg(text.size())
                    .arg(kSharedTextMax));

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Fail(kExitFailure, QCoreApplication::translate("tolvane-send", "no session bus: %1")
                                      .arg(bus.lastError().message()));
    if (!bus.interface()->isServiceRegistered(kFrontend).value())
        return Fail(kExitFailure,
                    QCoreApplication::translate("tolvane-send", "Tolvane is not running"));

    if (!TakeTurn(bus))
        return Fail(kExitFailure,
                    QCoreApplication::translate("tolvane-send", "another sender did not finish"));
    try {
        const TSharedText shared(text);
        TMainFormProxy mainForm(kFrontend, kMainForm, bus);
        QDBusPendingReply<> reply = mainForm.PostMessage(kInstanceMessage, code, number);
        reply.waitForFinished();
        if (reply.isError())
            return Fail(kExitFailure, QCoreApplication::translate(
                                          "tolvane-send", "Tolvane did not take the message: %1")
                                          .arg(reply.error().message()));
    } catch (const Exception &e) {
        return Fail(kExitFailure, e.Message());
    }
    return 0;
}
