/*
 * Tests TRegistry and TRegIniFile against a real store file. Values, keys, paths, letter case,
 * roots and errors are exercised through accessors that share one store, so what one writes
 * another has to see. A TestEnv must come first in a test, because an accessor picks its store
 * file when it is constructed. The later tests treat the file itself: its mode, its place, and
 * stores that are damaged, foreign or on a disk that takes no writes. RegistryError turns an
 * expected exception into its message, so a test can check both that a call failed and what it
 * reported.
 */
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Exceptions.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

namespace {

QByteArray ReadBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the permission bits alone, without the file type, or -1 when the file cannot be examined,
// which never equals an expected mode such as 0600.
int FileMode(const QString &fileName)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(fileName).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The message of the ERegistryException that the call throws; none when it does not throw.
std::optional<QString> RegistryError(const std::function<void()> &call)
{
    // Other exception types pass through and fail the test.
    try {
        call();
    } catch (const ERegistryException &error) {
        return error.Message();
    }
    return std::nullopt;
}

// A store with enough values to fill several pages, closed again so all of it is in the file.
void WriteSeveralPages()
{
    TRegistry registry;
    // 300 values of 80 characters come to at least 24000 bytes, so the file reaches past offset
    // 16384, the end of the block that the damage test overwrites.
    registry.OpenKey(QStringLiteral("\\Software\\Filler"), true);
    for (int i = 0; i < 300; ++i)
        registry.WriteString(QStringLiteral("Value%1").arg(i), QString(80, QLatin1Char('x')));
}

void WriteForeignDatabase(const QString &fileName)
{
    // Uses SQLite directly: the result is a valid database, but its one table is not the
    // registry's.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(fileName).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

void Patch(const QString &fileName, qint64 offset, const QByteArray &bytes)
{
    QFile f(fileName);
    // ReadWrite keeps the existing contents; opening for writing alone would truncate the file.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    f.write(bytes);
}

} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesOfEveryType()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Brenlow\\Tolvane\\Main"), true));
        registry.WriteString(QStringLiteral("Text"), QStringLiteral("héllo \"x\"\\y\nz"));
        registry.WriteExpandString(QStringLiteral("Expand"), QStringLiteral("$HOME/x"));
        registry.WriteInteger(QStringLiteral("Number"), -5);
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        registry.WriteBinaryData(QStringLiteral("Bytes"), QByteArray("\x01\x00\xff", 3));
        // An empty name addresses the default value of the key.
        registry.WriteString(QString(), QStringLiteral("default"));
        registry.WriteString(QStringLiteral("Empty"), QString());
        registry.CloseKey();

        TRegistry other;
        // No key is open in this accessor, so the path without a leading backslash starts at the
        // root as well.
        QVERIFY(other.OpenKey(QStringLiteral("Software\\Brenlow\\Tolvane\\Main"), false));
        QCOMPARE(other.ReadString(QStringLiteral("Text")), QStringLiteral("héllo \"x\"\\y\nz"));
        QCOMPARE(other.ReadString(QStringLiteral("Expand")), QStringLiteral("$HOME/x"));
        QCOMPARE(other.ReadInteger(QStringLiteral("Number")), -5);
        QCOMPARE(other.ReadBinaryData(QStringLiteral("Bytes")), QByteArray("\x01\x00\xff", 3));
        QCOMPARE(other.ReadString(QString()), QStringLiteral("default"));
        QCOMPARE(other.ReadString(QStringLiteral("Empty")), QString());

        QCOMPARE(other.GetDataType(QStringLiteral("Text")), TRegDataType::String);
        QCOMPARE(other.GetDataType(QStringLiteral("Expand")), TRegDataType::ExpandString);
        QCOMPARE(other.GetDataType(QStringLiteral("Number")), TRegDataType::Integer);
        QCOMPARE(other.GetDataType(QStringLiteral("Bytes")), TRegDataType::Binary);
        QCOMPARE(other.GetDataType(QStringLiteral("Missing")), TRegDataType::Unknown);
        QCOMPARE(other.GetDataSize(QStringLiteral("Bytes")), 3);
        QCOMPARE(other.GetDataSize(QStringLiteral("Number")), 4);
        // Text counts its terminating nul, so an empty string has size 1; -1 is left to mean that
        // the value is missing.
        QCOMPARE(other.GetDataSize(QStringLiteral("Empty")), 1);
        QCOMPARE(other.GetDataSize(QStringLiteral("Missing")), -1);
        // Names come back sorted, not in the order of writing; the default value's empty name is
        // first.
        QCOMPARE(other.GetValueNames(),
                 QStringList({QString(), QStringLiteral("Bytes"), QStringLiteral("Empty"),
                              QStringLiteral("Expand"), QStringLiteral("Number"),
                              QStringLiteral("Text")}));

