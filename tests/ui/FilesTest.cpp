/*
 * Tests how TFiles copies, moves and deletes, using real files in a TestEnv and, for some cases, a
 * second file system. Except in the full-disk test, which records errors through RecordingUi, the
 * questions and errors pass through TFilesDialogs to the ScriptedPrompts queue, so their wording
 * and order are checked along with the files. A test builds its tree, queues the answers, runs the
 * operation and then compares what is on both sides. The answers must be queued before the
 * operation, which asks while it runs.
 */
#include "ScriptedPrompts.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Files.h"
#include "ui/FilesDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

using testsupport::ScriptedPrompts;
using testsupport::TestEnv;

namespace {

// The marker tells a file that cannot be read from an empty one, so a lost file never compares
// equal to empty contents.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Looks at a link itself, not at its target, and gives 0 on failure. An inode that is the same
// before and after a move shows that the item was renamed, not copied and deleted.
ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// What the Trash holds for an item: its file there and the original path of its .trashinfo.
struct Trashed
{
    QString file;
    QString originalPath;
};

QList<Trashed> trashOf(const TestEnv &env)
{
    // The Trash keeps each item under files/ and a description of the same name, plus
    // ".trashinfo", under info/.
    const QString trash = env.dataHome() + QStringLiteral("/Trash/");
    QList<Trashed> result;
    const QStringList infos = QDir(trash + QStringLiteral("info")).entryList({"*.trashinfo"});
    for (const QString &info : infos) {
        QSettings ini(trash + QStringLiteral("info/") + info, QSettings::IniFormat);
        // The path is stored percent-encoded: "Mail%20Check.agp" has to become "Mail Check.agp"
        // before it can be compared.
        const QString encoded = ini.value(QStringLiteral("Trash Info/Path")).toString();
        // Cuts the 10 characters of ".trashinfo", so "Daily.agm.trashinfo" leads to
        // files/Daily.agm.
        result.append({trash + QStringLiteral("files/") + info.chopped(10),
                       QUrl::fromPercentEncoding(encoded.toUtf8())});
    }
    return result;
}

// Clicks Cancel in the progress dialog as soon as it shows.
class ProgressCanceller final
{
public:
    ProgressCanceller()
    {
        // The file operation blocks the test, so this runs only when events are handled during the
        // operation. The timer is a member and stops with the object, so the captured pointer
        // stays valid.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QProgressDialog *>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                // A failure here is recorded in the running test but leaves only this function,
                // not the test.
                QVERIFY(dialog->objectName() == QLatin1String("FilesProgress"));
                if (auto *cancel = dialog->findChild<QPushButton *>()) {
                    cancel->click();
                    m_clicked = true;
                }
            }
        });
        // An interval of 0 fires each time the event loop has nothing else to do.
        m_poll.start(0);
    }
    bool clicked() const { return m_clicked; }

private:
    QTimer m_poll;
    bool m_clicked = false;
};

// Answers every question with yes and keeps the failures reported.
class RecordingUi final : public TFilesUi
{
public:
    // Keeps a reference to the caller's list, which must outlive this object. That lets the test
    // read the errors after the object itself has been handed to TFiles.
    explicit RecordingUi(QStringList &errors)
        : m_errors(errors)
    {
    }
    TOverwriteAnswer AskOverwrite(const QString &, const QString &) override
    {
        return TOverwriteAnswer::Yes;
    }
    bool ConfirmDelete(const QStringList &) override { return true; }
    void BeginProgress(TFileOp, qint64) override {}
    bool Progress(qint64, const QString &) override { return true; }
    void EndProgress() override {}
    void ReportError(TFileOp, const QString &message) override { m_errors.append(message); }

private:
    QStringList &m_errors;
};

} // namespace

