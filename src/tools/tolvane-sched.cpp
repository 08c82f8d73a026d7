// tolvane-sched: looks into a schedule file from the command line, and into the running
// Schedule Manager.
//   tolvane-sched next FILE [--after "yyyy-mm-dd hh:nn:ss"] [--count N]
//   tolvane-sched show FILE
//   tolvane-sched list            the schedules, their next and last runs and their status
//   tolvane-sched run FILE        the running Schedule Manager runs the schedule now
//   tolvane-sched stop FILE       it stops the run of the schedule that goes now
// Messages and the usage come in the user's language; what next, show and list print on standard
// output stays as it is, for the scripts that read it.

#include "TSchedMgrProxy.h"
#include "bus/BusAnswer.h"
#include "bus/SchedListing.h"
#include "platform/Exceptions.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"

#include "platform/CommandLine.h"
#include "platform/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// The exit code of a request that was understood but could not be carried out, such as a file that
// does not load.
constexpr int kExitFailure = 1;
// The exit code of a command line that does not fit any of the four commands.
constexpr int kExitUsage = 2;

// One buffered stream serves all normal output, so text stays in memory until it is flushed; both
// success paths flush it before they return 0.
QTextStream &Out()
{
    static QTextStream out(stdout);
    return out;
}

// Returns the failure code so that a caller can report and leave in one statement. The usage
// errors in main drop that result and return kExitUsage instead.
int Fail(const QString &message)
{
    QTextStream(stderr) << "tolvane-sched: " << message << Qt::endl;
    return kExitFailure;
}

// The fixed form only; the lenient reading of stored start times would take "tomorrow" as a date.
bool ReadStamp(const QString &text, TDateTime &t)
{
    // Static, so the pattern is built once, on the first call.
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (!form.match(text).hasMatch())
        return false;
    // The pattern checks digits and separators only: "2024-13-45 99:99:99" passes it. A conversion
    // that throws EConvertError therefore also ends in false, and the caller must not use t then.
    try {
        t = StampToDateTime(text);
    } catch (const EConvertError &) {
        return false;
    }
    return true;
}

void LoadOrThrow(TSchedule &schedule, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw EInOutError(QCoreApplication::translate("tolvane-sched", "no such file"));
    if (!info.isFile() || !info.isReadable())
        throw EInOutError(QCoreApplication::translate("tolvane-sched", "not a readable file"));
    schedule.LoadFromFile(path);
    if (!schedule.HasScheduleKeys())
        throw EInOutError(QCoreApplication::translate("tolvane-sched",
                                                      "not a schedule (no VERSION or TYPE line)"));
}

// The hits as the details preview lists them: each answer is fed back in until none is left.
void PrintNext(const TSchedule &schedule, TDateTime after, qint64 count)
{
    // A result of 0 means that no further hit exists and ends the list early. With count 2 the
    // loop prints the first hit, feeds it back for the second, prints that and stops as count
    // reaches 0.
    for (TDateTime t = schedule.NextOccurrence(after); t != 0 && count > 0;
         t = schedule.NextOccurrence(t), --count)
        Out() << StampText(t) << '\n';
}

QString TypeCaption(qint32 type)
{
    static const char *const captions[] = {"One time", "Specific times", "Repetition interval",
                                           "At startup time", "According to connection"};
    // The number comes from the loaded schedule, so it is checked before it indexes the table: 2
    // gives "Repetition interval", 5 or -1 gives "unknown". The limit 4 is the last index and has
    // to grow with the table.
    return type >= 0 && type <= 4 ? QString::fromLatin1(captions[type]) : QStringLiteral("unknown");
}

QString UnitCaption(qint32 unit)
{
    static const char *const captions[] = {"week(s)", "day(s)", "hour(s)", "minute(s)",
                                           "second(s)"};
    // The same range check as for the types; unit 2 gives "hour(s)", and a unit outside 0 to 4
    // still prints.
    return unit >= 0 && unit <= 4 ? QString::fromLatin1(captions[unit]) : QStringLiteral("unknown");
}

// The connection as show has always printed it, whatever the user's language.
QString ConnectionField(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("Default connection(s)");
    if (value == QLatin1String("<None>"))
        return QStringLiteral("No connection required");
    return value;
}

