/*
 * Follows the run history from its files to the window: lines are parsed, THistoryReader loads
 * whole files, tails and later additions into THistoryLines, THistoryModel orders and filters
 * them, and THistoryForm shows them and opens reports and run output. The form tests write
 * History.dat under the root set on a TTVRegistry, show a form and look at its model. Reading,
 * sorting and following can go on after a call returns, so the tests wait for ReadingDone or retry
 * a condition before they compare. kLines and ManyLines() supply much of the data; their newest
 * line is the last one, which the unsorted model shows in row 0.
 */
#include "TestMain.h"

#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"

#include "exec/HistoryReader.h"
#include "exec/RunLog.h"
#include "exec/TVHistory.h"
#include "extras/HistoryForm.h"
#include "extras/HistoryModel.h"
#include "extras/RunOutputForm.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Small but uneven on purpose: the second line does not parse, the third has a ';' in its message
// and lasts 90 seconds, and only the first names a report. The expected orders in the sort test
// follow from these differences, so a change here changes them too.
const QByteArray kLines =
    "Web Watcher;0;Page changed;2026-01-02 10:00:00;2026-01-02 10:00:05;/o/r.html\r\n"
    "garbage without fields\r\n"
    "Mail Check;2;Login refused; try again;2026-01-02 11:00:00;2026-01-02 11:01:30;\r\n"
    "News Headlines;1;3 new headlines;2026-01-02 12:00:00;2026-01-02 12:00:00;\r\n";

// Gives the text the view would show, since data() without a role asks for the display role. The
// row counts in the model's present order, after filter and sort.
QString Cell(const THistoryModel *model, int row, int column)
{
    return model->index(row, column).data().toString();
}

// Reads the rows from top to bottom, so a comparison with its result checks the filter and the
// order together.
QStringList Messages(const THistoryModel *model)
{
    QStringList m;
    for (int i = 0; i < model->rowCount(); ++i)
        m << Cell(model, i, THistoryModel::MsgColumn);
    return m;
}

// A history of n lines "Run <i>" by three agents, each line about 90 bytes.
QByteArray ManyLines(int n, int from = 0)
{
    QByteArray lines;
    for (int i = from; i < from + n; ++i)
        lines += QByteArrayLiteral("Agent ") + char('A' + i % 3) + ';' + QByteArray::number(i % 4) +
                 ";Run " + QByteArray::number(i) +
                 ";2026-01-03 08:00:00;2026-01-03 08:00:" + QByteArray::number(10 + i % 40) +
                 ";/o/r" + QByteArray::number(i) + ".html\r\n";
    return lines;
}

// The files the desktop is asked to open.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    // Paths in the order they were asked for. An empty list means that nothing reached the
    // desktop.
    QStringList Files;
public slots:
    // QDesktopServices calls this by its name, "open", so it must stay a slot that takes one QUrl.
    void open(const QUrl &url) { Files.append(url.toLocalFile()); }
};

} // namespace

