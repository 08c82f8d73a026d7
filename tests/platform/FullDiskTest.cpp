/*
 * Fills a small disk on purpose and checks what file writers and the registry store do when no
 * room is left: they must report the failure and keep the old content readable. Four free
 * functions bring different ways of writing under one signature, so one data-driven test runs each
 * against the same full disk. Two tests put the store itself on such a disk through
 * TOLVANE_REGISTRY, set before a TRegistry is opened. Tests that need the disk are skipped where
 * it cannot be had; the last one looks at file modes instead.
 */
#include "RunProgram.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/IniProfile.h"
#include "platform/Registry.h"
#include "platform/RegistryFile.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives a marker text instead of an empty array, so a lost file and
// an emptied one look different in a failed comparison.
QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A writer that replaces the file; true when it reported success.
using Writer = std::function<bool(const QString &fileName)>;

// Turns the exception of a failed export into false; an exception of an unrelated type still
// escapes and fails the test.
bool exportKey(const QString &fileName)
{
    try {
        TRegistryFile::Export({HKEY::CurrentUser, QStringLiteral("Software\\Brenlow")}, fileName);
        return true;
    } catch (const EInOutError &) {
        return false;
    }
}

// The same export from a process of its own, judged by its exit code. The -y lets it replace the
// existing file without a question, since no answer is supplied.
bool exportWithTool(const QString &fileName)
{
    const auto run = testsupport::runProgram(QStringLiteral(TOLVANE_REG_TOOL),
                                             {QStringLiteral("export"),
                                              QStringLiteral("HKCU\\Software\\Brenlow"), fileName,
                                              QStringLiteral("-y")},
                                             {}, 30000);
    return run.exitCode == 0;
}

bool writeIni(const QString &fileName)
{
    return WritePrivateProfileString(QStringLiteral("General"), QStringLiteral("Big"),
                                     QString(200, u'y'), fileName);
}

bool replaceWhole(const QString &fileName)
{
    return TAtomicFile::Replace(fileName, QByteArray(8192, 'z')).isEmpty();
}

} // namespace

// addColumn and QFETCH carry a Writer through Qt's meta-type system, which has to know the type;
// the macro must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Writer)