// Qt Test pairs each _data slot with the test of the same name and runs that test once per row.
// Each test makes its own TestEnv, so no files pass from one to the next.
class FilesTest final : public QObject
{
    Q_OBJECT

private slots:
    void copiesTreesWithModesAndMergesFolders();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void moveOnOneFileSystemRenames();
    void refusesToPutAFolderIntoItself();
    void failureMidwayKeepsEveryFile();
    void moveAcrossFileSystems();
    void cancelledCrossDeviceMoveLosesNothing();
    void moveToAFullDiskKeepsTheOriginal_data();
    void moveToAFullDiskKeepsTheOriginal();
    void deleteGoesToTheTrash_data();
    void deleteGoesToTheTrash();
    void deleteDeclinedKeepsEverything();
};

void FilesTest::copiesTreesWithModesAndMergesFolders()
{
    TestEnv env;
    // Nothing is queued, so any question during these copies fails the test.
    ScriptedPrompts prompts;
    env.writeFile("src/Tools/one.txt", "one");
    env.writeFile("src/Tools/deep/two.txt", "two");
    env.writeScript("src/Tools/run.agp", "exit 0\n");
    env.writeFile("src/.hidden", "h");
    // The target folder Tools exists beforehand with a file of its own, which has to survive the
    // merge.
    env.writeFile("dest/Tools/kept.txt", "kept");
    // The link is relative, so its copy must lead to the copied one.txt beside it and not back to
    // the source.
    QVERIFY(QFile::link("one.txt", env.path() + "/src/Tools/link.txt"));

    TFiles files(std::make_unique<TFilesDialogs>());
    QVERIFY(files.Copy({env.path() + "/src/Tools", env.path() + "/src/.hidden"},
                       env.path() + "/dest/"));

    const QString dest = env.path() + "/dest/";
    QCOMPARE(contentsOf(dest + "Tools/one.txt"), QByteArray("one"));
    QCOMPARE(contentsOf(dest + "Tools/deep/two.txt"), QByteArray("two"));
    QCOMPARE(contentsOf(dest + "Tools/kept.txt"), QByteArray("kept"));
    QCOMPARE(contentsOf(dest + ".hidden"), QByteArray("h"));
    QVERIFY(QFileInfo(dest + "Tools/run.agp").isExecutable());
    QCOMPARE(QFileInfo(dest + "Tools/link.txt").symLinkTarget(), dest + "Tools/one.txt");
    // Copying has to keep the modification time as well as the contents.
    QCOMPARE(QFileInfo(dest + "Tools/one.txt").lastModified(),
             QFileInfo(env.path() + "/src/Tools/one.txt").lastModified());
    QCOMPARE(contentsOf(env.path() + "/src/Tools/one.txt"), QByteArray("one"));

    // Copying items into the folder they are in leaves them alone.
    QVERIFY(files.Copy({dest + "Tools/one.txt"}, dest + "Tools"));
    QCOMPARE(contentsOf(dest + "Tools/one.txt"), QByteArray("one"));
    QVERIFY(prompts.AllAnswered());
}

void FilesTest::overwriteQuestion_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("confirm");
    // One answer for each question expected; a question beyond these counts as unexpected and
    // fails the row.
    QTest::addColumn<QList<TMsgAnswer>>("answers");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("cCopied");
    QTest::addColumn<bool>("result");

    using A = TMsgAnswer;
    // The five cases run once as a copy and once as a move, ten rows in all.
    for (const bool move : {false, true}) {
        const char *op = move ? "move" : "copy";
        // Declining one file is not a failure: the others are still handled and the result is
        // true.
        QTest::addRow("%s: yes, no", op)
            << move << true << QList<A>{A::Yes, A::No} << QByteArray("new a") << QByteArray("old b")
            << true << true;
        QTest::addRow("%s: no, yes", op)
            << move << true << QList<A>{A::No, A::Yes} << QByteArray("old a") << QByteArray("new b")
            << true << true;
        // Only one answer is queued for two clashes, so asking about b.agm would fail.
        QTest::addRow("%s: yes to all asks once", op)
            << move << true << QList<A>{A::YesToAll} << QByteArray("new a") << QByteArray("new b")
            << true << true;
        // Cancel at a.agm also keeps b.agm and c.agm from being handled, and the call returns
        // false.
        QTest::addRow("%s: cancel stops", op)
            << move << true << QList<A>{A::Cancel} << QByteArray("old a") << QByteArray("old b")
            << false << false;
        QTest::addRow("%s: no confirmation", op)
            << move << false << QList<A>{} << QByteArray("new a") << QByteArray("new b") << true
            << true;
    }
}