void PrintFields(const TSchedule &schedule)
{
    const auto yn = [](bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); };
    const auto line = [](const char *label, const QString &value) {
        Out() << label << ": " << value << '\n';
    };
    line("File", schedule.FileName());
    line("Version", schedule.Version());
    line("Agents", schedule.Agents());
    line("Type", QStringLiteral("%1 (%2)")
                     .arg(schedule.ScheduleType())
                     .arg(TypeCaption(schedule.ScheduleType())));
    line("Start time",
         schedule.StartTime() == -1 ? QStringLiteral("none") : StampText(schedule.StartTime()));
    line("Moments", schedule.Moments());
    line(
        "Interval",
        QStringLiteral("%1 %2").arg(schedule.Interval()).arg(UnitCaption(schedule.IntervalUnit())));
    line("Day extended", yn(schedule.DayExtended()));
    line("Days", schedule.Days());
    line("Months", schedule.Months());
    // Continuation lines of a description are indented so they cannot pass for fields.
    QString description = schedule.TaskDescription();
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line("Task description", description.replace(QLatin1Char('\n'), QStringLiteral("\n  ")));
    line("Max duration", QString::number(schedule.MaxDuration()));
    line("Connection", ConnectionField(schedule.Connection()));
    line("Recycle when done", yn(schedule.RecycleWhenDone()));
    line("Retries", QStringLiteral("%1, the first after %2 s")
                        .arg(schedule.Retries())
                        .arg(schedule.RetryDelay()));
    line("Random delay", QStringLiteral("up to %1 s").arg(schedule.RandomDelay()));
}

const QString kService = QStringLiteral("org.brenlow.Tolvane.SchedMgr");

// The running Schedule Manager's application object, or an exception naming what went wrong.
std::unique_ptr<TSchedMgrProxy> SchedMgr()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw EInOutError(QCoreApplication::translate("tolvane-sched", "no session bus"));
    if (!bus.interface()->isServiceRegistered(kService))
        throw EInOutError(
            QCoreApplication::translate("tolvane-sched", "the Schedule Manager is not running"));
    auto schedMgr = std::make_unique<TSchedMgrProxy>(kService, QStringLiteral("/SchedMgr"), bus);
    schedMgr->setTimeout(30000);
    return schedMgr;
}

// The table of systemctl list-timers: one row per schedule, the columns as wide as they need.
void PrintList(const TSchedListings &listings)
{
    // The captions are row 0 of the table, so they take part in the width calculation and are
    // printed by the same loop as the schedules.
    QList<QStringList> rows{{QStringLiteral("NEXT"), QStringLiteral("LAST"),
                             QStringLiteral("RESULT"), QStringLiteral("STATUS"),
                             QStringLiteral("SCHEDULE")}};
    const auto orDash = [](const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; };
    for (const TSchedListing &row : listings)
        rows.append({orDash(row.NextRun), orDash(row.LastRun), orDash(row.LastResult), row.Status,
                     row.Path});
    // Sized from the caption row. Each row must have the same five cells, since the loops index
    // widths by the cell's position.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = qMax(widths[c], row.at(c).size());
    for (const QStringList &row : rows) {
        QString line;
        // Two spaces separate the columns: if "RESULT" is the widest cell of its column, the
        // column takes 6 + 2 = 8 characters. The last cell gets no padding, so lines do not end in
        // blanks.
        for (qsizetype c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row.at(c).leftJustified(widths[c] + 2) : row.at(c);
        Out() << line << '\n';
    }
    // The caption row is taken off the count; an empty list prints the captions and "0
    // schedule(s)".
    Out() << rows.size() - 1 << " schedule(s)\n";
}

int ListOrRun(const QStringList &args)
{
    try {
        if (args.at(0) == QLatin1String("list")) {
            RegisterSchedListing();
            PrintList(BusAnswer(SchedMgr()->ListSchedules()));
        } else {
            const QFileInfo file(args.at(1));
            if (!file.isFile())
                throw EInOutError(QCoreApplication::translate("tolvane-sched", "%1: no such file")
                                      .arg(args.at(1)));
            if (args.at(0) == QLatin1String("stop"))
                BusAnswer(SchedMgr()->StopSched(file.absoluteFilePath()));
            else
                BusAnswer(SchedMgr()->RunSched(file.absoluteFilePath()));
        }
    } catch (const Exception &e) {
        return Fail(e.Message());
    }
    Out().flush();
    return 0;
}

} // namespace

