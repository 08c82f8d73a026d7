/*
 * Drives the database viewer's two windows, and the viewer as a service on the session bus, with
 * files under a TestEnv of each test's own. The window tests build a form on a path, find its
 * widgets by object name, act on them as a user would and compare the screen with the bytes on
 * disk. Where a form may ask something, the answer is queued in ScriptedPrompts before the action
 * that raises the question. The bus test talks to a separate viewer process and ends it by process
 * id.
 */
#include "DbfFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "dbviewer/DbBrowseForm.h"
#include "dbviewer/DbTextForm.h"
#include "dbviewer/DbViewerObject.h"
#include "platform/Exceptions.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>

#include <signal.h>
#include <sys/stat.h>

using testsupport::ScriptedPrompts;
using testsupport::TestEnv;

namespace {

// An unreadable file yields a marker text, so a comparison tells a file that is missing from one
// that is empty.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Gives 0 when the file cannot be examined. Two files that exist at the same time on one file
// system have different inode numbers, so a changed number shows that a save replaced the file and
// did not write into it.
ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QString changedText(const QString &name)
{
    return QStringLiteral("The text of '%1' has changed.\n\nDo you want to save the changes?")
        .arg(name);
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class DbViewerTest final : public QObject
{
    Q_OBJECT

private slots:
    void browseShowsRecordsReadOnly();
    void browseTellsOfATruncatedTable();
    void browseSurvivesATableCutWhileOpen();
    void textKeepsLineEndsAndSavesInOneStep();
    void textKeepsWesternEncoding();
    void textOfANewFile();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void saveFailureIsShownAndKeepsTheText();
    void activatedOverTheBus();
};

void DbViewerTest::browseShowsRecordsReadOnly()
{
    TestEnv env;
    TDbBrowseForm form(env.writeFile("base/Output/Results.dbf", dbffixture::sample()));
    form.show();
    auto *view = form.findChild<QTableView *>("RecordsView");
    QVERIFY(view);
    QAbstractItemModel *model = view->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("AMOUNT"));
    // Model rows count from 0 and the header shows record numbers from 1, so row 1 is record 2;
    // the star marks it as deleted.
    QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("*2"));
    QCOMPARE(model->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Mail Check"));
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(form.windowTitle(), QStringLiteral("Results.dbf - Database Viewer"));
    QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("3 records"));
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    testsupport::saveScreenshot(&form, "DbBrowseForm");
}

void DbViewerTest::browseTellsOfATruncatedTable()
{
    TestEnv env;
    const QByteArray whole = dbffixture::sample();
    // Ten bytes off the end take the byte after the last record and nine of the third record's 30,
    // so only two whole records are left of the three the header declares.
    TDbBrowseForm form(env.writeFile("cut.dbf", whole.left(whole.size() - 10)));
    QCOMPARE(form.findChild<QTableView *>("RecordsView")->model()->rowCount(), 2);
    QCOMPARE(form.statusBar()->currentMessage(),
             QStringLiteral("The table is cut short: 2 of 3 records could be read."));
    QVERIFY_THROWS_EXCEPTION(EInOutError, TDbBrowseForm(env.writeFile("bad.dbf", "not a table")));
}

// Another program cuts the table while it is shown: what is left stays, and the window says so.
void DbViewerTest::browseSurvivesATableCutWhileOpen()
{
    TestEnv env;
    QList<QList<QByteArray>> records;
    for (int i = 0; i < 400; ++i)
        records.append({QByteArray::number(i)});
    const QByteArray whole = dbffixture::table({{"N", 'C', 30}}, records);
    const QString path = env.writeFile("long.dbf", whole);
    TDbBrowseForm form(path);
    auto *view = form.findChild<QTableView *>("RecordsView");
    QAbstractItemModel *model = view->model();
    QCOMPARE(model->rowCount(), 400);
    // Ten records are left, far less than a page of the file.
    const int headerLength = 32 + 32 + 1;
    // One record is the deletion mark plus 30 bytes, 31 in all. The file shrinks to 65 + 10 * 31 =
    // 375 bytes, while the record at index 399 used to start at 65 + 399 * 31 = 12434, whole pages
    // beyond the new end.
    QVERIFY(QFile::resize(path, headerLength + 10 * 31));

    QCOMPARE(model->data(model->index(5, 0)).toString(), QStringLiteral("5"));
    QCOMPARE(model->data(model->index(399, 0)).toString(), QString());
    // The row count may follow later through the event loop, so it is polled and not compared at
    // once.
    QTRY_COMPARE(model->rowCount(), 10);
    QCOMPARE(
        form.statusBar()->currentMessage(),
        QStringLiteral("The table was cut short while open: 10 of 400 records are still there."));
    QCOMPARE(model->data(model->index(9, 0)).toString(), QStringLiteral("9"));
    form.resize(520, 300);
    testsupport::saveScreenshot(&form, "DbBrowseFormCutWhileOpen");
}