void FilesTest::overwriteQuestion()
{
    QFETCH(bool, move);
    QFETCH(bool, confirm);
    QFETCH(QList<TMsgAnswer>, answers);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, cCopied);
    QFETCH(bool, result);

    TestEnv env;
    ScriptedPrompts prompts;
    const QString src = env.path() + "/src/";
    const QString dest = env.path() + "/dest/";
    env.writeFile("src/a.agm", "new a");
    env.writeFile("src/b.agm", "new b");
    env.writeFile("src/c.agm", "new c");
    env.writeFile("dest/a.agm", "old a");
    env.writeFile("dest/b.agm", "old b");
    const QStringList clashes{"a.agm", "b.agm"};
    // The answers go to the clashing files in list order. c.agm has no counterpart in the target,
    // so no question is queued for it.
    for (int i = 0; i < answers.size(); ++i)
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesYesToAllNoCancel,
                       TFilesDialogs::OverwriteText(src + clashes[i], dest + clashes[i]),
                       answers[i]);

    TFiles files(std::make_unique<TFilesDialogs>());
    files.SetConfirm(confirm);
    const QStringList list{src + "a.agm", src + "b.agm", src + "c.agm"};
    QCOMPARE(move ? files.Move(list, dest) : files.Copy(list, dest), result);
    // In these rows the only reason for a false result is Cancel, so the two must be opposites.
    QCOMPARE(files.Aborted(), !result);
    QVERIFY(prompts.AllAnswered());

    QCOMPARE(contentsOf(dest + "a.agm"), a);
    QCOMPARE(contentsOf(dest + "b.agm"), b);
    QCOMPARE(QFile::exists(dest + "c.agm"), cCopied);
    // A moved file leaves its place; one that stayed behind is still whole.
    const QByteArray moved[] = {a, b, cCopied ? QByteArray("new c") : QByteArray()};
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("abc").mid(i, 1) + ".agm";
        // In the row "move: yes, no", a ends as "new a", so src/a.agm must be gone; b ends as "old
        // b", so src/b.agm must still hold "new b". After a copy nothing is gone.
        const bool gone = move && moved[i].startsWith("new");
        QCOMPARE(QFile::exists(src + name), !gone);
        if (!gone)
            QCOMPARE(contentsOf(src + name), QByteArray("new ") + name.left(1).toLatin1());
    }
    // Counts hidden files too, so a temporary file left in the target would show.
    QVERIFY(QDir(dest).entryList(QDir::Files | QDir::Hidden).size() == (cCopied ? 3 : 2));
}

void FilesTest::moveOnOneFileSystemRenames()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString agents = env.baseFolder() + "Agents/";
    env.writeScript("base/Agents/Sub/Mail.agp", "exit 0\n");
    env.writeFile("base/Agents/Sub/Inner/News.agp", "news");
    // Taken before the move, to be compared with the inodes at the new places.
    const ino_t mail = inodeOf(agents + "Sub/Mail.agp");
    const ino_t inner = inodeOf(agents + "Sub/Inner");

    // "<up one level>" hands the folder with "../" after it.
    TFiles files(std::make_unique<TFilesDialogs>());
    // Agents/Sub/../ is Agents/ itself, so both items must land one level up, the folder Inner
    // with its contents.
    QVERIFY(files.Move({agents + "Sub/Mail.agp", agents + "Sub/Inner"}, agents + "Sub/../"));

    QCOMPARE(inodeOf(agents + "Mail.agp"), mail);
    QCOMPARE(inodeOf(agents + "Inner"), inner);
    QCOMPARE(contentsOf(agents + "Inner/News.agp"), QByteArray("news"));
    QVERIFY(!QFile::exists(agents + "Sub/Mail.agp"));
    QVERIFY(!QFile::exists(agents + "Sub/Inner"));
    QVERIFY(prompts.AllAnswered());
}

