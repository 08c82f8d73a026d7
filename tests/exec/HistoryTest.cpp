/*
 * Checks what TTVHistory leaves in History.dat: first for one object taken through scripted steps,
 * then on a full disk, with two processes writing at once, and with files rotated under four
 * writers. The table test hands its steps to play() and compares the file line by line, putting
 * real stamps where a row has a placeholder. The process tests start the history_append helper,
 * whose numbered messages of one repeated letter let a pattern find a mixed line and a list of
 * numbers find a lost, doubled or reordered one. The root is set on a TTVRegistry before anything
 * is written, because the history is looked for beneath it.
 */
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "exec/TVHistory.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// A file that cannot be opened gives a null array, which compares equal to the contents of an
// empty file. A test that must tell the two apart asks QFile::exists(), as entries() does.
QByteArray readHistory()
{
    QFile f(TTVHistory::FileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs "Field=value" and "WriteXxx" steps on one object, which is released at the end.
void play(const QStringList &steps)
{
    // Lives until the function returns, so its release comes after the last step. A row without a
    // Write step, such as "Agent=Finder", "Msg=Found 3", gets its line only then.
    TTVHistory history;
    for (const QString &step : steps) {
        // The first '=' ends the name, so a value may contain more of them. With none, indexOf()
        // gives -1 and left(-1) returns the whole string: "WriteError" is then the name and the
        // value stays null.
        const qsizetype eq = step.indexOf(u'=');
        const QString name = step.left(eq);
        const QString value = eq < 0 ? QString() : step.mid(eq + 1);
        if (name == QLatin1String("StartTime"))
            history.SetStartTime(StampToDateTime(value));
        else if (name == QLatin1String("StopTime"))
            history.SetStopTime(StampToDateTime(value));
        else if (name == QLatin1String("Agent"))
            history.SetAgent(value);
        else if (name == QLatin1String("Msg"))
            history.SetMsg(value);
        else if (name == QLatin1String("Report"))
            history.SetReport(value);
        else if (name == QLatin1String("WriteInformation"))
            history.WriteInformation();
        else if (name == QLatin1String("WriteWarning"))
            history.WriteWarning();
        else if (name == QLatin1String("WriteError"))
            history.WriteError();
        else if (name == QLatin1String("WriteQuestion"))
            history.WriteQuestion();
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// it is named after. A Q_OBJECT class defined in a .cpp file also needs the .moc include after it.
class HistoryTest : public QObject
{
    Q_OBJECT

private slots:
    // Expected lines use NOW for a stamp taken while the row ran, and PREV for the stop time of
    // the line before.
    void entries_data()
    {
        QTest::addColumn<QByteArray>("existing"); // null: no History.dat yet
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");

        const QString t = QStringLiteral("1997-03-13 17:03:28");
        QTest::newRow("the example line")
            << QByteArray()
            << QStringList{"Agent=Finder", "StartTime=" + t, "StopTime=" + t,
                           "Msg=Could not find Agent (Finder.exe)", "WriteError"}
            << QStringList{"Finder;2;Could not find Agent (Finder.exe);" + t + ";" + t + ";"};
        QTest::newRow("release writes a pending entry")
            << QByteArray() << QStringList{"Agent=Finder", "Msg=Found 3"}
            << QStringList{"Finder;0;Found 3;NOW;NOW;"};
        QTest::newRow("release with an empty Msg writes nothing")
            << QByteArray() << QStringList{"Agent=Finder", "Report=r"} << QStringList{};
        QTest::newRow("no Agent, no line")
            << QByteArray() << QStringList{"Msg=m", "WriteError"} << QStringList{};
        // Agent and Report keep their values after a write, so the second line carries them
        // without being set again. Its start is the first line's stop time, hence PREV.
        QTest::newRow("two writes on one object")
            << QByteArray() << QStringList{"Agent=Finder", "Report=rep", "Msg=first",
                                           "WriteWarning", "Msg=second", "WriteError"}
            << QStringList{"Finder;1;first;NOW;NOW;rep", "Finder;2;second;PREV;NOW;rep"};
        QTest::newRow("WriteError twice writes once")
            << QByteArray() << QStringList{"Agent=A", "Msg=m", "WriteError", "WriteError"}
            << QStringList{"A;2;m;NOW;NOW;"};
        // Nothing writes after "Msg=again", so the second line comes from the release. It keeps
        // kind 3 from the WriteQuestion before it.
        QTest::newRow("a set field makes the entry pending again")
            << QByteArray()
            << QStringList{"Agent=A", "Msg=m", "WriteQuestion", "Report=r", "Msg=again"}
            << QStringList{"A;3;m;NOW;NOW;", "A;3;again;PREV;NOW;r"};
        QTest::newRow("; inside a message")
            << QByteArray() << QStringList{"Agent=A", "Msg=a;b;c", "WriteInformation"}
            << QStringList{"A;0;a;b;c;NOW;NOW;"};
        QTest::newRow("StopTime unset is the time of writing")
            << QByteArray() << QStringList{"Agent=A", "StartTime=" + t, "Msg=m", "WriteQuestion"}
            << QStringList{"A;3;m;" + t + ";NOW;"};
        QTest::newRow("appends to an existing file")
            << QByteArray("Old;0;kept;1997-01-01 00:00:00;1997-01-01 00:00:00;\r\n")
            << QStringList{"Agent=A", "Msg=m", "WriteInformation"}
            << QStringList{"Old;0;kept;1997-01-01 00:00:00;1997-01-01 00:00:00;", "A;0;m;NOW;NOW;"};
        QTest::newRow("a line left without its end is ended first")
            << QByteArray("Old;0;cut sho") << QStringList{"Agent=A", "Msg=m", "WriteInformation"}
            << QStringList{"Old;0;cut sho", "A;0;m;NOW;NOW;"};
        QTest::newRow("a line break in a field keeps the entry on one line")
            << QByteArray()
            << QStringList{"Agent=A", "Msg=two\r\nlines", "Report=x\ny", "WriteWarning"}
            << QStringList{"A;1;two lines;NOW;NOW;x y"};
        QTest::newRow("Agent takes its on-disk spelling")
            << QByteArray() << QStringList{"Agent={ROOT}AGENTS/FINDER.EXE", "Msg=m", "WriteError"}
            << QStringList{"{root}Agents/Finder.exe;2;m;NOW;NOW;"};
    }
    void entries()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        const QString root = store.Root();
        env.writeFile(QStringLiteral("base/Agents/Finder.exe"), "");
        // Null and empty differ here: a null array leaves the file out, so the row also shows that
        // the first entry creates it.
        if (!existing.isNull())
            env.writeFile(QStringLiteral("base/History.dat"), existing);
        // The step gets the root in capitals, the expected line the root as it is. The row passes
        // only if the path is matched without regard to case and written as on disk, which needs
        // the Finder.exe created above.
        steps.replaceInStrings(QStringLiteral("{ROOT}"), root.toUpper());
        expected.replaceInStrings(QStringLiteral("{root}"), root);

        const TDateTime before = Now();
        play(steps);
        const TDateTime after = Now();

        // A row that expects no lines expects no file either: an entry that is not written must
        // not leave an empty History.dat behind.
        if (expected.isEmpty()) {
            QVERIFY(!QFile::exists(TTVHistory::FileName()));
            return;
        }
        QStringList lines = QString::fromUtf8(readHistory()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.takeLast(), QString()); // every line ends with CR LF
        QCOMPARE(lines.size(), expected.size());
        // A TDateTime counts days, so this is one second. Stamps carry no fraction: one taken at
        // 17:03:28.7 reads back as 17:03:28.0, which can lie before the time noted in "before".
        const double second = 1.0 / 86400;
        const QRegularExpression stampForm(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        QString previousStop;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The report is the last field and the two times come before it.
            QStringList wanted = expected.at(i).split(u';');
            const QStringList got = lines.at(i).split(u';');
            QCOMPARE(got.size(), wanted.size());
            // Counted from the end because a message may hold ';'. "A;0;a;b;c;NOW;NOW;" splits
            // into 8 fields with the times at 5 and 6. The unfinished "Old;0;cut sho" has 3, so
            // fields 0 and 1 are looked at and neither is a placeholder.
            for (const qsizetype f : {got.size() - 3, got.size() - 2}) {
                if (wanted.at(f) == QLatin1String("NOW")) {
                    QVERIFY2(stampForm.match(got.at(f)).hasMatch(), qPrintable(got.at(f)));
                    const TDateTime value = StampToDateTime(got.at(f));
                    QVERIFY2(value >= before - second && value <= after + second,
                             qPrintable(got.at(f)));
                    // Once checked, the real stamp replaces the placeholder, so that the whole
                    // line can be compared in one go below.
                    wanted[f] = got.at(f);
                } else if (wanted.at(f) == QLatin1String("PREV")) {
                    QCOMPARE(got.at(f), previousStop);
                    wanted[f] = got.at(f);
                }
            }
            QCOMPARE(got, wanted);
            previousStop = got.at(got.size() - 2);
        }
    }

    // The entry does not fit: it is refused whole, and the next one starts its own line.
    void fullDiskLeavesNoPartialLine()
    {
        testsupport::TestEnv env;
        testsupport::SmallDisk disk(64);
        SKIP_WITHOUT_SMALL_DISK(disk);
        TTVRegistry store;
        store.SetRoot(disk.path() + u'/');
        // The old lines end a few bytes short of a page, so a new line is cut where it ends.
        const QByteArray old = QByteArray(4088, 'o') + "\r\n";
        QFile file(TTVHistory::FileName());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        // Filled only after the old lines are written. They take 4088 + 2 = 4090 bytes, six short
        // of 4096, so the start of a new entry could still find room although the entry as a whole
        // does not.
        disk.fill();
        {
            // The inner block releases the object while the disk is still full, so the comparison
            // after it also covers what the release does with the refused entry.
            TTVHistory history;
            history.SetAgent(QStringLiteral("A"));
            history.SetMsg(QStringLiteral("does not fit"));
            QVERIFY(!history.WriteError());
        }
        QCOMPARE(readHistory(), old);
        disk.unfill();
        TTVHistory history;
        history.SetAgent(QStringLiteral("B"));
        history.SetMsg(QStringLiteral("fits"));
        QVERIFY(history.WriteInformation());
        // Two lines ending in LF split into three parts, the last one empty. A leftover piece of
        // the refused entry would show up in the second part, before "B;0;fits;".
        const QList<QByteArray> lines = readHistory().split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0) + '\n', old);
        QVERIFY2(lines.at(1).startsWith("B;0;fits;"), lines.at(1).constData());
    }

    void twoProcessesAppendWholeLines()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        constexpr int count = 1000;
        QProcess first, second;
        // The helper sets no root itself, so the root has to be in place before the two are
        // started.
        first.start(QStringLiteral(HISTORY_APPEND_PROGRAM), {"P", QString::number(count)});
        second.start(QStringLiteral(HISTORY_APPEND_PROGRAM), {"Q", QString::number(count)});
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);

        QStringList lines = QString::fromUtf8(readHistory()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.size(), 2 * count);
        // \1 repeats the captured agent letter, so P's line must hold exactly 4000 P's after its
        // number. A single Q from the other process, or a line cut by it, makes the match fail.
        const QRegularExpression whole(
            QStringLiteral("^([PQ]);0;(\\d+)-(\\1{4000});[-0-9: ]{19};[-0-9: ]{19};$"));
        QHash<QString, QList<int>> seen;
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = whole.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line.left(80)));
            seen[m.captured(1)].append(m.captured(2).toInt());
        }
        // Each writer numbers its entries from 0, so its list must equal 0 to 999 in that order.
        // This finds a missing, repeated or swapped entry even when the total is right.
        QList<int> all(count);
        std::iota(all.begin(), all.end(), 0);
        QCOMPARE(seen.value(QStringLiteral("P")), all);
        QCOMPARE(seen.value(QStringLiteral("Q")), all);
    }

    // Rotated again and again while four processes append: every line is whole, in exactly one
    // of the files, and each writer's lines keep their order across them.
    void rotationLosesNoLine()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        constexpr int count = 300;
        const QStringList agents{"P", "Q", "R", "S"};
        std::vector<std::unique_ptr<QProcess>> writers;
        for (const QString &agent : agents) {
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->start(QStringLiteral(HISTORY_APPEND_PROGRAM),
                                  {agent, QString::number(count)});
        }
        int rotations = 0;
        // Returns at the first writer still going, after waiting up to a millisecond for it, and
        // gives false once they have all ended. That short wait also spaces out the calls of
        // Rotate().
        const auto running = [&] {
            for (const auto &writer : writers) {
                if (writer->state() != QProcess::NotRunning && !writer->waitForFinished(1))
                    return true;
            }
            return false;
        };
        // The size of each file when it was rotated away: nothing may land in it after that.
        QList<qint64> sizes;
        qint64 size = 0;
        // Looks the file up by its live name, so it gives the right size only when called before
        // the file is renamed. The value is kept only if Rotate() then returns true.
        const auto measure = [&size] { size = QFileInfo(TTVHistory::FileName()).size(); };
        while (running()) {
            // The second argument is how many rotated files to keep. It is large here so that none
            // is deleted: the checks below need one file for each rotation.
            if (TTVHistory::Rotate(100000, 1000, measure)) {
                ++rotations;
                sizes.append(size); // oldest first
            }
        }
        for (const auto &writer : writers)
            QCOMPARE(writer->exitCode(), 0);
        QVERIFY2(rotations > 2, qPrintable(QString::number(rotations)));

        // Oldest first: the highest number, down to History.dat.
        QStringList files = TTVHistory::RotatedFileNames();
        QCOMPARE(files.size(), rotations);
        std::reverse(files.begin(), files.end());
        // A writer that still had the old file open and wrote after the rename would make it
        // larger than it was measured.
        for (int n = 0; n < rotations; ++n)
            QCOMPARE(QFileInfo(files.at(n)).size(), sizes.at(n));
        files.append(TTVHistory::FileName());
        const QRegularExpression whole(
            QStringLiteral("^([PQRS]);0;(\\d+)-(\\1{4000});[-0-9: ]{19};[-0-9: ]{19};$"));
        QHash<QString, QList<int>> seen;
        for (const QString &file : std::as_const(files)) {
            QFile in(file);
            // Only History.dat may be missing, when no entry followed the last rotation. Reading
            // the unopened file then gives nothing, which splits into the one empty part taken off
            // below.
            QVERIFY(in.open(QIODevice::ReadOnly) || file == TTVHistory::FileName());
            QStringList lines = QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"));
            QCOMPARE(lines.takeLast(), QString());
            for (const QString &line : std::as_const(lines)) {
                const QRegularExpressionMatch m = whole.match(line);
                QVERIFY2(m.hasMatch(), qPrintable(file + ": " + line.left(80)));
                seen[m.captured(1)].append(m.captured(2).toInt());
            }
        }
        QList<int> all(count);
        std::iota(all.begin(), all.end(), 0);
        for (const QString &agent : agents)
            QCOMPARE(seen.value(agent), all);
        // Kept to its number, the oldest go.
        TTVHistory entry;
        // The last rotation may have left no History.dat, so an entry is written to give Rotate()
        // something to move. With more than two rotated files already there, keeping 2 means that
        // older ones must go.
        entry.SetAgent(QStringLiteral("T"));
        entry.SetMsg(QStringLiteral("last"));
        QVERIFY(entry.WriteInformation());
        QVERIFY(TTVHistory::Rotate(0, 2));
        QCOMPARE(TTVHistory::RotatedFileNames().size(), 2);
    }
};

TOLVANE_TEST(HistoryTest)
#include "HistoryTest.moc"
