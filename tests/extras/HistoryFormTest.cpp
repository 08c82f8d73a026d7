#include "TestMain.h"

#include "Screenshot.h"
#include "TestEnv.h"

#include "exec/HistoryReader.h"
#include "exec/TVHistory.h"
#include "extras/HistoryForm.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

const QByteArray kLines =
    "Web Watcher;0;Page changed;2026-01-02 10:00:00;2026-01-02 10:00:05;/o/r.html\r\n"
    "garbage without fields\r\n"
    "Mail Check;2;Login refused; try again;2026-01-02 11:00:00;2026-01-02 11:01:30;\r\n"
    "News Headlines;1;3 new headlines;2026-01-02 12:00:00;2026-01-02 12:00:00;\r\n";

QStringList Messages(TListView *view)
{
    QStringList m;
    for (int i = 0; i < view->count(); ++i)
        m << view->item(i)->subItem(2);
    return m;
}

} // namespace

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
        QTest::newRow("semicolons in the message")
            << "A;3;a;b;c;2026-01-01 00:00:00;2026-01-01 00:00:01;r" << true << "a;b;c";
        QTest::newRow("kind 7") << "A;7;x;2026-01-01 00:00:00;2026-01-01 00:00:01;" << false << "";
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
        QCOMPARE(reader.ReadNew().size(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("o;2026-01-01 00:00:00;2026-01-01 00:00:00;\r\n");
        file.close();
        const auto next = reader.ReadNew();
        QCOMPARE(next.size(), 1);
        QCOMPARE(next[0].msg, QStringLiteral("two"));
        QVERIFY(reader.ReadNew().isEmpty());
        env.writeFile(QStringLiteral("History.dat"), "x\r\n");
        bool restarted = false;
        QCOMPARE(reader.ReadNew(&restarted).size(), 1);
        QVERIFY(restarted);
    }

    void showsNewestFirstWithFiltersAndFollows()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        QByteArray many = kLines;
        for (int i = 0; i < 300; ++i)
            many += "Web Watcher;" + QByteArray::number(i % 3) + ";Run " + QByteArray::number(i) +
                    ";2026-01-03 08:00:00;2026-01-03 08:00:" + QByteArray::number(10 + i % 40) +
                    ";\r\n";
        env.writeFile(QStringLiteral("base/History.dat"), kLines);
        THistoryForm form;
        form.show();
        TListView *view = form.View();
        QCOMPARE(Messages(view), QStringList({"3 new headlines", "Login refused; try again",
                                              "garbage without fields", "Page changed"}));
        QCOMPARE(view->item(1)->subItem(0), QStringLiteral("Mail Check"));
        QCOMPARE(view->item(1)->subItem(1), QStringLiteral("Error"));
        QCOMPARE(view->item(1)->subItem(3), DurationText(90));
        QCOMPARE(view->item(3)->subItem(4), QStringLiteral("/o/r.html"));

        auto *kind = form.findChild<QComboBox *>(QStringLiteral("KindBox"));
        kind->setCurrentIndex(3); // Error
        QCOMPARE(Messages(view), QStringList{"Login refused; try again"});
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
        QTRY_COMPARE(view->count(), 5);
        QCOMPARE(view->item(0)->subItem(2), QStringLiteral("2 messages waiting"));

        QFile file(store.Root() + QStringLiteral("History.dat"));
        QVERIFY(file.open(QIODevice::Append));
        file.write(many.mid(kLines.size()));
        file.close();
        QTRY_COMPARE(view->count(), 305);
        form.resize(1000, 520);

        // A double click opens the report; here the report is a program that leaves a mark.
        const QString mark = env.path() + QStringLiteral("/opened");
        const QString report =
            env.writeScript(QStringLiteral("report.sh"), "touch '" + mark.toUtf8() + "'\n");
        {
            TTVHistory history;
            history.SetAgent(QStringLiteral("Web Watcher"));
            history.SetMsg(QStringLiteral("Page changed"));
            history.SetReport(report);
            history.WriteInformation();
        }
        QTRY_COMPARE(view->count(), 306);
        emit view->itemActivated(view->item(0));
        QTRY_VERIFY(QFileInfo::exists(mark));
        testsupport::saveScreenshot(&form, QStringLiteral("run-history"));
    }
};
TOLVANE_TEST(HistoryFormTest)
#include "HistoryFormTest.moc"