void FilesTest::refusesToPutAFolderIntoItself()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString top = env.path() + "/Top";
    env.writeFile("Top/Sub/a.txt", "a");
    // The errors are queued in the order of the calls below: first the move, then the copy.
    prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                   QStringLiteral("Cannot move '%1' into itself.").arg(top), TMsgAnswer::Ok);
    prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                   QStringLiteral("Cannot copy '%1' into itself.").arg(top), TMsgAnswer::Ok);

    TFiles files(std::make_unique<TFilesDialogs>());
    QVERIFY(!files.Move({top}, top + "/Sub"));
    // The same target with a trailing "/" must be recognised too.
    QVERIFY(!files.Copy({top}, top + "/Sub/"));
    // A refusal is a failure but not an abort, which stands for the user's own decision.
    QVERIFY(!files.Aborted());
    // Nothing may have been created in Sub before the refusal.
    QCOMPARE(QDir(top + "/Sub").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"a.txt"});
    QVERIFY(prompts.AllAnswered());
}

void FilesTest::failureMidwayKeepsEveryFile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString src = env.path() + "/src/";
    const QString dest = env.path() + "/dest/";
    env.writeFile("src/a.agm", "a");
    env.writeFile("src/b.agm", "b");
    env.writeFile("src/c.agm", "c");
    // This makes a folder named b.agm in the target, so the second of the three moves cannot
    // succeed.
    env.writeFile("dest/b.agm/inside.txt", "a folder where a file would go");
    prompts.Expect(
        TMsgKind::Error, TMsgButtons::Ok,
        QStringLiteral("Cannot replace the folder '%1' with a file.").arg(dest + "b.agm"),
        TMsgAnswer::Ok);

    TFiles files(std::make_unique<TFilesDialogs>());
    QVERIFY(!files.Move({src + "a.agm", src + "b.agm", src + "c.agm"}, dest));
    // The move stops at the first failure: a.agm has already arrived and stays there, b.agm is
    // untouched and c.agm is not tried.
    QCOMPARE(contentsOf(dest + "a.agm"), QByteArray("a"));
    QCOMPARE(contentsOf(src + "b.agm"), QByteArray("b"));
    QCOMPARE(contentsOf(src + "c.agm"), QByteArray("c"));
    QVERIFY(!QFile::exists(src + "a.agm"));
    QVERIFY(!QFile::exists(dest + "c.agm"));
    QVERIFY(prompts.AllAnswered());
}