void DbViewerTest::textKeepsLineEndsAndSavesInOneStep()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString path = env.writeFile("base/Output/notes.txt", "first\r\nsecond\r\n");
    const ino_t before = inodeOf(path);
    TDbTextForm form(path, QString());
    form.show();
    auto *edit = form.findChild<QPlainTextEdit *>("TextEdit");
    QCOMPARE(edit->toPlainText(), QStringLiteral("first\nsecond\n"));
    QVERIFY(!form.isWindowModified());

    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "third");
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(form.isWindowModified());
    form.findChild<QAction *>("Save1")->trigger();

    // Comes before the inode check, as a missing file would give 0 there and so also count as
    // different.
    QCOMPARE(contentsOf(path), QByteArray("first\r\nsecond\r\nthird\r\n"));
    QVERIFY(!form.isWindowModified());
    // Saved into a new file that took the old one's place; nothing left beside it.
    QVERIFY(inodeOf(path) != before);
    QCOMPARE(QDir(env.baseFolder() + "Output").entryList(QDir::Files | QDir::Hidden),
             QStringList{"notes.txt"});
    QVERIFY(form.close());
    QVERIFY(prompts.AllAnswered());
}

void DbViewerTest::textKeepsWesternEncoding()
{
    TestEnv env;
    // A lone 0xFC byte followed by r is not valid UTF-8, so the file has to be read in a
    // single-byte encoding. The hex escape ends at r, which is no hex digit.
    const QString path = env.writeFile("west.txt", "Z\xfcrich\n");
    TDbTextForm form(path, QString());
    auto *edit = form.findChild<QPlainTextEdit *>("TextEdit");
    QCOMPARE(edit->toPlainText(), QStringLiteral("Zürich\n"));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "Genf");
    QVERIFY(form.Save1Click());
    QCOMPARE(contentsOf(path), QByteArray("Z\xfcrich\nGenf"));
    // A letter that Latin-1 cannot hold makes the file UTF-8 rather than lose it.
    edit->insertPlainText(QStringLiteral("€"));
    QVERIFY(form.Save1Click());
    // The whole file changes its encoding: ü grows from the byte FC to C3 BC, and € becomes E2 82
    // AC.
    QCOMPARE(contentsOf(path), QStringLiteral("Zürich\nGenf€").toUtf8());
}

void DbViewerTest::textOfANewFile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString path = env.baseFolder() + "new.txt";
    // The second argument is the text that a file which does not exist yet starts with. It counts
    // as unsaved although nobody typed, which is why closing asks.
    TDbTextForm form(path, QStringLiteral("start\n"));
    QCOMPARE(form.findChild<QPlainTextEdit *>("TextEdit")->toPlainText(),
             QStringLiteral("start\n"));
    QVERIFY(!QFile::exists(path));
    prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, changedText("new.txt"),
                   TMsgAnswer::Yes);
    QVERIFY(form.close());
    QCOMPARE(contentsOf(path), QByteArray("start\n"));
    QVERIFY(prompts.AllAnswered());
}

void DbViewerTest::closingAsksAboutChanges_data()
{
    QTest::addColumn<TMsgAnswer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("onDisk");
    // The typed text follows the final line break of "old\n" and adds none of its own, so the
    // saved file ends in "new" without one.
    QTest::newRow("yes saves") << TMsgAnswer::Yes << true << QByteArray("old\nnew");
    QTest::newRow("no drops the changes") << TMsgAnswer::No << true << QByteArray("old\n");
    QTest::newRow("cancel stays open") << TMsgAnswer::Cancel << false << QByteArray("old\n");
}

void DbViewerTest::closingAsksAboutChanges()
{
    QFETCH(TMsgAnswer, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, onDisk);
    TestEnv env;
    ScriptedPrompts prompts;
    const QString path = env.writeFile("a.txt", "old\n");
    TDbTextForm form(path, QString());
    form.show();
    auto *edit = form.findChild<QPlainTextEdit *>("TextEdit");
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "new");
    prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, changedText("a.txt"), answer);
    form.findChild<QAction *>("Close1")->trigger();
    QCOMPARE(form.isVisible(), !closed);
    QCOMPARE(contentsOf(path), onDisk);
    QVERIFY(prompts.AllAnswered());
}

