/*
 * Checks how TSchedule reads, writes and edits a schedule file, and the free functions for
 * connection texts, suspended names and whole minutes. The file is a list of KEY=value lines read
 * in a fixed order, so many load rows show which fields survive when a key is early, malformed or
 * missing. Load tests turn the record into text with Fields and compare it with the defaults plus
 * the row's changes from DefaultsWith; save tests compare the bytes from ReadAll. The remaining
 * tests work on a document in memory, where list entries, days and months are counted from 1.
 */
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Exceptions.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every field of the record as NAME=value, so one comparison shows any field that differs.
QStringList Fields(const TScheduleRec &rec)
{
    // Booleans are shown as the file writes them, so rows can be worded like lines of a file.
    const auto yn = [](bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); };
    return {
        QStringLiteral("VERSION=") + rec.Version,
        QStringLiteral("AGENTS=") + rec.Agents,
        QStringLiteral("TYPE=%1").arg(rec.ScheduleType),
        QStringLiteral("STARTTIME=") +
            (rec.StartTime == -1 ? QStringLiteral("-1") : StampText(rec.StartTime)),
        QStringLiteral("MOMENTS=") + rec.Moments,
        QStringLiteral("INTERVAL=%1").arg(rec.Interval),
        QStringLiteral("INTERVALUNIT=%1").arg(rec.IntervalUnit),
        QStringLiteral("DAYS=") + rec.Days,
        QStringLiteral("MONTHS=") + rec.Months,
        QStringLiteral("DAYEXTENDED=") + yn(rec.DayExtended),
        QStringLiteral("TASKDESCRIPTION=") + rec.TaskDescription,
        QStringLiteral("MAXDURATION=%1").arg(rec.MaxDuration),
        QStringLiteral("CONNECTION=") + rec.Connection,
        QStringLiteral("RECYCLEWHENDONE=") + yn(rec.RecycleWhenDone),
        QStringLiteral("RETRIES=%1").arg(rec.Retries),
        QStringLiteral("RETRYDELAY=%1").arg(rec.RetryDelay),
        QStringLiteral("RANDOMDELAY=%1").arg(rec.RandomDelay),
    };
}

// The defaults with the named fields replaced.
QStringList DefaultsWith(const QStringList &changes)
{
    // Starting from a default record keeps the rows short, and a field that a row does not name
    // must then still have its default.
    QStringList fields = Fields(TScheduleRec());
    for (const QString &change : changes) {
        // The equals sign belongs to the key: without it INTERVAL=31 would also replace the
        // INTERVALUNIT entry. Cutting at the first sign leaves any later one in the value.
        const QString key = change.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        bool replaced = false;
        for (QString &field : fields) {
            if (field.startsWith(key)) {
                field = change;
                replaced = true;
            }
        }
        // A misspelt name would otherwise change nothing and quietly weaken the row, so the whole
        // test program is ended instead.
        if (!replaced)
            qFatal("unknown field in test table: %s", qPrintable(change));
    }
    return fields;
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with text that is not empty.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Serves both as the bytes a save must produce and as input for loading, so a change here reaches
// the save, load and retry tests. The retry and delay keys are missing because they have their
// defaults.
const QByteArray kTypeOneExample = "VERSION=0.80\r\n"
                                   "AGENTS=/data/Missions/Morning news.agm;/data/Missions/Stock "
                                   "quotes.agm\r\n"
                                   "TYPE=1\r\n"
                                   "STARTTIME=2026-12-21 14:05:00\r\n"
                                   "MOMENTS=08:00:00;18:30:00\r\n"
                                   "DAYEXTENDED=N\r\n"
                                   "DAYS=0111110\r\n"
                                   "MONTHS=111111111111\r\n"
                                   "TASKDESCRIPTION=Weekday news\r\n"
                                   "MAXDURATION=0\r\n"
                                   "CONNECTION=\r\n"
                                   "RECYCLEWHENDONE=Y\r\n";

} // namespace

// The slots share no document or folder, just the constants above, so each can run alone and in
// any order.
class ScheduleDocumentTest final : public QObject
{
    Q_OBJECT

private slots:
    // With type 0 there are no lines for moments, interval, days or months, and the retry and
    // delay keys are left out at their defaults. The full text also pins down the order of the
    // keys and the default start time.
    void newDocumentWritesEightLines()
    {
        testsupport::TestEnv env;
        TSchedule doc;
        doc.SetFileName(env.path() + QStringLiteral("/New.ags"));
        doc.SaveToFile();
        QCOMPARE(ReadAll(doc.FileName()), QByteArray("VERSION=0.80\r\n"
                                                     "AGENTS=\r\n"
                                                     "TYPE=0\r\n"
                                                     "STARTTIME=1980-01-01 00:00:00\r\n"
                                                     "TASKDESCRIPTION=\r\n"
                                                     "MAXDURATION=0\r\n"
                                                     "CONNECTION=\r\n"
                                                     "RECYCLEWHENDONE=Y\r\n"));
    }