// Every way a file is replaced: on a full disk the old file stays whole and the writer says so.
class FullDiskTest final : public QObject
{
    Q_OBJECT

private slots:
    void writersKeepTheOldFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::newRow("profile write") << Writer(writeIni);
        QTest::newRow("export") << Writer(exportKey);
        QTest::newRow("tolvane-reg export") << Writer(exportWithTool);
        QTest::newRow("whole file") << Writer(replaceWhole);
    }

    void writersKeepTheOldFile()
    {
        QFETCH(Writer, writer);
        testsupport::TestEnv env;
        {
            // The filler makes each export more than 20000 bytes long. The inner scope ends this
            // connection before a writer runs.
            TRegistry registry;
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Brenlow\\Tolvane"), true));
            registry.WriteString(QStringLiteral("Filler"), QString(20000, u'f'));
        }
        testsupport::SmallDisk disk(64);
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QByteArray old = "[General]\r\nName=kept\r\n";
        const QString fileName = disk.filePath(QStringLiteral("good.ini"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        // Closing pushes out what QFile still buffers, so the old content is on the disk before
        // fill() takes the remaining room.
        file.close();
        disk.fill();

        QVERIFY(!writer(fileName));
        QCOMPARE(readAll(fileName), old);
        // Hidden entries are listed too, so a temporary file left behind by the failed writer
        // would show up here.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral(".fill"), QStringLiteral("good.ini")}));

        disk.unfill();
        // The same writer succeeds once there is room, so the refusal above came from the full
        // disk and left nothing that blocks a retry.
        QVERIFY(writer(fileName));
        QVERIFY(readAll(fileName) != old);
    }

    // The file's first key fits, its second does not: the store is left exactly as it was.
    void importFailingHalfWayChangesNothing()
    {
        testsupport::TestEnv env;
        testsupport::SmallDisk disk(512);
        SKIP_WITHOUT_SMALL_DISK(disk);
        qputenv("TOLVANE_REGISTRY", QFile::encodeName(disk.filePath(QStringLiteral("r.db"))));
        TRegistry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Brenlow"), true));
        registry.WriteString(QStringLiteral("Old"), QStringLiteral("before"));
        // The import file is written through env, not to the small disk. Its second value is 2 <<
        // 20 = 2097152 bytes long.
        const QString file =
            env.writeFile(QStringLiteral("import.reg"),
                          "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brenlow]\r\n"
                          "\"Old\"=\"after\"\r\n\"Small\"=\"fits\"\r\n\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Brenlow\\Big]\r\n\"Big\"=\"" +
                              QByteArray(2 << 20, 'b') + "\"\r\n");

        QVERIFY_THROWS_EXCEPTION(ERegistryException, TRegistryFile::Import(file));
        QCOMPARE(registry.ReadString(QStringLiteral("Old")), QStringLiteral("before"));
        // Small belongs to the key that fitted, so its absence shows that the first key was undone
        // as well.
        QVERIFY(!registry.ValueExists(QStringLiteral("Small")));
        QVERIFY(!registry.KeyExists(QStringLiteral("\\Software\\Brenlow\\Big")));
        // Afterwards the store takes changes again.
        registry.WriteString(QStringLiteral("Old"), QStringLiteral("later"));
        QCOMPARE(registry.ReadString(QStringLiteral("Old")), QStringLiteral("later"));
    }

    // On a full disk the store is still read (by this process and by the tool), though the
    // journal's index cannot grow; a write fails, saying the disk is full.
    void storeReadsOnAFullDisk()
    {
        testsupport::TestEnv env;
        testsupport::SmallDisk disk(512);
        SKIP_WITHOUT_SMALL_DISK(disk);
        qputenv("TOLVANE_REGISTRY", QFile::encodeName(disk.filePath(QStringLiteral("r.db"))));
        {
            TRegistry registry;
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Brenlow"), true));
            registry.WriteString(QStringLiteral("Kept"), QStringLiteral("readable"));
        } // the last connection ends: the journal and its index go
        disk.fill();
        const auto query = testsupport::runProgram(
            QStringLiteral(TOLVANE_REG_TOOL),
            {QStringLiteral("query"), QStringLiteral("HKCU\\Software\\Brenlow"),
             QStringLiteral("-v"), QStringLiteral("Kept"), QStringLiteral("--data")},
            {}, 30000);
        QVERIFY2(query.exitCode == 0, qPrintable(query.errText()));
        QCOMPARE(query.outText().trimmed(), QStringLiteral("readable"));
        TRegistry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Brenlow"), false));
        QCOMPARE(registry.ReadString(QStringLiteral("Kept")), QStringLiteral("readable"));
        try {
            registry.WriteString(QStringLiteral("Kept"), QStringLiteral("changed"));
            // Reached only when the write did not throw; QFAIL then records the failure and leaves
            // the test function.
            QFAIL("a write on a full disk succeeded");
        } catch (const ERegistryException &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("the disk is full")),
                     qPrintable(e.Message()));
        }
        QCOMPARE(registry.ReadString(QStringLiteral("Kept")), QStringLiteral("readable"));
    }

    // A new file is created with the mode asked for, never wider, even for a moment.
    void newFileModeFromTheFirstByte()
    {
        testsupport::TestEnv env;
        const QString fileName = env.path() + QStringLiteral("/secret.pbk");
        TAtomicFile file(fileName, 0600);
        QVERIFY(file.Open());
        QVERIFY(file.Write("Password=x\n"));
        // Before Commit the bytes lie in a hidden temporary file beside the target, so its mode
        // has to be narrow already, not just that of the finished file.
        const QStringList temps =
            QDir(env.path())
                .entryList({QStringLiteral(".secret.pbk.~*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(temps.size(), 1);
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(env.path() + u'/' + temps.first()).constData(), &st) == 0);
        // The mask drops the file type bits. A file made with the usual 0666 and a umask of 022
        // would show 0644 here.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QVERIFY(file.Commit());
        QVERIFY(::stat(QFile::encodeName(fileName).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(readAll(fileName), QByteArray("Password=x\n"));
    }
};

TOLVANE_TEST(FullDiskTest)
#include "FullDiskTest.moc"