void DbViewerTest::saveFailureIsShownAndKeepsTheText()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString path = env.writeFile("gone/a.txt", "old\n");
    TDbTextForm form(path, QString());
    form.show();
    auto *edit = form.findChild<QPlainTextEdit *>("TextEdit");
    QTest::keyClicks(edit, "x");
    // With the folder gone the save cannot create its file, whoever runs the test; a
    // write-protected folder would not stop root.
    QVERIFY(QDir(env.path() + "/gone").removeRecursively());

    prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, changedText("a.txt"),
                   TMsgAnswer::Yes);
    // The two prompts come in this order: Yes to the question starts the save, whose failure is
    // then shown and calls off the close.
    prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                   QStringLiteral("Cannot save '%1': No such file or directory.").arg(path),
                   TMsgAnswer::Ok);
    form.close();
    QVERIFY(form.isVisible());
    QVERIFY(form.isWindowModified());
    QVERIFY(prompts.AllAnswered());
}

void DbViewerTest::activatedOverTheBus()
{
    TestEnv env;
    const QString table = env.writeFile("base/Output/Results.dbf", dbffixture::sample());
    // Forty bytes are enough to get past the length check, so the refusal names the first byte:
    // 'x' is 0x78.
    const QString bad = env.writeFile("base/Output/Broken.dbf", QByteArray(40, 'x'));
    const QString text = env.writeFile("base/Output/notes.txt", "n\n");
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    // The viewer the bus starts draws off screen, however this test was started.
    QDBusMessage setEnv =
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "UpdateActivationEnvironment");
    // The call carries a map of strings to strings, which QtDBus can only send once the type is
    // registered. The environment has to be set before the viewer is first addressed, because a
    // running process would not take it over.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    setEnv << QVariant::fromValue(QMap<QString, QString>{{"QT_QPA_PLATFORM", "offscreen"}});
    const QDBusMessage envSet = bus.call(setEnv);
    QVERIFY2(envSet.type() == QDBusMessage::ReplyMessage, qPrintable(envSet.errorMessage()));

    QDBusInterface viewer(TDbViewerObject::ServiceName, TDbViewerObject::ObjectPath,
                          TDbViewerObject::ServiceName, bus);
    QDBusReply<void> browsed = viewer.call("BrowseDb", table);
    QVERIFY2(browsed.isValid(), qPrintable(browsed.error().message()));
    // Asked after the first call, when the service has an owner; the id is kept for ending the
    // process below.
    const QDBusReply<uint> pid = bus.interface()->servicePid(TDbViewerObject::ServiceName);
    QVERIFY(pid.isValid() && pid.value() > 0);

    QDBusReply<void> refused = viewer.call("BrowseDb", bad);
    QCOMPARE(refused.error().name(), QStringLiteral("org.brenlow.Tolvane.Error.Exception"));
    QCOMPARE(
        refused.error().message(),
        QStringLiteral("'%1' is not a valid dBASE table: unknown version byte 0x78.").arg(bad));
    QDBusReply<void> missing = viewer.call("EditDbText", env.path() + "/no/such/folder", QString());
    QVERIFY(missing.isValid()); // a new file in the making; saving would report the folder
    QDBusReply<void> edited = viewer.call("EditDbText", text, QString());
    QVERIFY2(edited.isValid(), qPrintable(edited.error().message()));
    QDBusReply<void> folder = viewer.call("EditDbText", env.path(), QString());
    QCOMPARE(folder.error().name(), QStringLiteral("org.brenlow.Tolvane.Error.Exception"));
    // A FIFO in a table's place is refused at once; opening it would wait for a writer.
    const QString fifo = env.path() + "/base/Output/Pipe.dbf";
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const char *method : {"BrowseDb", "EditDbText"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            TDbViewerObject::ServiceName, TDbViewerObject::ObjectPath, TDbViewerObject::ServiceName,
            QString::fromLatin1(method));
        call << fifo;
        if (QByteArray(method) == "EditDbText")
            call << QString();
        // A viewer stuck on the FIFO would run into the five-second limit, and QtDBus reports that
        // as an error message too. Only the text checked below tells a real refusal from such a
        // timeout.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QVERIFY2(reply.errorMessage().contains("it is not a regular file"),
                 qPrintable(reply.errorMessage()));
    }

    // Its windows stay open for the user; the test ends the viewer it started.
    QCOMPARE(::kill(pid_t(pid.value()), SIGTERM), 0);
    // The bus drops the name once the viewer's connection is gone, so this waits for the process
    // to let go and does not trust the signal alone.
    QTRY_VERIFY_WITH_TIMEOUT(!bus.interface()->isServiceRegistered(TDbViewerObject::ServiceName),
                             10000);
}

TOLVANE_TEST(DbViewerTest)
#include "DbViewerTest.moc"