    // Each type writes its own lines; reading the file back gives the same record.
    void saveWritesTheLinesOfItsType_data()
    {
        // The document under test is filled the same way for each row, so the type alone decides
        // which lines appear.
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("specific times") << 1 << kTypeOneExample;
        // INTERVAL and INTERVALUNIT take the place of MOMENTS, though the document holds moments
        // too; the unit iuMinutes is written as 3.
        QTest::newRow("interval") << 2
                                  << QByteArray("VERSION=0.80\r\n"
                                                "AGENTS=/data/Missions/Morning news.agm;/data/"
                                                "Missions/Stock quotes.agm\r\n"
                                                "TYPE=2\r\n"
                                                "STARTTIME=2026-12-21 14:05:00\r\n"
                                                "INTERVAL=90\r\n"
                                                "INTERVALUNIT=3\r\n"
                                                "DAYEXTENDED=N\r\n"
                                                "DAYS=0111110\r\n"
                                                "MONTHS=111111111111\r\n"
                                                "TASKDESCRIPTION=Weekday news\r\n"
                                                "MAXDURATION=0\r\n"
                                                "CONNECTION=\r\n"
                                                "RECYCLEWHENDONE=Y\r\n");
        // Moments, interval, days and months are all set in the document but have no meaning for
        // this type, so none of them is written.
        QTest::newRow("at startup") << 3
                                    << QByteArray("VERSION=0.80\r\n"
                                                  "AGENTS=/data/Missions/Morning news.agm;/data/"
                                                  "Missions/Stock quotes.agm\r\n"
                                                  "TYPE=3\r\n"
                                                  "STARTTIME=2026-12-21 14:05:00\r\n"
                                                  "TASKDESCRIPTION=Weekday news\r\n"
                                                  "MAXDURATION=0\r\n"
                                                  "CONNECTION=\r\n"
                                                  "RECYCLEWHENDONE=Y\r\n");
    }