void FilesTest::moveAcrossFileSystems()
{
    TestEnv env;
    ScriptedPrompts prompts;
    QTemporaryDir other(QStringLiteral("/dev/shm/tolvane-files-XXXXXX"));
    struct stat a, b;
    // Different device numbers prove that a plain rename cannot work and the files must be copied.
    // When both folders are on the same device the test would show nothing, so it is skipped.
    if (!other.isValid() || ::stat(QFile::encodeName(other.path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(env.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        QSKIP("no second file system at /dev/shm");

    env.writeFile("src/Pack/one.txt", "one");
    env.writeScript("src/Pack/deep/run.agp", "exit 0\n");
    // Pack exists on the other side already, so the folders are merged and one.txt needs an
    // answer.
    QDir(other.path()).mkpath("Pack");
    QFile old(other.path() + "/Pack/one.txt");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old one") > 0);
    // Closing writes the buffered text out before the move looks at the file.
    old.close();
    prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesYesToAllNoCancel,
                   TFilesDialogs::OverwriteText(env.path() + "/src/Pack/one.txt",
                                                other.path() + "/Pack/one.txt"),
                   TMsgAnswer::Yes);

    TFiles files(std::make_unique<TFilesDialogs>());
    QVERIFY(files.Move({env.path() + "/src/Pack"}, other.path()));
    QCOMPARE(contentsOf(other.path() + "/Pack/one.txt"), QByteArray("one"));
    QVERIFY(QFileInfo(other.path() + "/Pack/deep/run.agp").isExecutable());
    // Once all its contents are across, the source folder itself must be gone.
    QVERIFY(!QFile::exists(env.path() + "/src/Pack"));
    QVERIFY(prompts.AllAnswered());
}

void FilesTest::cancelledCrossDeviceMoveLosesNothing()
{
    TestEnv env;
    ScriptedPrompts prompts;
    QTemporaryDir other(QStringLiteral("/dev/shm/tolvane-files-XXXXXX"));
    if (!other.isValid())
        QSKIP("no /dev/shm");
    // 8 << 20 is 8388608 bytes. The copy must still be under way when Cancel is clicked, or there
    // would be nothing to stop.
    const QByteArray big(8 << 20, 'x');
    const QString source = env.writeFile("src/big.agm", big);
    const QString kept = other.path() + "/big.agm";
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesYesToAllNoCancel,
                   TFilesDialogs::OverwriteText(source, kept), TMsgAnswer::Yes);

    // The progress dialog shows at once here, and Cancel is clicked as soon as it does.
    ProgressCanceller canceller;
    TFiles files(std::make_unique<TFilesDialogs>(nullptr, 0));
    QVERIFY(!files.Move({source}, other.path()));
    // Makes sure the move failed because of the click and not for some other reason.
    QVERIFY(canceller.clicked());
    QVERIFY(files.Aborted());
    QCOMPARE(contentsOf(source), big);
    // The question was answered with Yes, yet the old file must survive: it may be replaced only
    // once the new copy is complete.
    QCOMPARE(contentsOf(kept), QByteArray("old"));
    // Hidden entries are listed too, so a partial copy left under another name would be found.
    QCOMPARE(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"big.agm"});
    QVERIFY(prompts.AllAnswered());
}

void FilesTest::moveToAFullDiskKeepsTheOriginal_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("new file") << false;
    QTest::newRow("replacing a file") << true;
}

// The copy across does not fit: the original stays, an old target stays, the failure is told.
void FilesTest::moveToAFullDiskKeepsTheOriginal()
{
    QFETCH(bool, replacing);
    TestEnv env;
    // The disk holds 64 KB and the file below has 256 << 10 = 262144 bytes, four times as much, so
    // the copy is sure to run out of space.
    testsupport::SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QByteArray big(256 << 10, 'x');
    const QString source = env.writeFile("src/big.agm", big);
    const QString target = disk.filePath("big.agm");
    // The inner scope closes the old file, and so writes it out, before the move begins.
    if (replacing) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }

    QStringList errors;
    TFiles files(std::make_unique<RecordingUi>(errors));
    QVERIFY(!files.Move({source}, disk.path()));
    // The failure must be reported exactly once, with the system's own reason in the text.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("No space left on device")),
             qPrintable(errors.first()));
    QCOMPARE(contentsOf(source), big);
    QCOMPARE(contentsOf(target), replacing ? QByteArray("old") : QByteArray("<missing>"));
    // Whatever part was written before the space ran out must have been removed again.
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             replacing ? QStringList{"big.agm"} : QStringList{});
}