namespace {
const char *const kUsage = QT_TRANSLATE_NOOP(
    "tolvane-sched",
    "Usage: tolvane-sched show FILE\n"
    "       tolvane-sched next FILE [--after \"yyyy-mm-dd hh:nn:ss\"] [--count N]\n"
    "       tolvane-sched list\n"
    "       tolvane-sched run FILE\n"
    "       tolvane-sched stop FILE\n"
    "Shows a schedule file and its coming hits (--after: from this time, default now;\n"
    "--count: at most N hits, default 15); lists the schedules of the running Schedule\n"
    "Manager with their next and last runs; asks it to run a schedule now, or to stop the\n"
    "run of a schedule that goes.\n");
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolvane-sched"));
    LoadTranslations();
    if (const auto answered = AnswerStandardOption(
            argc, argv, "tolvane-sched",
            QCoreApplication::translate("tolvane-sched", kUsage).toLocal8Bit().constData()))
        return *answered;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("tolvane-sched", "Shows a schedule file and its coming hits."));
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QCoreApplication::translate("tolvane-sched", "next, show, list, run or stop"));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("tolvane-sched", "the .ags file"));
    const QCommandLineOption afterOption(
        QStringLiteral("after"),
        QCoreApplication::translate("tolvane-sched",
                                    "List the hits after this time (default: now)."),
        QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    const QCommandLineOption countOption(
        QStringLiteral("count"),
        QCoreApplication::translate("tolvane-sched", "List at most N hits (default: 15)."),
        QStringLiteral("N"), QStringLiteral("15"));
    parser.addOption(afterOption);
    parser.addOption(countOption);
    if (!parser.parse(app.arguments())) {
        Fail(parser.errorText());
        return kExitUsage;
    }

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    if ((command == QLatin1String("list") && args.size() == 1) ||
        ((command == QLatin1String("run") || command == QLatin1String("stop")) && args.size() == 2))
        return ListOrRun(args);
    if (args.size() != 2 ||
        (command != QLatin1String("next") && command != QLatin1String("show"))) {
        Fail(QCoreApplication::translate(
            "tolvane-sched", "usage: tolvane-sched next FILE [--after \"yyyy-mm-dd hh:nn:ss\"] "
                             "[--count N] | show FILE | list | run FILE | stop FILE"));
        return kExitUsage;
    }
    if (command == QLatin1String("show") &&
        (parser.isSet(afterOption) || parser.isSet(countOption))) {
        Fail(QCoreApplication::translate("tolvane-sched", "show takes no --after or --count"));
        return kExitUsage;
    }

    TDateTime after = Now();
    if (parser.isSet(afterOption) && !ReadStamp(parser.value(afterOption), after)) {
        Fail(QCoreApplication::translate("tolvane-sched",
                                         "bad time \"%1\": expected a real date and time as "
                                         "yyyy-mm-dd hh:nn:ss")
                 .arg(parser.value(afterOption)));
        return kExitUsage;
    }
    bool countOk = false;
    const qint64 count = parser.value(countOption).toLongLong(&countOk);
    if (!countOk || count < 1) {
        Fail(QCoreApplication::translate("tolvane-sched",
                                         "bad count \"%1\": expected a whole number of 1 or more")
                 .arg(parser.value(countOption)));
        return kExitUsage;
    }

    TSchedule schedule;
    try {
        LoadOrThrow(schedule, args.at(1));
    } catch (const Exception &e) {
        return Fail(QStringLiteral("%1: %2").arg(args.at(1), e.Message()));
    }
    if (command == QLatin1String("show")) {
        PrintFields(schedule);
    } else {
        PrintNext(schedule, after, count);
        // The list stays a list of times; the note goes where a reader of the times looks not.
        if (schedule.RandomDelay() > 0)
            Fail(QCoreApplication::translate(
                "tolvane-sched",
                "the times are without the random delay; each run starts "
                "up to %Ln second(s) later",
                nullptr, int(schedule.RandomDelay())));
    }
    Out().flush();
    return 0;
}