// The _data slots give the rows for the tests of the same name. UrlCatcher and this class both
// have Q_OBJECT in a .cpp file, so the .moc include at the end serves both.
class HistoryFormTest final : public QObject
{
    Q_OBJECT

private slots:
    void parsesLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("msg");
        QTest::newRow("plain") << "A;0;done;2026-01-01 00:00:00;2026-01-01 00:00:01;" << true
                               << "done";
        // A message may hold ';', so its end is found from the back: the last three fields are
        // start, stop and report. What lies between the kind and those is the message, here
        // "a;b;c".
        QTest::newRow("semicolons in the message")
            << "A;3;a;b;c;2026-01-01 00:00:00;2026-01-01 00:00:01;r" << true << "a;b;c";
        QTest::newRow("kind 7") << "A;7;x;2026-01-01 00:00:00;2026-01-01 00:00:01;" << false << "";
        // Month 13 has the shape of a stamp but is no date, so the digits alone are not enough for
        // a line to count as parsed.
        QTest::newRow("bad time") << "A;0;x;2026-13-01 00:00:00;2026-01-01 00:00:01;" << false
                                  << "";
        QTest::newRow("too few fields") << "A;0;x" << false << "";
    }
    void parsesLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, parsed);
        QFETCH(QString, msg);
        const THistoryEntry entry = ParseHistoryLine(line);
        QCOMPARE(entry.parsed, parsed);
        QCOMPARE(entry.msg, msg);
        // The raw text is kept even when the line does not parse, while the message stays empty.
        QCOMPARE(entry.line, line);
    }

    // Only what was appended is read; a partial last line waits for its end; a shorter file is
    // read again from the start.
    void readerFollowsTheFile()
    {
        testsupport::TestEnv env;
        const QString path =
            env.writeFile(QStringLiteral("History.dat"),
                          "a;0;one;2026-01-01 00:00:00;2026-01-01 00:00:00;\r\nb;0;tw");
        THistoryReader reader(path);
        // Two lines are begun but only the first has its end, so one is returned. "b;0;tw" must
        // stay unread, or the rest of it would later come in as a line of its own.
        QCOMPARE(reader.ReadNew().size(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("o;2026-01-01 00:00:00;2026-01-01 00:00:00;\r\n");
        file.close();
        const auto next = reader.ReadNew();
        QCOMPARE(next.size(), 1);
        QCOMPARE(next[0].msg, QStringLiteral("two"));
        QVERIFY(reader.ReadNew().isEmpty());
        // Three bytes are fewer than were read before, and that is how the reader can tell the
        // file was begun anew. "x" does not parse but still counts as a line.
        env.writeFile(QStringLiteral("History.dat"), "x\r\n");
        bool restarted = false;
        QCOMPARE(reader.ReadNew(&restarted).size(), 1);
        QVERIFY(restarted);
    }

    // A FIFO in History.dat's place reads as no lines: opening it would wait for a writer.
    void aHistoryThatIsNoFileReadsAsEmpty()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        const QString path = env.baseFolder() + QStringLiteral("History.dat");
        // The name is there but it is no regular file. Opening a FIFO for reading blocks until
        // somebody opens it for writing, and nobody does here, so a plain open would hang the
        // test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        THistoryReader reader(path);
        THistoryLines lines;
        QVERIFY(reader.ReadInto(lines));
        QVERIFY(lines.empty());
        QVERIFY(reader.ReadTail(lines, qint64(64 << 10)).isEmpty());
        QVERIFY(lines.empty());
        THistoryForm form;
        form.show();
        // Reading() must be false straight after show(): a form left waiting for the FIFO would
        // still be reading.
        QVERIFY(!form.Reading());
        QCOMPARE(form.Model()->rowCount(), 0);
    }

    // The newest lines first, then the rest: together every line once, in the file's order,
    // over several files, however small the tail asked for.
    void readsTheTailThenTheHead_data()
    {
        QTest::addColumn<qint64>("tailBytes");
        QTest::addColumn<int>("older"); // lines in History.1.dat, the rest of 5010 in History.dat
        QTest::newRow("less than a line") << qint64(1) << 10;
        QTest::newRow("a few lines") << qint64(300) << 10;
        QTest::newRow("most of the file") << qint64(400000) << 10;
        QTest::newRow("more than the files") << qint64(10 << 20) << 10;
        QTest::newRow("History.dat just begun anew") << qint64(64 << 10) << 5009;
    }
    void readsTheTailThenTheHead()
    {
        QFETCH(qint64, tailBytes);
        QFETCH(int, older);
        testsupport::TestEnv env;
        const QString rotated = env.writeFile(QStringLiteral("History.1.dat"), ManyLines(older));
        const QString path = env.writeFile(QStringLiteral("History.dat"),
                                           ManyLines(5010 - older, older) + "Agent D;0;par");
        THistoryReader reader(QStringList{rotated, path});
        THistoryLines lines;
        // The head tells ReadHead() what the tail left out. ReadHead() is static and needs only
        // that value, not the reader, which goes on to follow the end of the file.
        const THistoryHead head = reader.ReadTail(lines, tailBytes);
        QVERIFY(!lines.empty());
        // The partial "Agent D;0;par" comes after this line in the file, yet it must not be
        // counted as one.
        QCOMPARE(lines.Msg(lines.size() - 1), "Run 5009");
        // As much as was asked for, or a line.
        QVERIFY(lines.size() >= std::min<qint64>(5010, std::max<qint64>(1, tailBytes / 100)));
        // Read into a separate set and put in front afterwards. Each set numbers its agents as it
        // meets them: a tail of only "Run 5009" starts with Agent C (5009 % 3 is 2), the head with
        // Agent A. Prepend() has to bring the numbers together.
        THistoryLines rest;
        THistoryReader::ReadHead(head, rest);
        lines.Prepend(std::move(rest));
        QCOMPARE(lines.size(), 5010);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines.Msg(i), "Run " + QByteArray::number(i));
            // Looks the agent up by its number and compares it with the name in the line. A number
            // left over from the set it was read in would give another agent.
            QCOMPARE(lines.Agents().value(lines[i].agent), lines.Agent(i));
        }
        // Agent D appears only in the partial line, so it is not among the agents yet. A fourth
        // name would mean that the line was taken too early or an agent was entered twice.
        QCOMPARE(lines.Agents().size(), 3);

        // Only what follows is read next, the partial line once it is whole.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("tial;2026-01-01 00:00:00;2026-01-01 00:00:00;\r\n");
        file.close();
        THistoryLines fresh;
        QVERIFY(reader.ReadInto(fresh));
        QCOMPARE(fresh.size(), 1);
        QCOMPARE(fresh.Msg(0), "partial");
        QCOMPARE(fresh.Agent(0), "Agent D");
    }

    // A file of many megabytes is mapped and parsed in pieces side by side: the lines, their
    // fields and the agents' numbers (in the order first seen) are as one pass gives them, with
    // agents first met late in the file, lines that do not parse, empty lines and bare LFs.
    void readsALargeFileAsOnePass()
    {
        testsupport::TestEnv env;
        QByteArray text;
        QStringList messages, agents;
        const int n = 120000; // about 10 MB
        // "Middle" and "Last" are met once each, at 60000 and 119998, so a later piece finds
        // agents that the first does not have. They must still be numbered after A, B and C.
        for (int i = 0; i < n; ++i) {
            QString agent = QStringLiteral("Agent %1").arg(QChar(u'A' + i % 3));
            if (i == n / 2)
                agent = QStringLiteral("Middle");
            if (i == n - 2)
                agent = QStringLiteral("Last");
            if (!agents.contains(agent))
                agents << agent;
            // Up to 49 x's make the lines differ in length, so the places where the file is
            // divided do not fall at the same point of a line.
            const QByteArray msg = "Run " + QByteArray::number(i) + QByteArray(i % 50, 'x');
            text += agent.toUtf8() + ';' + QByteArray::number(i % 4) + ';' + msg +
                    ";2026-01-03 08:00:00;2026-01-03 08:00:30;/o/r.html" + (i % 7 ? "\r\n" : "\n");
            messages << QString::fromLatin1(msg);
            if (i % 1000 == 0) {
                // The garbage text counts as a line and the empty line after it does not. With 120
                // such places, 120000 + 120 = 120120 lines are expected.
                text += "not a line of the history\r\n\r\n";
                messages << QStringLiteral("not a line of the history");
            }
        }
        const QString path = env.writeFile(QStringLiteral("History.dat"), text + "Agent A;0;par");
        THistoryReader reader(path);
        THistoryLines lines;
        QVERIFY(reader.ReadInto(lines));
        QCOMPARE(lines.size(), messages.size());
        QStringList agentNames;
        for (const QByteArray &agent : lines.Agents())
            agentNames << QString::fromUtf8(agent);
        QCOMPARE(agentNames, agents);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(QString::fromUtf8(lines.Msg(i)), messages[i]);
            // A negative kind marks a line that did not parse. Such a line has no agent, times or
            // report to compare, only its text as the message.
            if (lines[i].kind >= 0) {
                QCOMPARE(lines.Agents().value(lines[i].agent), lines.Agent(i));
                QCOMPARE(lines[i].seconds, 30);
                QCOMPARE(lines.Report(i), "/o/r.html");
            }
        }
    }

    // A file made shorter by someone else while its lines are shown neither ends the program
    // (reading the mapped bytes past the new end would) nor passes for whole: its lines read as
    // garbage until the file is read again from its start.
    void aFileCutShortWhileShownIsReadAgain_data()
    {
        // Bytes left in the file of about 5.3 MB. With 100 only the first line, 68 bytes long, is
        // still whole, so one line is expected after the file is read again.
        QTest::addColumn<qint64>("keep");
        QTest::newRow("emptied") << qint64(0);
        QTest::newRow("cut in half") << qint64(3 << 20);
        QTest::newRow("cut within the first page") << qint64(100);
    }
    void aFileCutShortWhileShownIsReadAgain()
    {
        QFETCH(qint64, keep);
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        const QByteArray text = ManyLines(70000);
        const QString path = env.writeFile(QStringLiteral("base/History.dat"), text);
        THistoryForm form;
        // Set up before show(), because the reading starts there. wait() looks only for a signal
        // that comes after the call, so it is called only while Reading() is still true.
        QSignalSpy done(&form, &THistoryForm::ReadingDone);
        form.show();
        if (form.Reading())
            QVERIFY(done.wait(60000));
        THistoryModel *model = form.Model();
        QCOMPARE(model->rowCount(), 70000);
        QFile file(path);
        QVERIFY(file.resize(keep));
        // Every line's texts, those now past the end too.
        for (int row = 0; row < model->rowCount(); row += 97) {
            for (int column = 0; column < THistoryModel::kColumns; ++column)
                Cell(model, row, column);
            model->EntryAt(row);
        }
        // Sorting and filtering go through the texts of the lines as well, so they have to bear
        // the missing bytes just as the cells do.
        model->sort(THistoryModel::MsgColumn);
        model->SetFilter(QString(), -1, QStringLiteral("run 6"));
        model->SetFilter(QString(), -1, QString());
        form.ReadNewLines();
        if (form.Reading())
            QVERIFY(done.wait(60000));
        // Only a line whose LF lies within the kept bytes is whole, so counting the LFs gives the
        // number of lines. The piece cut off after the last LF is not shown.
        QTRY_COMPARE(model->Lines().size(), text.first(keep).count('\n'));
    }

    void sortsByEachColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("messages");
        const QString page = "Page changed", garbage = "garbage without fields",
                      login = "Login refused; try again", news = "3 new headlines";
        // Column -1 means unsorted, which is the newest line first. The order is 0 for ascending
        // and 1 for descending, as in Qt::SortOrder.
        QTest::newRow("file order") << -1 << 0 << QStringList{news, login, garbage, page};
        // The line that does not parse has no time, agent or kind and comes before real values
        // when ascending.
        QTest::newRow("time up") << 0 << 0 << QStringList{garbage, page, login, news};
        QTest::newRow("time down") << 0 << 1 << QStringList{news, login, page, garbage};
        QTest::newRow("agent") << 1 << 0 << QStringList{garbage, login, news, page};
        QTest::newRow("agent down") << 1 << 1 << QStringList{page, news, login, garbage};
        QTest::newRow("kind") << 2 << 0 << QStringList{garbage, page, news, login};
        QTest::newRow("message") << 3 << 0 << QStringList{news, garbage, login, page};
        // Equal keys: the newest first.
        QTest::newRow("duration down") << 4 << 1 << QStringList{login, page, news, garbage};
        // Three of the lines have no report. They tie and keep the newest first, news, login,
        // garbage, and the one with a report comes last.
        QTest::newRow("report") << 5 << 0 << QStringList{news, login, garbage, page};
    }
    void sortsByEachColumn()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, messages);
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        env.writeFile(QStringLiteral("base/History.dat"), kLines);
        THistoryForm form;
        form.show();
        QTreeView *view = form.View();
        // The selected line stays selected and current wherever it moves.
        view->setCurrentIndex(form.Model()->index(1, 0));
        view->sortByColumn(column, Qt::SortOrder(order));
        QCOMPARE(Messages(form.Model()), messages);
        // The current index must move with its line, not stay at row 1. For "agent down" the login
        // line goes to row 2, and the view has to report that row.
        QCOMPARE(form.Model()->EntryAt(view->currentIndex().row()).msg, "Login refused; try again");
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0].row(), view->currentIndex().row());
    }

    // Many lines are sorted aside: meanwhile the rows stay as they were and usable, then they
    // take their order at once, the selected line still selected and current; a line appended
    // meanwhile is sorted in with the rest.
    void sortsManyLinesAside()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        const int n = 120000;
        const QString path = env.writeFile(QStringLiteral("base/History.dat"), ManyLines(n));
        THistoryForm form;
        QSignalSpy done(&form, &THistoryForm::ReadingDone);
        form.show();
        if (form.Reading())
            QVERIFY(done.wait(60000));
        THistoryModel *model = form.Model();
        QTreeView *view = form.View();
        view->setCurrentIndex(model->index(5, 0));
        view->sortByColumn(THistoryModel::MsgColumn, Qt::AscendingOrder);
        // Checked straight after the call: with this many lines the sort must not be done before
        // sortByColumn() returns, or the window would stand still meanwhile.
        QVERIFY(model->Sorting());
        // Still the newest line on top. Rows that changed before the sort is finished would show a
        // half-made order.
        QCOMPARE(Cell(model, 0, THistoryModel::MsgColumn), QStringLiteral("Run 119999"));
        const QLabel *count = form.findChild<QLabel *>(QStringLiteral("CountLabel"));
        QVERIFY2(count->text().contains("sorting"), qPrintable(count->text()));
        // Moves the view away from the selected line, so that finding it in sight at the end means
        // the view followed it there.
        view->scrollToBottom();
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // Lower case on purpose. Without regard to case "run 0a" belongs between "Run 0" and "Run
        // 1"; sorted by plain character codes it would end up after all the "Run" lines.
        file.write("Agent B;0;run 0a;2026-01-03 08:00:00;2026-01-03 08:00:10;\r\n");
        file.close();
        form.ReadNewLines();
        QTRY_VERIFY_WITH_TIMEOUT(!model->Sorting(), 60000);
        QCOMPARE(model->rowCount(), n + 1);
        const QStringList first{"Run 0", "run 0a", "Run 1", "Run 10", "Run 100"};
        for (int row = 0; row < first.size(); ++row)
            QCOMPARE(Cell(model, row, THistoryModel::MsgColumn), first[row]);
        QString before;
        // Every seventh row is enough to follow the order through the whole list, since a text
        // must not come before the one seen earlier.
        for (int row = 0; row < model->rowCount(); row += 7) {
            const QString msg = Cell(model, row, THistoryModel::MsgColumn);
            QVERIFY2(QString::compare(before, msg, Qt::CaseInsensitive) <= 0, qPrintable(msg));
            before = msg;
        }
        // Row 5 was selected while the newest was on top, and 119999 - 5 = 119994.
        QCOMPARE(model->EntryAt(view->currentIndex().row()).msg, QStringLiteral("Run 119994"));
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0].row(), view->currentIndex().row());
        // and in sight where it went
        QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
        QVERIFY(
            !form.findChild<QLabel *>(QStringLiteral("CountLabel"))->text().contains("sorting"));
    }

    void filtersByText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        // The text is looked for without regard to case in the message and, as the next row shows,
        // in the agent.
        QTest::newRow("any case") << "PAGE" << QStringList{"Page changed"};
        QTest::newRow("in the agent") << "watcher" << QStringList{"Page changed"};
        QTest::newRow("a line that does not parse")
            << "without" << QStringList{"garbage without fields"};
        // Ä and ä are two bytes each in UTF-8, so lowering ASCII letters alone would not find this
        // line.
        QTest::newRow("beyond ASCII") << "GEÄNDERT" << QStringList{"Größe geändert"};
        QTest::newRow("nowhere") << "plums" << QStringList{};
        QTest::newRow("empty") << ""
                               << QStringList{"Größe geändert", "3 new headlines",
                                              "Login refused; try again", "garbage without fields",
                                              "Page changed"};
    }
    void filtersByText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        THistoryLines lines;
        // Lines can be added from bytes in memory, so this test needs no file, root or form. The
        // added line is the last and therefore the first one shown.
        lines.AppendBlock(kLines + QStringLiteral("Wetter;0;Größe geändert;2026-01-02 "
                                                  "13:00:00;2026-01-02 13:00:00;\r\n")
                                       .toUtf8());
        THistoryModel model;
        model.SetLines(std::move(lines));
        // An empty agent and kind -1 leave these two filters open, so only the text decides.
        model.SetFilter(QString(), -1, text);
        QCOMPARE(Messages(&model), messages);
    }

    // A large file: the newest lines show at once, the rest join them at the bottom, and a
    // filter and a sort set meanwhile hold for all of them.
    void showsTheNewestAtOnceAndTheRestLater()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        env.writeFile(QStringLiteral("base/History.dat"), ManyLines(20000));
        THistoryForm form;
        QSignalSpy done(&form, &THistoryForm::ReadingDone);
        form.show();
        THistoryModel *model = form.Model();
        // The test depends on the file being large enough for show() to return before the rest is
        // read. A smaller one could be complete by now, and the wait below would then time out.
        QVERIFY(form.Reading());
        QVERIFY(model->rowCount() > 0);
        QVERIFY(model->rowCount() < 20000);
        QCOMPARE(Cell(model, 0, THistoryModel::MsgColumn), QStringLiteral("Run 19999"));
        QVERIFY(done.wait());
        QCOMPARE(model->rowCount(), 20000);
        // The rest joins below, so the rows already on screen keep their places while it arrives.
        QCOMPARE(Cell(model, 19999, THistoryModel::MsgColumn), QStringLiteral("Run 0"));
        // Three agents and the entry at index 0 that stands for no agent filter. The head must not
        // add again those known from the tail.
        QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("AgentBox"))->count(), 4);

        // Read again: this time filtered and sorted before the rest comes.
        env.writeFile(QStringLiteral("base/History.dat"), ManyLines(20000, 1));
        THistoryForm again;
        QSignalSpy doneAgain(&again, &THistoryForm::ReadingDone);
        again.show();
        auto *agent = again.findChild<QComboBox *>(QStringLiteral("AgentBox"));
        agent->setCurrentIndex(agent->findText(QStringLiteral("Agent B")));
        // Index 0 shows every kind, so a kind stands at its number plus one: kind 2 is at index 3.
        again.findChild<QComboBox *>(QStringLiteral("KindBox"))->setCurrentIndex(3); // Error
        QTest::mouseClick(again.View()->header()->viewport(), Qt::LeftButton, {},
                          QPoint(again.View()->header()->sectionViewportPosition(3) + 5, 5));
        QVERIFY(doneAgain.wait());
        // Lines i with i % 3 == 1 (Agent B) and i % 4 == 2 (Error), by message.
        THistoryModel *filtered = again.Model();
        // Both conditions together mean i % 12 == 10. From 1 to 20000 that is 10, 22, 34 and so on
        // up to 19990, which makes 1666 lines.
        QCOMPARE(filtered->rowCount(), 1666);
        QCOMPARE(Cell(filtered, 0, THistoryModel::MsgColumn), QStringLiteral("Run 10"));
        // Messages are compared as text, so 10006 comes before 22. It is the next number starting
        // with 10 that leaves 10 when divided by 12; 100, 1000 and 10000 each leave 4.
        QCOMPARE(Cell(filtered, 1, THistoryModel::MsgColumn), QStringLiteral("Run 10006"));
        // The numbers go through QLocale because the label writes them in the user's format, so
        // the text differs from one locale to another.
        QVERIFY(again.findChild<QLabel *>(QStringLiteral("CountLabel"))
                    ->text()
                    .startsWith(QStringLiteral("%1 of %2 lines")
                                    .arg(QLocale().toString(1666), QLocale().toString(20000))));
    }

    void showsNewestFirstWithFiltersAndFollows()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        // kLines followed by 300 more. Only kLines is written at first; the rest is appended later
        // with mid(kLines.size()), so that one large addition can be watched as well.
        QByteArray many = kLines;
        for (int i = 0; i < 300; ++i)
            many += "Web Watcher;" + QByteArray::number(i % 3) + ";Run " + QByteArray::number(i) +
                    ";2026-01-03 08:00:00;2026-01-03 08:00:" + QByteArray::number(10 + i % 40) +
                    ";\r\n";
        env.writeFile(QStringLiteral("base/History.dat"), kLines);
        THistoryForm form;
        form.show();
        THistoryModel *view = form.Model();
        QCOMPARE(Messages(view), QStringList({"3 new headlines", "Login refused; try again",
                                              "garbage without fields", "Page changed"}));
        QCOMPARE(Cell(view, 1, THistoryModel::AgentColumn), QStringLiteral("Mail Check"));
        QCOMPARE(Cell(view, 1, THistoryModel::KindColumn), QStringLiteral("Error"));
        // From 11:00:00 to 11:01:30 is 90 seconds. The expected text comes from the same
        // DurationText() the program has, so this checks the value and not the wording.
        QCOMPARE(Cell(view, 1, THistoryModel::DurationColumn), DurationText(90));
        QCOMPARE(Cell(view, 3, THistoryModel::ReportColumn), QStringLiteral("/o/r.html"));
        // Row 2 is the line that does not parse: without a time the cell stays empty and does not
        // show some default date.
        QCOMPARE(Cell(view, 2, THistoryModel::TimeColumn), QString());
        QCOMPARE(Cell(view, 3, THistoryModel::TimeColumn),
                 DateTimeText(StampToDateTime(QStringLiteral("2026-01-02 10:00:00"))));

        auto *kind = form.findChild<QComboBox *>(QStringLiteral("KindBox"));
        kind->setCurrentIndex(3); // Error
        QCOMPARE(Messages(view), QStringList{"Login refused; try again"});
        // Each filter is put back before the next is set, because they hold together: with Error
        // still chosen, "Web Watcher" would find nothing.
        kind->setCurrentIndex(0);
        auto *agent = form.findChild<QComboBox *>(QStringLiteral("AgentBox"));
        agent->setCurrentIndex(agent->findText(QStringLiteral("Web Watcher")));
        QCOMPARE(Messages(view), QStringList{"Page changed"});
        agent->setCurrentIndex(0);
        QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("SearchEdit")),
                         QStringLiteral("GARBAGE"));
        QCOMPARE(Messages(view), QStringList{"garbage without fields"});
        form.findChild<QLineEdit *>(QStringLiteral("SearchEdit"))->clear();

        // An agent appends: the line shows at the top without a reread.
        QTRY_VERIFY(form.Following());
        {
            TTVHistory history;
            history.SetAgent(QStringLiteral("Mail Check"));
            history.SetMsg(QStringLiteral("2 messages waiting"));
            history.WriteInformation();
        }
        QTRY_COMPARE(view->rowCount(), 5);
        QCOMPARE(Cell(view, 0, THistoryModel::MsgColumn), QStringLiteral("2 messages waiting"));

        QFile file(store.Root() + QStringLiteral("History.dat"));
        QVERIFY(file.open(QIODevice::Append));
        file.write(many.mid(kLines.size()));
        file.close();
        // 4 lines, the one from Mail Check and the 300 appended at once make 305.
        QTRY_COMPARE(view->rowCount(), 305);
        form.resize(1000, 520);

        {
            TTVHistory history;
            history.SetAgent(QStringLiteral("Web Watcher"));
            history.SetMsg(QStringLiteral("Page changed"));
            history.SetReport(env.writeFile(QStringLiteral("base/Output/page.html"), "<p>x</p>"));
            history.WriteInformation();
        }
        QTRY_COMPARE(view->rowCount(), 306);
        testsupport::saveScreenshot(&form, QStringLiteral("run-history"));
    }

    // A double click shows the line's report as the desktop shows that kind of file. The
    // history names the file, so a program there is refused, not run; a desktop with nothing to
    // open it says so.
    void aReportIsShownNeverRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // empty: opened
        QTest::newRow("a document") << "document"
                                    << "";
        QTest::newRow("a program") << "program"
                                   << "%1 is a program, not a report: it is not started from the "
                                      "Run History.";
        QTest::newRow("nothing opens it")
            << "no opener"
            << "Could not open %1: no program on this computer opens this kind of file.";
    }

    void aReportIsShownNeverRun()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        // The script would create this file if it were run, so its absence at the end shows that
        // the program was not started by any way, including ones the URL handler does not see.
        const QString mark = env.path() + QStringLiteral("/ran");
        const QString report =
            kind == QLatin1String("program")
                ? env.writeScript(QStringLiteral("base/Output/report.sh"),
                                  "touch '" + mark.toUtf8() + "'\n")
                : env.writeFile(QStringLiteral("base/Output/report.html"), "<p>news</p>");
        {
            TTVHistory history;
            history.SetAgent(QStringLiteral("Web Watcher"));
            history.SetMsg(QStringLiteral("Page changed"));
            history.SetReport(report);
            history.WriteInformation();
        }
        // Declared before the guard below, so it is destroyed after it: the handler is removed
        // while the object it points to still exists.
        UrlCatcher opened;
        if (kind == QLatin1String("document"))
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        // No opener to be found: the desktop's launchers are looked for on the search path.
        const QByteArray path = qgetenv("PATH");
        if (kind == QLatin1String("no opener"))
            qputenv("PATH", env.path().toUtf8());
        // QVERIFY and QCOMPARE return from the test when they fail, so restoring the handler and
        // PATH in plain lines at the end would be skipped and the next rows would run with them
        // changed.
        const auto restore = qScopeGuard([&] {
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
            qputenv("PATH", path);
        });
        testsupport::ScriptedPrompts prompts;
        // The expected prompt must be set up before the click, since it is answered while the
        // double click is still being handled. A document sets up none.
        if (!message.isEmpty())
            prompts.Expect(kind == QLatin1String("program") ? TMsgKind::Warning : TMsgKind::Error,
                           TMsgButtons::Ok, message.arg(report), TMsgAnswer::Ok);
        THistoryForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.Model()->rowCount(), 1);
        auto *list = form.View();
        const QRect row = list->visualRect(form.Model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(prompts.AllAnswered());
        // Only the document may reach the desktop. For the other two rows the list stays empty and
        // the prompt is the only result.
        QCOMPARE(opened.Files, message.isEmpty() ? QStringList{report} : QStringList());
        QVERIFY(!QFileInfo::exists(mark));
    }

    // The files the history was rotated into are read too, also when it is rotated while the
    // window is open; Show Output opens the output of the run a line belongs to (of runs that
    // went at once, the one of the schedule named like the line's agent), and is off for a line
    // no run's output goes with.
    void rotatedFilesAndShowOutput()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        env.writeFile(QStringLiteral("base/History.1.dat"),
                      "Old Agent;0;Before rotation;2026-01-01 10:00:00;2026-01-01 10:00:00;\r\n");
        // Three seconds back, so that both runs below and the line written after them fall into
        // the past few seconds, and the second run can start a second later without lying in the
        // future.
        const qint64 started = QDateTime::currentMSecsSinceEpoch() - 3000;
        {
            TRunLog log(QStringLiteral("News.ags"), started);
            log.Note(QStringLiteral("== News.exe =="));
            log.Append("fetched 3 pages\nwarning: one feed was slow\n");
            log.Close();
            // A run of another schedule that went at the same time, started later.
            TRunLog other(QStringLiteral("Other.ags"), started + 1000);
            other.Append("not this one\n");
            other.Close();
        }
        TTVHistory line;
        // The stamp in the file holds whole seconds while the log was started with milliseconds,
        // so the two starts may differ by part of a second and still belong together.
        line.SetStartTime(FromQDateTime(QDateTime::fromMSecsSinceEpoch(started)));
        line.SetAgent(QStringLiteral("News"));
        line.SetMsg(QStringLiteral("Completed in 2.9 s"));
        QVERIFY(line.WriteInformation());

        THistoryForm form;
        form.resize(900, 360);
        form.show();
        THistoryModel *model = form.Model();
        QTRY_COMPARE(Messages(model), QStringList({"Completed in 2.9 s", "Before rotation"}));
        auto *button = form.findChild<QPushButton *>(QStringLiteral("ShowOutputBtn"));
        auto *action = form.findChild<QAction *>(QStringLiteral("ShowOutput1"));
        QVERIFY(button && action);
        QVERIFY(form.View()->actions().contains(action));
        // No line is current yet, so there is no run to show. Row 1 below is the other case: a
        // line is current but no output goes with it.
        QVERIFY(!button->isEnabled());
        form.View()->setCurrentIndex(model->index(1, 0));
        QVERIFY(!button->isEnabled() && !action->isEnabled());
        form.View()->setCurrentIndex(model->index(0, 0));
        QVERIFY(button->isEnabled() && action->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Found as a child of the history form, so it exists only once the button has been
        // pressed.
        auto *output = form.findChild<TRunOutputForm *>();
        QVERIFY(output);
        QTRY_VERIFY(output->isVisible());
        QVERIFY2(output->Text().contains(QStringLiteral("fetched 3 pages")),
                 qPrintable(output->Text()));
        testsupport::saveScreenshot(output, QStringLiteral("run-history-output"));
        output->close();

        // Rotated while the window is open, the history is read again over all its files.
        QTRY_VERIFY(form.Following());
        // With limit 0 even this small file is rotated. The next entry then starts a new
        // History.dat, and the form must read the rotated files along with it: taking only the new
        // file would lose two of the three messages.
        QVERIFY(TTVHistory::Rotate(0));
        line.SetAgent(QStringLiteral("Mail Check"));
        line.SetMsg(QStringLiteral("2 messages waiting"));
        QVERIFY(line.WriteInformation());
        QTRY_COMPARE(Messages(model),
                     QStringList({"2 messages waiting", "Completed in 2.9 s", "Before rotation"}));
    }
};
TOLVANE_TEST(HistoryFormTest)
#include "HistoryFormTest.moc"