void FilesTest::deleteGoesToTheTrash_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("question");

    // The wording depends on the selection: a single file is named, a single folder is named along
    // with its contents, and several items are only counted.
    QTest::newRow("one file") << QStringList{"Missions/Daily.agm"}
                              << "Are you sure you want to move 'Daily.agm' to the Trash?";
    QTest::newRow("one folder")
        << QStringList{"Agents/Old"}
        << "Are you sure you want to move the folder 'Old' and all its contents to the Trash?";
    QTest::newRow("several items") << QStringList{"Agents/Old", "Agents/Mail Check.agp"}
                                   << "Are you sure you want to move these 2 items to the Trash?";
}

void FilesTest::deleteGoesToTheTrash()
{
    QFETCH(QStringList, items);
    QFETCH(QString, question);

    TestEnv env;
    ScriptedPrompts prompts;
    env.writeFile("base/Missions/Daily.agm", "[MissionInfo]\r\nAgent=Mail.agp\r\n");
    env.writeFile("base/Agents/Old/inside.agp", "inside");
    env.writeFile("base/Agents/Mail Check.agp", "mail");
    QStringList paths;
    QMap<QString, QByteArray> before;
    for (const QString &item : items) {
        paths.append(env.baseFolder() + item);
        // A folder is judged by the file inside it: for Agents/Old the contents of
        // Agents/Old/inside.agp are remembered. A file is judged by its own contents.
        const QString probe =
            QFileInfo(paths.last()).isDir() ? paths.last() + "/inside.agp" : paths.last();
        before.insert(probe, contentsOf(probe));
    }
    prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNo, question, TMsgAnswer::Yes);

    TFiles files(std::make_unique<TFilesDialogs>());
    QVERIFY(files.Delete(paths));
    QVERIFY(prompts.AllAnswered());

    const QList<Trashed> trash = trashOf(env);
    // One Trash entry per item given, so a folder counts once however much it holds.
    QCOMPARE(trash.size(), items.size());
    for (const QString &path : paths) {
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        // Matched by the recorded original path, because the name inside the Trash may differ from
        // the old one.
        const auto found = std::find_if(trash.begin(), trash.end(),
                                        [&](const Trashed &t) { return t.originalPath == path; });
        QVERIFY2(found != trash.end(), qPrintable(path));
        // Restoring puts the item back whole.
        QVERIFY(QFile::rename(found->file, path));
    }
    // By now every item has been moved back, so the contents must equal those read before
    // deleting.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(contentsOf(it.key()), it.value());
}

void FilesTest::deleteDeclinedKeepsEverything()
{
    TestEnv env;
    ScriptedPrompts prompts;
    // The "&" must reach the prompt service as it stands, neither doubled nor dropped.
    const QString file = env.writeFile("base/Schedules/&Daily.ags", "s");
    // This file is never created. The question must therefore name the one remaining file, not
    // speak of 2 items.
    const QString gone = env.baseFolder() + "Schedules/gone.ags";
    prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNo,
                   "Are you sure you want to move '&Daily.ags' to the Trash?", TMsgAnswer::No);

    // Items that are gone already are left out of the question.
    TFiles files(std::make_unique<TFilesDialogs>());
    QVERIFY(!files.Delete({file, gone}));
    // Answering No counts as an abort, like Cancel in the overwrite question.
    QVERIFY(files.Aborted());
    QCOMPARE(contentsOf(file), QByteArray("s"));
    QVERIFY(trashOf(env).isEmpty());

    // Without confirmation nothing is asked, and nothing to delete is no failure.
    files.SetConfirm(false);
    // No answer is left in the queue, so a question here would fail the test. The file still goes
    // to the Trash and is not erased.
    QVERIFY(files.Delete({file}));
    QVERIFY(!QFile::exists(file));
    QCOMPARE(trashOf(env).size(), 1);
    QVERIFY(files.Delete({gone}));
    QVERIFY(prompts.AllAnswered());
}

// Comes after the class because the macro creates an object of it, which needs the complete type.
TOLVANE_TEST(FilesTest)
#include "FilesTest.moc"