    void saveWritesTheLinesOfItsType()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, expected);
        testsupport::TestEnv env;
        TSchedule doc;
        doc.SetFileName(env.path() + QStringLiteral("/Weekday.ags"));
        doc.AddAgent(QStringLiteral("/data/Missions/Morning news.agm"));
        doc.AddAgent(QStringLiteral("/data/Missions/Stock quotes.agm"));
        doc.SetScheduleType(type);
        // A TDateTime counts days, with the time of day as the fraction, so a date and a time are
        // joined by adding them: 14:05 is 845 of 1440 minutes, about 0.587.
        doc.SetStartTime(EncodeDate(2026, 12, 21) + EncodeTime(14, 5, 0));
        doc.AddMoment(EncodeTime(8, 0, 0));
        // Only the time of day may reach the list: the date 2001-01-01 is dropped and 18:30:00 is
        // stored.
        doc.AddMoment(EncodeDate(2001, 1, 1) + EncodeTime(18, 30, 0));
        doc.SetInterval(90);
        doc.SetIntervalUnit(iuMinutes);
        doc.SetDays(QStringLiteral("0111110"));
        doc.SetMonths(QStringLiteral("111111111111"));
        doc.SetTaskDescription(QStringLiteral("Weekday news"));
        doc.SaveToFile();
        QCOMPARE(ReadAll(doc.FileName()), expected);

        // Read back and written again, the file is the same (a type 3 file is not read whole).
        if (type != 3) {
            TSchedule back;
            back.LoadFromFile(doc.FileName());
            // A second name makes sure the bytes compared come from the second save and are not
            // those of the file just read.
            back.SetFileName(env.path() + QStringLiteral("/Again.ags"));
            back.SaveToFile();
            QCOMPARE(ReadAll(back.FileName()), expected);
        }
    }

    // The rows rest on one rule: the reader waits for one key at a time and passes over lines that
    // are not it. What was read before reading ends stays in the record, and later fields keep
    // their defaults.
    void load_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("expected"); // fields that differ from the defaults

        // VERSION, DAYEXTENDED, MAXDURATION, CONNECTION and RECYCLEWHENDONE are in the file too,
        // but with their default values, so they need no entry.
        const QStringList typeOne = {
            QStringLiteral("AGENTS=/data/Missions/Morning news.agm;/data/Missions/Stock "
                           "quotes.agm"),
            QStringLiteral("TYPE=1"),
            QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
            QStringLiteral("MOMENTS=08:00:00;18:30:00"),
            QStringLiteral("DAYS=0111110"),
            QStringLiteral("MONTHS=111111111111"),
            QStringLiteral("TASKDESCRIPTION=Weekday news")};
        QTest::newRow("written example") << kTypeOneExample << typeOne;
        // The line ends must be replaced first: the next replacement looks for TYPE=1 followed by
        // a bare LF and would find nothing in the CR LF text, leaving the stray line out of the
        // test.
        QTest::newRow("LF line ends, stray lines")
            << QByteArray(kTypeOneExample)
                   .replace("\r\n", "\n")
                   .replace("TYPE=1\n", "no equals sign\nTYPE=1\n")
                   .prepend("UNKNOWN=1\n")
            << typeOne;
        // Keys match in any case, and blanks around key and value are dropped, while the inside of
        // a value keeps its blanks and case. The words y and no are accepted for Y and N.
        QTest::newRow("lower case and padded keys")
            << QByteArray("  version = 0.90 \r\n agents=A;b\r\n\ttype = 1\r\nStartTime= "
                          "2026-12-21 14:05:00\r\nmoments = 08:00:00 \r\nDayExtended=y\r\n"
                          "days=0111110\r\nmonths=000000000001\r\nTaskDescription=  Mixed Case  "
                          "\r\nmaxduration=60\r\nconnection=Office\r\nrecyclewhendone=no\r\n")
            << QStringList{QStringLiteral("VERSION=0.90"),
                           QStringLiteral("AGENTS=A;b"),
                           QStringLiteral("TYPE=1"),
                           QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("MOMENTS=08:00:00"),
                           QStringLiteral("DAYEXTENDED=Y"),
                           QStringLiteral("DAYS=0111110"),
                           QStringLiteral("MONTHS=000000000001"),
                           QStringLiteral("TASKDESCRIPTION=Mixed Case"),
                           QStringLiteral("MAXDURATION=60"),
                           QStringLiteral("CONNECTION=Office"),
                           QStringLiteral("RECYCLEWHENDONE=N")};
        // The scan then waits for the description, so the keys after its turn are lost too.
        QTest::newRow("key before its turn is lost")
            << QByteArray("VERSION=0.80\r\nTASKDESCRIPTION=early\r\nAGENTS=a\r\nTYPE=0\r\n"
                          "STARTTIME=2026-01-02 03:04:05\r\nMAXDURATION=5\r\nCONNECTION=c\r\n")
            << QStringList{QStringLiteral("AGENTS=a"),
                           QStringLiteral("STARTTIME=2026-01-02 03:04:05")};
        // After the first VERSION the reader waits for another key, so the second is passed over
        // like any stray line.
        QTest::newRow("repeated key keeps the first")
            << QByteArray("VERSION=1\r\nVERSION=2\r\nAGENTS=a\r\n")
            << QStringList{QStringLiteral("VERSION=1"), QStringLiteral("AGENTS=a")};
        // Startup and connection schedules keep their advanced keys; an unknown type stops.
        for (const char *type : {"3", "4"}) {
            // These types have no timing keys of their own, so the description is expected
            // straight after STARTTIME. The type is put into both the contents and the expected
            // field.
            QTest::newRow(qPrintable(QStringLiteral("type %1 reads the advanced keys").arg(type)))
                << QByteArray("VERSION=0.80\r\nAGENTS=a\r\nTYPE=") + type +
                       "\r\nSTARTTIME=2026-12-21 14:05:00\r\nTASKDESCRIPTION=x\r\n"
                       "MAXDURATION=60\r\nCONNECTION=<None>\r\nRECYCLEWHENDONE=N\r\n"
                << QStringList{QStringLiteral("AGENTS=a"),
                               QStringLiteral("TYPE=") + type,
                               QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                               QStringLiteral("TASKDESCRIPTION=x"),
                               QStringLiteral("MAXDURATION=60"),
                               QStringLiteral("CONNECTION=<None>"),
                               QStringLiteral("RECYCLEWHENDONE=N")};
        }
        // The start time is read before the type matters, so it is kept, while the description and
        // the duration are not reached.
        QTest::newRow("type 5 stops after STARTTIME")
            << QByteArray("VERSION=0.80\r\nAGENTS=a\r\nTYPE=5\r\nSTARTTIME=2026-12-21 14:05:00\r\n"
                          "TASKDESCRIPTION=x\r\nMAXDURATION=60\r\n")
            << QStringList{QStringLiteral("AGENTS=a"), QStringLiteral("TYPE=5"),
                           QStringLiteral("STARTTIME=2026-12-21 14:05:00")};
        // Reading ends at the TYPE line itself, so the start time keeps its default as well.
        QTest::newRow("empty TYPE stops")
            << QByteArray("VERSION=0.80\r\nAGENTS=a\r\nTYPE=\r\nSTARTTIME=2026-12-21 "
                          "14:05:00\r\nTASKDESCRIPTION=x\r\n")
            << QStringList{QStringLiteral("AGENTS=a")};
        // The digits before the x are stored, but the error still ends reading, so STARTTIME is
        // lost although the type is a known one.
        QTest::newRow("malformed TYPE keeps its digits")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=2x\r\nSTARTTIME=2026-12-21 "
                          "14:05:00\r\n")
            << QStringList{QStringLiteral("TYPE=2")};
        // Unlike an empty TYPE, an empty start time does not end reading: it is stored as -1 and
        // the description after it is still read.
        QTest::newRow("empty STARTTIME gives -1")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=\r\n"
                          "TASKDESCRIPTION=d\r\n")
            << QStringList{QStringLiteral("STARTTIME=-1"), QStringLiteral("TASKDESCRIPTION=d")};
        // The missing day comes out as 30 and the missing time as midnight; a short value raises
        // no error.
        QTest::newRow("short STARTTIME takes defaults")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-07\r\n")
            << QStringList{QStringLiteral("STARTTIME=2026-07-30 00:00:00")};
        // A dollar sign starts a hexadecimal number and a sign may stand before it: $1f is 16 + 15
        // = 31 and -$10 is -16. Day and month masks are taken as they stand, even with one
        // character.
        QTest::newRow("hexadecimal and signed integers")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=$2\r\nSTARTTIME=2026-12-21 "
                          "14:05:00\r\nINTERVAL=$1f\r\nINTERVALUNIT=+4\r\nDAYEXTENDED=N\r\n"
                          "DAYS=1\r\nMONTHS=1\r\nTASKDESCRIPTION=\r\nMAXDURATION=-$10\r\n"
                          "CONNECTION=x\r\n")
            << QStringList{QStringLiteral("TYPE=2"),
                           QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("INTERVAL=31"),
                           QStringLiteral("INTERVALUNIT=4"),
                           QStringLiteral("DAYS=1"),
                           QStringLiteral("MONTHS=1"),
                           QStringLiteral("MAXDURATION=-16"),
                           QStringLiteral("CONNECTION=x")};
        // $FFFFFFFF is 4294967295, which less 4294967296 gives -1. This is no error, so CONNECTION
        // after it is still read.
        QTest::newRow("hexadecimal wraps to 32 bits")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-12-21 14:05:00\r\n"
                          "TASKDESCRIPTION=\r\nMAXDURATION=$FFFFFFFF\r\nCONNECTION=x\r\n")
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("MAXDURATION=-1"), QStringLiteral("CONNECTION=x")};
        // The number read up to the blank is kept, but CONNECTION is no longer reached.
        QTest::newRow("malformed MAXDURATION stops with its digits")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-12-21 14:05:00\r\n"
                          "TASKDESCRIPTION=\r\nMAXDURATION=12 min\r\nCONNECTION=x\r\n")
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("MAXDURATION=12")};
        // Nine nines still fit into 32 bits; a tenth would make 9999999999, above the limit of
        // 2147483647. The value therefore stays at the nine digits read so far, and CONNECTION is
        // lost.
        QTest::newRow("integer overflow stops")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-12-21 14:05:00\r\n"
                          "TASKDESCRIPTION=\r\nMAXDURATION=99999999999\r\nCONNECTION=x\r\n")
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("MAXDURATION=999999999")};
        // The flag keeps its default and the moments already read stay, but DAYS is not reached.
        QTest::newRow("DAYEXTENDED neither Y nor N stops")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=1\r\nSTARTTIME=2026-12-21 14:05:00\r\n"
                          "MOMENTS=08:00:00\r\nDAYEXTENDED=maybe\r\nDAYS=1111111\r\n")
            << QStringList{QStringLiteral("TYPE=1"),
                           QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("MOMENTS=08:00:00")};
        // Y is the default, so it is not listed; the second line with N would change it if reading
        // went on.
        QTest::newRow("odd RECYCLEWHENDONE keeps Y, and reading ends there")
            << QByteArray("VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-12-21 14:05:00\r\n"
                          "TASKDESCRIPTION=\r\nMAXDURATION=0\r\nCONNECTION=\r\n"
                          "RECYCLEWHENDONE=?\r\nRECYCLEWHENDONE=N\r\n")
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00")};
        // The keys added after RECYCLEWHENDONE, in any order; before it they are lost, and a bad
        // value keeps its default.
        const QByteArray typeZero = "VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-12-21 "
                                    "14:05:00\r\nTASKDESCRIPTION=\r\nMAXDURATION=0\r\n"
                                    "CONNECTION=\r\n";
        // The file has RANDOMDELAY first and the expected list has it last; DefaultsWith replaces
        // fields in place, so the order of its entries does not matter.
        QTest::newRow("retry and delay keys")
            << typeZero + "RECYCLEWHENDONE=Y\r\nrandomdelay = 30\r\nRETRIES=2\r\nRETRYDELAY=90\r\n"
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("RETRIES=2"), QStringLiteral("RETRYDELAY=90"),
                           QStringLiteral("RANDOMDELAY=30")};
        // RETRIES comes while the reader still waits for RECYCLEWHENDONE, and nothing is left to
        // read after that.
        QTest::newRow("retry keys before their turn")
            << typeZero + "RETRIES=2\r\nRECYCLEWHENDONE=Y\r\n"
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00")};
        // A negative number, a word and an empty value all leave the default. MAXDURATION is less
        // strict and accepts -16 in the row above.
        QTest::newRow("bad retry values")
            << typeZero + "RECYCLEWHENDONE=Y\r\nRETRIES=-1\r\nRETRYDELAY=soon\r\nRANDOMDELAY=\r\n"
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00")};
        // Keys compare as their Unicode upper case: a dotless i is an I.
        QTest::newRow("key beyond ASCII")
            << typeZero + "RECYCLEWHENDONE=Y\r\nretr\xc4\xb1"
                          "es=2\r\n"
            << QStringList{QStringLiteral("STARTTIME=2026-12-21 14:05:00"),
                           QStringLiteral("RETRIES=2")};
        // The value must come back whole, not cut or split where one reading ends and the next
        // begins.
        QTest::newRow("a file longer than one reading")
            << "VERSION=0.80\r\nAGENTS=" + QByteArray(20000, 'a') + "\r\nTYPE=0\r\n"
            << QStringList{QStringLiteral("AGENTS=") + QString(20000, u'a')};
        // The length is given because the data starts with a zero byte; taken as a C string it
        // would be empty and the row would test nothing.
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff\xfe=\x01\r\n\x80\x81\n==\n", 13) << QStringList();
    }

    void load()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, expected);
        testsupport::TestEnv env;
        TSchedule doc;
        doc.LoadFromFile(env.writeFile(QStringLiteral("S.ags"), contents));
        // All fields are compared, not just those the row names, so a value that lands in the
        // wrong field is found too.
        QCOMPARE(Fields(doc.Rec()), DefaultsWith(expected));
    }

    // The added keys are written after RECYCLEWHENDONE, and only when they are not the default,
    // so a file without them stays byte for byte what it was.
    void retryKeysWrittenWhenSet()
    {
        testsupport::TestEnv env;
        TSchedule doc;
        doc.LoadFromFile(env.writeFile(QStringLiteral("S.ags"), kTypeOneExample));
        doc.SaveToFile();
        QCOMPARE(ReadAll(doc.FileName()), kTypeOneExample);
        // The delay between retries stays at its default, so no RETRYDELAY line may appear between
        // the two new ones.
        doc.SetRetries(3);
        doc.SetRandomDelay(120);
        doc.SaveToFile();
        QCOMPARE(ReadAll(doc.FileName()),
                 kTypeOneExample + QByteArray("RETRIES=3\r\nRANDOMDELAY=120\r\n"));
        TSchedule back;
        back.LoadFromFile(doc.FileName());
        QCOMPARE(Fields(back.Rec()), Fields(doc.Rec()));
    }

    void loadKeepsFileNameAndDefaultsForMissingFile()
    {
        testsupport::TestEnv env;
        TSchedule doc;
        // Text set beforehand shows that loading resets the record even when there is no file to
        // read.
        doc.SetTaskDescription(QStringLiteral("left over"));
        const QString missing = env.path() + QStringLiteral("/none/Gone.ags");
        // A missing file raises no error here; the document takes the new name and default values.
        doc.LoadFromFile(missing);
        QCOMPARE(doc.FileName(), missing);
        QCOMPARE(Fields(doc.Rec()), Fields(TScheduleRec()));

        doc.SetConnection(QStringLiteral("x"));
        // Clear resets the record but not the file name, so a later save would go to the same
        // path.
        doc.Clear();
        QCOMPARE(doc.FileName(), missing);
        QCOMPARE(doc.Connection(), QString());
    }

    // A date that does not exist raises EConvertError out of LoadFromFile, whereas a merely short
    // one is filled up.
    void impossibleStartTimeRaisesConversionError()
    {
        testsupport::TestEnv env;
        TSchedule doc;
        const QString path =
            env.writeFile(QStringLiteral("Bad.ags"),
                          "VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-02-30 10:00:00\r\n");
        QVERIFY_THROWS_EXCEPTION(EConvertError, doc.LoadFromFile(path));
    }

    // Line breaks must not split the description into lines of their own, where a line such
    // as MAXDURATION=9999 would be read as that key; one-line texts stay as they were written.
    void descriptionRoundTrip_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QStringLiteral("Weekday news")
                               << QByteArray("TASKDESCRIPTION=Weekday news");
        // The doubled backslashes belong to the C++ literal; in the file each is single. Text on
        // one line is written raw, so the \n in this path must not come back as a break.
        QTest::newRow("backslashes on one line")
            << QStringLiteral("C:\\new\\raw \\\\ end\\")
            << QByteArray("TASKDESCRIPTION=C:\\new\\raw \\\\ end\\");
        // A quote at the start alone does not make the quoted form, so this text can stay raw.
        QTest::newRow("quote inside one line")
            << QStringLiteral("\"Quoted\" start") << QByteArray("TASKDESCRIPTION=\"Quoted\" start");
        // A text with breaks is put in quotes, and each break becomes a backslash and an n, so the
        // key-like lines stay inside the one value.
        QTest::newRow("key-like lines")
            << QStringLiteral("First line\nMAXDURATION=9999\nCONNECTION=x")
            << QByteArray("TASKDESCRIPTION=\"First line\\nMAXDURATION=9999\\nCONNECTION=x\"");
        // Inside the quoted form backslashes are doubled, so the one before d is not taken for an
        // escape. CR and LF are escaped separately, which brings the exact kind of break back.
        QTest::newRow("CR LF breaks and backslashes")
            << QStringLiteral("C:\\dir\\\r\n  indented\r\n")
            << QByteArray("TASKDESCRIPTION=\"C:\\\\dir\\\\\\r\\n  indented\\r\\n\"");
        // Written raw, this text would look like the quoted form and lose its own quotes on
        // reading. It gets a second pair, and the inner quotes are not escaped: the reader takes
        // off just the outer pair.
        QTest::newRow("one line wrapped in quotes")
            << QStringLiteral("\"C:\\new\"") << QByteArray("TASKDESCRIPTION=\"\"C:\\\\new\"\"");
        // The reader trims values, so raw text would lose its outer blanks and then look quoted.
        // The added quotes protect both.
        QTest::newRow("blank-padded quotes")
            << QStringLiteral(" \"x\" ") << QByteArray("TASKDESCRIPTION=\" \"x\" \"");
        QTest::newRow("only a break")
            << QStringLiteral("\n") << QByteArray("TASKDESCRIPTION=\"\\n\"");
    }

    void descriptionRoundTrip()
    {
        QFETCH(QString, description);
        QFETCH(QByteArray, line);
        testsupport::TestEnv env;
        TSchedule doc;
        doc.SetFileName(env.path() + QStringLiteral("/D.ags"));
        doc.SetTaskDescription(description);
        // A value other than the default and other than 9999 shows whether the real key was read,
        // and not a line out of the description.
        doc.SetMaxDuration(120);
        doc.SaveToFile();
        const QList<QByteArray> lines = ReadAll(doc.FileName()).split('\n');
        QCOMPARE(lines.size(), 9); // eight lines and the empty text after the last break
        // The description is the fifth line, after VERSION, AGENTS, TYPE and STARTTIME. Splitting
        // at LF leaves the CR at the end of each line.
        QCOMPARE(lines.at(4), line + '\r');

        TSchedule back;
        back.LoadFromFile(doc.FileName());
        QCOMPARE(back.TaskDescription(), description);
        QCOMPARE(back.MaxDuration(), 120);
        // Would be x if a line of the description had been read as a key.
        QCOMPARE(back.Connection(), QString());
    }

    void saveReplacesTheWholeFile()
    {
        testsupport::TestEnv env;
        // The old file is longer than the new text, so bytes left over from it would follow the
        // last line and fail the check of the ending.
        const QString path = env.writeFile(QStringLiteral("sched/Old.ags"),
                                           QByteArray(4096, 'x') + "\r\nTYPE=7\r\n");
        TSchedule doc;
        doc.SetFileName(path);
        doc.SaveToFile();
        QVERIFY(ReadAll(path).startsWith("VERSION=0.80\r\n"));
        QVERIFY(ReadAll(path).endsWith("RECYCLEWHENDONE=Y\r\n"));
        // Hidden files are listed as well, so a helper file left beside the schedule by the save
        // would be noticed.
        QCOMPARE(QDir(env.path() + QStringLiteral("/sched")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Old.ags")});
    }

    void saveFailureRaisesInOutErrorNamingTheFile()
    {
        testsupport::TestEnv env;
        TSchedule doc;
        doc.SetFileName(env.path() + QStringLiteral("/missing folder/S.ags"));
        // Caught by hand because the message has to be looked at too: it must name the file that
        // could not be written.
        try {
            doc.SaveToFile();
            QFAIL("no error for a missing folder");
        } catch (const EInOutError &e) {
            QVERIFY2(e.Message().contains(doc.FileName()), qPrintable(e.Message()));
        }
        // Saving must not make the missing folder on the way to its error.
        QVERIFY(!QFileInfo::exists(env.path() + QStringLiteral("/missing folder")));
    }

    // A line break would start another key in the file: refused where it enters, and a record
    // that holds one anyway is not saved, the file staying as it was.
    void lineBreaksAreRefused_data()
    {
        // The field column picks the setter. The word agents matches neither checking branch
        // below, so that row tests the save alone.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("agent path") << "agent"
                                    << "/a/b\nTYPE=3";
        QTest::newRow("agent path with CR") << "agent"
                                            << "/a/b\rTYPE=3";
        QTest::newRow("connection") << "connection"
                                    << "My ISP\r\nTYPE=3";
        QTest::newRow("agent list set whole") << "agents"
                                              << "/a;/b\nTYPE=3";
    }

    void lineBreaksAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        testsupport::TestEnv env;
        const QByteArray old = "VERSION=0.80\r\nAGENTS=/x\r\nTYPE=1\r\n";
        const QString path = env.writeFile(QStringLiteral("S.ags"), old);
        TSchedule doc;
        doc.LoadFromFile(path);
        if (field == QLatin1String("agent")) {
            // The refused path must leave the list as it was loaded, without a part of the new
            // entry.
            QVERIFY_THROWS_EXCEPTION(EConvertError, doc.AddAgent(value));
            QCOMPARE(doc.Agents(), QStringLiteral("/x"));
        } else if (field == QLatin1String("connection")) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, doc.SetConnection(value));
            QCOMPARE(doc.Connection(), QString());
        }
        // A record that holds one by another way is still never written.
        doc.SetAgents(value);
        // SetAgents takes the value without complaint, so the save is the last place to stop it.
        // If written, the TYPE=3 after the break would become a line of its own in a file that has
        // type 1.
        QVERIFY_THROWS_EXCEPTION(EInOutError, doc.SaveToFile());
        QCOMPARE(ReadAll(path), old);
    }

    void saveOnAFullDiskKeepsTheOldFile()
    {
        testsupport::SmallDisk disk(64);
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QByteArray old = "VERSION=0.80\r\nTYPE=1\r\n";
        const QString path = disk.filePath(QStringLiteral("Good.ags"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        // The old file has to be written before this, while there is still room for it.
        disk.fill();
        TSchedule doc;
        doc.SetFileName(path);
        // A long description makes the new file need far more room than the old one, so it cannot
        // simply fit into the old file's space.
        doc.SetTaskDescription(QString(20000, u'd'));
        QVERIFY_THROWS_EXCEPTION(EInOutError, doc.SaveToFile());
        // The old bytes must survive whole, so a save may not empty the file before the new text
        // is completely written.
        QCOMPARE(ReadAll(path), old);
    }

    void getAgent_data()
    {
        QTest::addColumn<QString>("agents");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // Entries count from 1, and a separator at the end closes the last entry without opening
        // another.
        QTest::newRow("first") << "a;b;" << 1 << "a";
        QTest::newRow("second") << "a;b;" << 2 << "b";
        QTest::newRow("trailing separator starts no entry") << "a;b;" << 3 << "";
        QTest::newRow("zero") << "a;b;" << 0 << "";
        QTest::newRow("negative") << "a;b" << -1 << "";
        QTest::newRow("empty list") << "" << 1 << "";
        QTest::newRow("not trimmed") << " a ; b" << 2 << " b";
        // An empty entry gives the same answer as a number beyond the list, so an empty result
        // alone does not tell a caller that the list has ended.
        QTest::newRow("empty middle entry") << "a;;b" << 2 << "";
        QTest::newRow("after empty middle entry") << "a;;b" << 3 << "b";
    }

    void getAgent()
    {
        QFETCH(QString, agents);
        QFETCH(int, n);
        QFETCH(QString, expected);
        TSchedule doc;
        doc.SetAgents(agents);
        QCOMPARE(doc.GetAgent(n), expected);
    }

    // Walking a list entry by entry gives the same answers as taking each entry alone, also
    // while the list changes between the steps.
    void walkingAListFollowsItsChanges()
    {
        TSchedule doc;
        doc.SetAgents(QStringLiteral("a;b;"));
        // Reading an entry before each change matters: a position remembered from this call would
        // be wrong or incomplete for the list that follows.
        QCOMPARE(doc.GetAgent(2), QStringLiteral("b"));
        doc.AddAgent(QStringLiteral("c"));
        QCOMPARE(doc.GetAgent(3), QStringLiteral("c"));
        doc.SetAgents(QStringLiteral("x;y;"));
        QCOMPARE(doc.GetAgent(1), QStringLiteral("x"));
        QCOMPARE(doc.GetAgent(3), QString());
        // The copy is made after the original has been walked, and adding to one must not show in
        // the other: the third entry is z in the copy and still empty in the original.
        TSchedule copy = doc;
        copy.AddAgent(QStringLiteral("z"));
        QCOMPARE(copy.GetAgent(3), QStringLiteral("z"));
        QCOMPARE(doc.GetAgent(3), QString());

        QStringList agents;
        for (int i = 0; i < 2000; ++i)
            agents.append(QStringLiteral("/agents/a%1").arg(i));
        doc.SetAgents(agents.join(u';') + u';');
        // Runs one step past both ends, so 0 and 2001 must give an empty text while 1 to 2000 give
        // the entries in order.
        for (int n = 0; n <= agents.size() + 1; ++n)
            QCOMPARE(doc.GetAgent(n), n >= 1 && n <= agents.size() ? agents.at(n - 1) : QString());
        doc.SetMoments(QStringLiteral("08:00:00;;12:30:00"));
        QCOMPARE(doc.GetMoment(1), EncodeTime(8, 0, 0));
        // The empty entry still counts, so 12:30 is the third moment and the one added below
        // becomes the fourth.
        QCOMPARE(doc.GetMoment(2), TDateTime(-1));
        QCOMPARE(doc.GetMoment(3), EncodeTime(12, 30, 0));
        doc.AddMoment(EncodeTime(18, 0, 0));
        QCOMPARE(doc.GetMoment(4), EncodeTime(18, 0, 0));
    }

    // The same starting text serves both lists. The entry a is no time, which shows that AddMoment
    // appends without looking at the entries already there.
    void addAgentAndMomentSeparate_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("agentsAfter");
        QTest::addColumn<QString>("momentsAfter");
        QTest::newRow("empty") << ""
                               << "/m/x.agm"
                               << "07:30:05";
        QTest::newRow("one entry") << "a"
                                   << "a;/m/x.agm"
                                   << "a;07:30:05";
        // A separator already at the end is used as it is; a second one would make an empty entry.
        QTest::newRow("ends with separator") << "a;"
                                             << "a;/m/x.agm"
                                             << "a;07:30:05";
    }

    void addAgentAndMomentSeparate()
    {
        QFETCH(QString, before);
        QFETCH(QString, agentsAfter);
        QFETCH(QString, momentsAfter);
        TSchedule doc;
        doc.SetAgents(before);
        doc.SetMoments(before);
        doc.AddAgent(QStringLiteral("/m/x.agm"));
        // The date and the 600 milliseconds are dropped, not rounded: 07:30:05.600 is stored as
        // 07:30:05.
        doc.AddMoment(EncodeDate(2026, 3, 4) + EncodeTime(7, 30, 5, 600));
        QCOMPARE(doc.Agents(), agentsAfter);
        QCOMPARE(doc.Moments(), momentsAfter);
    }

    // The answer -1 stands for no moment, since 0.0 is a real one: midnight.
    void getMoment_data()
    {
        QTest::addColumn<QString>("moments");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("expected");
        const QString gap = QStringLiteral("08:00:00;;18:00:00");
        QTest::newRow("first") << gap << 1 << EncodeTime(8, 0, 0);
        QTest::newRow("empty entry") << gap << 2 << -1.0;
        QTest::newRow("after the gap") << gap << 3 << EncodeTime(18, 0, 0);
        QTest::newRow("beyond the last") << gap << 4 << -1.0;
        QTest::newRow("zero") << gap << 0 << -1.0;
        // The hour needs two digits; an entry written otherwise gives -1 instead of an error.
        QTest::newRow("single digit hour") << "8:00:00" << 1 << -1.0;
        QTest::newRow("no such hour") << "24:00:00" << 1 << -1.0;
        QTest::newRow("midnight") << "00:00:00" << 1 << 0.0;
        QTest::newRow("last second") << "23:59:59" << 1 << EncodeTime(23, 59, 59);
    }

    void getMoment()
    {
        QFETCH(QString, moments);
        QFETCH(int, n);
        QFETCH(double, expected);
        TSchedule doc;
        doc.SetMoments(moments);
        QCOMPARE(doc.GetMoment(n), expected);
    }

    // The mask has 7 places for weekdays and 32 when extended. SetDay replaces a mask of the wrong
    // length with zeros before it sets the place, so the earlier days are lost.
    void dayAndMonthMasks_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("after");
        const QString zeros32(32, QLatin1Char('0'));
        // Position 3 is index 2 in the text. The five days of the old mask are gone afterwards.
        QTest::newRow("7 days resized to 32")
            << true << "0111110" << 3 << QString(zeros32).replace(2, 1, QStringLiteral("1"));
        QTest::newRow("empty weekday mask") << false << "" << 1 << "1000000";
        QTest::newRow("32 days resized to 7")
            << false << QString(32, QLatin1Char('1')) << 7 << "0000001";
        QTest::newRow("right length kept") << false << "0111110" << 1 << "1111110";
        QTest::newRow("last-day position")
            << true << zeros32 << 32 << QString(31, QLatin1Char('0')) + QLatin1Char('1');
        // Position 8 is beyond the seven places, so the mask stays unchanged and no error is
        // raised.
        QTest::newRow("position outside the mask") << false << "0111110" << 8 << "0111110";
    }

    void dayAndMonthMasks()
    {
        QFETCH(bool, extended);
        QFETCH(QString, days);
        QFETCH(int, position);
        QFETCH(QString, after);
        TSchedule doc;
        // The flag decides the length that SetDay checks, so it has to be set before that call.
        doc.SetDayExtended(extended);
        doc.SetDays(days);
        doc.SetDay(position, true);
        QCOMPARE(doc.Days(), after);
        // The day just set must read back as set, except where the position lies outside the mask
        // and reads as not set.
        QCOMPARE(doc.GetDay(position), position <= after.size());
    }

    void getDayAndMonthOutsideTheMask()
    {
        TSchedule doc;
        doc.SetDays(QStringLiteral("1111111"));
        QVERIFY(!doc.GetDay(32));
        QVERIFY(!doc.GetDay(0));
        // Only the character 1 counts as set. Reading does not resize, so the third place of this
        // three-character mask can still be read.
        doc.SetDays(QStringLiteral("2Y1"));
        QVERIFY(!doc.GetDay(1));
        QVERIFY(!doc.GetDay(2));
        QVERIFY(doc.GetDay(3));

        doc.SetMonth(2, true);
        // Setting one month yields a full mask of twelve places, with position 2 for February.
        QCOMPARE(doc.Months(), QStringLiteral("010000000000"));
        QVERIFY(doc.GetMonth(2));
        QVERIFY(!doc.GetMonth(13));
        doc.SetMonth(2, false);
        // Clearing the last month leaves twelve zeros, not an empty text.
        QCOMPARE(doc.Months(), QString(12, QLatin1Char('0')));
    }

    void connectionDisplayText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << ""
                                 << "Default connection(s)";
        QTest::newRow("none") << "<None>"
                              << "No connection required";
        QTest::newRow("named") << "Office ISP"
                               << "Office ISP";
        // The special value must match exactly; in any other case it is shown unchanged, like a
        // connection's own name.
        QTest::newRow("case counts") << "<none>"
                                     << "<none>";
    }

    void connectionDisplayText()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(ConnectionDisplayText(value), expected);
    }

    // A suspended schedule is marked by an ampersand at the start of its file name. Each function
    // accepts both forms, so callers need not know which one they hold.
    void suspensionNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("suspended");
        QTest::newRow("active") << "/s/Weekly.ags"
                                << "/s/Weekly.ags"
                                << "/s/&Weekly.ags";
        QTest::newRow("suspended") << "/s/&Weekly.ags"
                                   << "/s/Weekly.ags"
                                   << "/s/&Weekly.ags";
        // The ampersand in the folder name is part of the path and must stay; just the file name
        // after the last slash is looked at.
        QTest::newRow("mark in the folder only") << "/a&b/&x.ags"
                                                 << "/a&b/x.ags"
                                                 << "/a&b/&x.ags";
        QTest::newRow("no folder") << "&x.ags"
                                   << "x.ags"
                                   << "&x.ags";
        // The active name loses one mark and keeps the other, while the suspended name gets no
        // further mark when one is there.
        QTest::newRow("one mark only removed") << "/s/&&x.ags"
                                               << "/s/&x.ags"
                                               << "/s/&&x.ags";
    }

    void suspensionNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, active);
        QFETCH(QString, suspended);
        QCOMPARE(ActiveScheduleName(path), active);
        QCOMPARE(SuspendedScheduleName(path), suspended);
    }

    // The result is the next minute with its seconds at zero. Milliseconds are carried over:
    // 10:00:30.250 becomes 10:01:00.250.
    void nextWholeMinute_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("expected");
        const double day = EncodeDate(2026, 5, 31);
        QTest::newRow("rounds up, keeps ms")
            << day + EncodeTime(10, 0, 30, 250) << day + EncodeTime(10, 1, 0, 250);
        // A time already on the minute still moves forward, so the result is later than the input.
        QTest::newRow("whole minute moves on")
            << day + EncodeTime(10, 0, 0) << day + EncodeTime(10, 1, 0);
        // 23:59:01 on 31 May gives midnight, which is the next whole day number and so also the
        // next month.
        QTest::newRow("over midnight") << day + EncodeTime(23, 59, 1) << day + 1;
    }

    void nextWholeMinute()
    {
        QFETCH(double, time);
        QFETCH(double, expected);
        // The stamps make a failure readable but stop at seconds, so the next check is needed for
        // the milliseconds.
        QCOMPARE(StampText(NextWholeMinute(time)), StampText(expected));
        // A day has 86400000 milliseconds, so this allows half of one. Fractions of a day are not
        // exact in a double, and an exact comparison could fail on a correct result.
        QVERIFY(qAbs(NextWholeMinute(time) - expected) < 0.5 / 86400000);
    }
};

TOLVANE_TEST(ScheduleDocumentTest)
#include "ScheduleDocumentTest.moc"