        // A write replaces type and data.
        other.WriteInteger(QStringLiteral("Text"), 7);
        QCOMPARE(other.GetDataType(QStringLiteral("Text")), TRegDataType::Integer);
        QVERIFY(other.DeleteValue(QStringLiteral("Text")));
        QVERIFY(!other.DeleteValue(QStringLiteral("Text")));
        QVERIFY(!other.ValueExists(QStringLiteral("Text")));
    }

    void keysAndTheirSubtrees()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        QVERIFY(registry.CreateKey(QStringLiteral("\\Software\\A\\B\\C")));
        // Works as a path from the root because CreateKey above did not open the key it made.
        QVERIFY(registry.CreateKey(QStringLiteral("Software\\A\\b2")));
        QVERIFY(registry.OpenKey(QStringLiteral("Software\\A\\B\\C"), false));
        registry.WriteInteger(QStringLiteral("Deep"), 1);

        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\A"), false));
        // Lists direct children; C, one level lower, does not appear.
        QCOMPARE(registry.GetKeyNames(), QStringList({QStringLiteral("B"), QStringLiteral("b2")}));
        QVERIFY(registry.HasSubKeys());
        QVERIFY(registry.KeyExists(QStringLiteral("B\\C")));
        QVERIFY(registry.KeyExists(QStringLiteral("\\Software\\A\\B")));
        QVERIFY(!registry.KeyExists(QStringLiteral("C")));

        // Deleting takes everything below along; a key made again in its place is empty.
        QVERIFY(registry.DeleteKey(QStringLiteral("B")));
        QVERIFY(!registry.DeleteKey(QStringLiteral("B")));
        QVERIFY(!registry.KeyExists(QStringLiteral("B\\C")));
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\A\\B\\C"), true));
        // The value Deep written earlier must not reappear, or the old contents would have
        // outlived their key.
        QVERIFY(registry.GetValueNames().isEmpty());
        QVERIFY(!registry.HasSubKeys());

        // The root and the open key itself are not deleted through an empty name.
        QVERIFY(!registry.DeleteKey(QString()));
        QVERIFY(!registry.DeleteKey(QStringLiteral("\\")));
        QVERIFY(registry.KeyExists(QStringLiteral("\\Software")));
    }

    void openKeyPaths()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        QVERIFY(!registry.HasCurrentKey());
        QVERIFY(!registry.OpenKey(QStringLiteral("Software\\Nowhere"), false));
        // The failed open must not have created the path.
        QVERIFY(!registry.KeyExists(QStringLiteral("Software\\Nowhere")));

        QVERIFY(registry.OpenKey(QStringLiteral("Software"), true));
        // Doubled and trailing separators are ignored rather than read as empty names.
        QVERIFY(registry.OpenKey(QStringLiteral("Brenlow\\\\Tolvane\\"), true)); // relative
        QCOMPARE(registry.CurrentPath(), QStringLiteral("Software\\Brenlow\\Tolvane"));
        QVERIFY(!registry.OpenKey(QStringLiteral("\\Missing"), false));
        // A failed open leaves the key that was open before in place.
        QCOMPARE(registry.CurrentPath(), QStringLiteral("Software\\Brenlow\\Tolvane"));
        QVERIFY(registry.OpenKeyReadOnly(QStringLiteral("\\Software")));
        QCOMPARE(registry.CurrentPath(), QStringLiteral("Software"));
        // An empty path opens the current key again.
        QVERIFY(registry.OpenKey(QString(), false));
        QCOMPARE(registry.CurrentPath(), QStringLiteral("Software"));

        registry.CloseKey();
        QVERIFY(!registry.HasCurrentKey());
        QCOMPARE(registry.CurrentPath(), QString());
        // With no key open, names count from the root.
        QVERIFY(registry.KeyExists(QStringLiteral("Software\\Brenlow")));
    }

    void namesIgnoreCaseAndKeepIt()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        // The umlaut checks that case is folded beyond ASCII, which SQLite's built-in NOCASE does
        // not do.
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Brenlow\\Ärger"), true));
        registry.WriteString(QStringLiteral("FirstUse"), QStringLiteral("1"));
        // Replaces the value under its first spelling: the list below holds one name, FirstUse,
        // with data 0.
        registry.WriteString(QStringLiteral("FIRSTUSE"), QStringLiteral("0"));

        QVERIFY(registry.OpenKey(QStringLiteral("\\SOFTWARE\\brenlow\\äRGER"), false));
        QCOMPARE(registry.ReadString(QStringLiteral("firstuse")), QStringLiteral("0"));
        QCOMPARE(registry.GetValueNames(), QStringList(QStringLiteral("FirstUse")));
        // The parent is found in spite of its case, so no second Brenlow appears in the list of
        // keys.
        QVERIFY(registry.CreateKey(QStringLiteral("\\software\\BRENLOW\\new")));
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software"), false));
        QCOMPARE(registry.GetKeyNames(), QStringList(QStringLiteral("Brenlow")));
        QVERIFY(registry.DeleteKey(QStringLiteral("BRENLOW\\ärger")));
        QVERIFY(!registry.KeyExists(QStringLiteral("Brenlow\\Ärger")));
    }

    void rootsAreSeparate()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        QCOMPARE(registry.RootKey(), HKEY::CurrentUser);
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Same"), true));
        registry.WriteString(QStringLiteral("Where"), QStringLiteral("user"));
        registry.SetRootKey(HKEY::LocalMachine);
        // Changing the root closes the open key, whose path belonged to the other root.
        QVERIFY(!registry.HasCurrentKey());
        QVERIFY(!registry.KeyExists(QStringLiteral("\\Software\\Same")));
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Same"), true));
        registry.WriteString(QStringLiteral("Where"), QStringLiteral("machine"));
        registry.SetRootKey(HKEY::ClassesRoot);
        QVERIFY(!registry.KeyExists(QStringLiteral("Software")));
        registry.SetRootKey(HKEY::CurrentUser);
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Same"), false));
        QCOMPARE(registry.ReadString(QStringLiteral("Where")), QStringLiteral("user"));
    }

    void typedReadsFail_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("readAs"); // 0 text, 1 integer, 2 binary
        QTest::newRow("text of a number") << QStringLiteral("Number") << 0;
        QTest::newRow("text of bytes") << QStringLiteral("Bytes") << 0;
        QTest::newRow("number of text") << QStringLiteral("Text") << 1;
        QTest::newRow("bytes of text") << QStringLiteral("Text") << 2;
        // A missing value throws too; a caller that wants a default has the three-argument reads
        // of TRegIniFile or can ask ValueExists first.
        QTest::newRow("missing text") << QStringLiteral("Missing") << 0;
        QTest::newRow("missing number") << QStringLiteral("Missing") << 1;
    }

    void typedReadsFail()
    {
        QFETCH(QString, name);
        QFETCH(int, readAs);
        testsupport::TestEnv env;
        TRegistry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Typed"), true));
        // Looks like a number, yet reading it as an integer must throw and not convert.
        registry.WriteString(QStringLiteral("Text"), QStringLiteral("31"));
        registry.WriteInteger(QStringLiteral("Number"), 31);
        registry.WriteBinaryData(QStringLiteral("Bytes"), "31");
        const auto error = RegistryError([&] {
            if (readAs == 0)
                registry.ReadString(name);
            else if (readAs == 1)
                registry.ReadInteger(name);
            else
                registry.ReadBinaryData(name);
        });
        QVERIFY(error);
        QVERIFY2(error->contains(name) && error->contains(env.registryFile()), qPrintable(*error));
    }

    void writeIntoKeyDeletedMeanwhile()
    {
        testsupport::TestEnv env;
        TRegistry writer;
        QVERIFY(writer.OpenKey(QStringLiteral("\\Software\\Gone"), true));
        TRegistry remover;
        // A different accessor removes the key, so writer still holds a key that no longer exists.
        QVERIFY(remover.DeleteKey(QStringLiteral("\\Software\\Gone")));

        // The value would have no key to live in: the write fails instead of vanishing.
        QVERIFY(RegistryError(
            [&] { writer.WriteString(QStringLiteral("Lost"), QStringLiteral("x")); }));
        QVERIFY(!writer.ValueExists(QStringLiteral("Lost")));
        // The failed write must not bring the key back either.
        QVERIFY(!remover.KeyExists(QStringLiteral("\\Software\\Gone")));
    }

    void iniFileView()
    {
        testsupport::TestEnv env;
        // The constructor opens its path at once, creating it if needed, and the sections in later
        // calls are relative to it.
        TRegIniFile ini(QStringLiteral("Software\\Brenlow\\Ini"));
        QCOMPARE(ini.CurrentPath(), QStringLiteral("Software\\Brenlow\\Ini"));
        QCOMPARE(
            ini.ReadString(QStringLiteral("Main"), QStringLiteral("Missing"), QStringLiteral("d")),
            QStringLiteral("d"));
        QVERIFY(!ini.KeyExists(QStringLiteral("Main"))); // reading creates nothing

        // A section may be a path: this creates Main and Sub below it.
        ini.WriteString(QStringLiteral("Main\\Sub"), QStringLiteral("Name"), QStringLiteral("v"));
        ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("Count"), 12);
        ini.WriteBool(QStringLiteral("Main"), QStringLiteral("Flag"), true);
        // Text that is not entirely a number gives the caller's default, -1 here, and not the
        // leading 12.
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("Junk"), QStringLiteral("12z"));
        QCOMPARE(ini.ReadString(QStringLiteral("main\\sub"), QStringLiteral("name"), QString()),
                 QStringLiteral("v"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Count"), 0), 12);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Junk"), -1), -1);
        QVERIFY(ini.ReadBool(QStringLiteral("Main"), QStringLiteral("Flag"), false));
        QVERIFY(!ini.ReadBool(QStringLiteral("Main"), QStringLiteral("NoFlag"), false));
        // Each call leaves the root path open as it found it; integers are stored as text.
        QCOMPARE(ini.CurrentPath(), QStringLiteral("Software\\Brenlow\\Ini"));
        // Opened by hand, Main becomes the current key, so the root path has to be opened again
        // below before section calls go on.
        QVERIFY(ini.OpenKey(QStringLiteral("Main"), false));
        QCOMPARE(ini.GetDataType(QStringLiteral("Count")), TRegDataType::String);
        QCOMPARE(ini.ReadString(QStringLiteral("Count")), QStringLiteral("12"));
        QVERIFY(ini.OpenKey(QStringLiteral("\\Software\\Brenlow\\Ini"), false));

        // With two arguments DeleteKey removes a value from a section, not a key; the read after
        // it falls back to 5.
        ini.DeleteKey(QStringLiteral("Main"), QStringLiteral("Count"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Count"), 5), 5);
        // Takes Main with its subkey Sub, and leaves the path above it.
        ini.EraseSection(QStringLiteral("Main"));
        QVERIFY(!ini.KeyExists(QStringLiteral("Main")));
        QVERIFY(ini.KeyExists(QStringLiteral("\\Software\\Brenlow\\Ini")));
    }

    void storeFileAndItsMode()
    {
        testsupport::TestEnv env;
        // Three of the folders do not exist; opening the store has to create them.
        const QString nested = env.path() + QStringLiteral("/not/yet/there/store.db");
        qputenv("TOLVANE_REGISTRY", QFile::encodeName(nested));
        {
            TRegistry registry;
            QCOMPARE(TRegistry::StoreFileName(), nested);
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\X"), true));
            registry.WriteString(QStringLiteral("A"), QStringLiteral("b"));
            QCOMPARE(FileMode(nested), 0600);
            // The write-ahead log holds values too, so it needs the same mode. It is checked
            // inside the block because SQLite normally removes it when the last connection closes.
            QCOMPARE(FileMode(nested + QStringLiteral("-wal")), 0600);
        }
        QCOMPARE(FileMode(nested), 0600);

        // Without the variable the path falls back to the config folder.
        qunsetenv("TOLVANE_REGISTRY");
        QCOMPARE(TRegistry::StoreFileName(),
                 env.configHome() + QStringLiteral("/tolvane/registry.db"));
    }

    void storeFollowsTheEnvironment()
    {
        testsupport::TestEnv env;
        TRegistry first;
        QVERIFY(first.OpenKey(QStringLiteral("\\Software\\X"), true));
        first.WriteString(QStringLiteral("Where"), QStringLiteral("first"));

        qputenv("TOLVANE_REGISTRY", QFile::encodeName(env.path() + QStringLiteral("/second.db")));
        // The variable is read when an accessor is constructed: second gets a new, empty store,
        // while first stays with the one it opened.
        TRegistry second;
        QVERIFY(!second.KeyExists(QStringLiteral("\\Software\\X")));
        QCOMPARE(first.ReadString(QStringLiteral("Where")), QStringLiteral("first"));
        QVERIFY(QFile::exists(env.path() + QStringLiteral("/second.db")));
    }

    void unusableStoreIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << QStringLiteral("text");
        QTest::newRow("zero bytes page") << QStringLiteral("zeros");
        QTest::newRow("other program's database") << QStringLiteral("foreign");
        QTest::newRow("damaged page") << QStringLiteral("damaged");
        QTest::newRow("truncated store") << QStringLiteral("truncated");
    }

    void unusableStoreIsRefusedAndKept()
    {
        QFETCH(QString, kind);
        testsupport::TestEnv env;
        const QString file = env.registryFile();
        if (kind == QLatin1String("text")) {
            env.writeFile(QStringLiteral("config/registry.db"), "[Settings]\nRoot=/home/me\n");
        } else if (kind == QLatin1String("zeros")) {
            env.writeFile(QStringLiteral("config/registry.db"), QByteArray(4096, '\0'));
        } else if (kind == QLatin1String("foreign")) {
            WriteForeignDatabase(file);
        } else {
            // The two remaining kinds start from a real store: damaged overwrites bytes 12288 to
            // 16383 and leaves the header intact, truncated cuts the file to half its size plus
            // 100 bytes.
            WriteSeveralPages();
            if (kind == QLatin1String("damaged"))
                Patch(file, 3 * 4096, QByteArray(4096, '\x5a'));
            else
                QVERIFY(QFile::resize(file, QFileInfo(file).size() / 2 + 100));
        }
        const QByteArray before = ReadBytes(file);

        // The constructor itself has to refuse the file, before a caller can read or write through
        // it.
        const auto error = RegistryError([] { TRegistry registry; });
        QVERIFY(error);
        QVERIFY2(error->contains(file), qPrintable(*error));
        // A refused file is neither repaired nor replaced; its bytes stay as they were.
        QCOMPARE(ReadBytes(file), before);
        // Trying again gives the same answer and still writes nothing.
        QVERIFY(RegistryError([] { TRegistry registry; }));
        QCOMPARE(ReadBytes(file), before);
    }

    // An intact store on a disk that is full or read-only: never called damaged, and reads of a
    // read-only one work.
    void storeThatCannotBeWrittenIsNotDamaged_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file system") << true << QStringLiteral("cannot be written");
        QTest::newRow("full disk") << false << QStringLiteral("disk is full");
    }

    void storeThatCannotBeWrittenIsNotDamaged()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        testsupport::TestEnv env;
        testsupport::SmallDisk disk(512);
        // Where such a disk cannot be made, the test is skipped.
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString file = disk.filePath(QStringLiteral("registry.db"));
        qputenv("TOLVANE_REGISTRY", QFile::encodeName(file));
        {
            // The value is written while the disk still accepts it, and the accessor is closed
            // before the disk changes.
            TRegistry registry;
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Kept"), true));
            registry.WriteString(QStringLiteral("Name"), QStringLiteral("intact"));
        }
        if (readOnly)
            QVERIFY(disk.setReadOnly(true));
        else
            disk.fill();

        // Opening and reading have to work in both cases; the failure is expected from the last
        // write. If the read returned something else, the exception thrown here carries a text
        // without the expected reason, so the check of the message fails.
        const auto write = RegistryError([] {
            TRegistry registry;
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Kept"), false));
            if (registry.ReadString(QStringLiteral("Name")) != QLatin1String("intact"))
                throw ERegistryException(QStringLiteral("the value read back changed"));
            // 600000 characters need new space on the disk, whereas a small value might still find
            // room in pages the file already has.
            registry.WriteString(QStringLiteral("Big"), QString(600000, u'b'));
        });
        QVERIFY(write);
        QVERIFY2(!write->contains(QStringLiteral("damaged")), qPrintable(*write));
        QVERIFY2(write->contains(reason), qPrintable(*write));

        if (readOnly)
            QVERIFY(disk.setReadOnly(false));
        else
            disk.unfill();
        // The failed write must leave no trace: the old value is intact and Big does not exist.
        TRegistry again;
        QVERIFY(again.OpenKey(QStringLiteral("\\Software\\Kept"), false));
        QCOMPARE(again.ReadString(QStringLiteral("Name")), QStringLiteral("intact"));
        QVERIFY(!again.ValueExists(QStringLiteral("Big")));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
TOLVANE_TEST(RegistryTest)
#include "RegistryTest.moc"
