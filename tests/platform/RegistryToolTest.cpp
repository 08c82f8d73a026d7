/*
 * Runs the registry command line tool as a separate process and checks its exit code, its two
 * output streams and the files it writes, then looks at the store from this process through
 * TRegistry. Each test creates a TestEnv before it touches the store. Where a test prepares the
 * store itself, it does so in an inner scope, so that connection has ended before the tool starts.
 * The failure, silence and confirmation tests take their command lines from tables and apply the
 * same checks to each row.
 */
#include "RunProgram.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Registry.h"

#include <QFile>

namespace {

using ToolRun = testsupport::TProgramRun;

// Input is what the tool can read as answers to its questions. With the default empty input a
// question finds no answer, which the tool must take as a refusal.
ToolRun RunTool(const QStringList &args, const QByteArray &input = {})
{
    return testsupport::runProgram(QStringLiteral(TOLVANE_REG_TOOL), args, input, 30000);
}

QByteArray ReadBytes(const QString &fileName)
{
    return testsupport::fileBytes(fileName);
}

// ExpectedExport below spells the same path with the long root name, so the two have to be changed
// together.
const QString Product = QStringLiteral("HKCU\\Software\\Brenlow\\Tolvane");

// Forty bytes, 00 to 27 in hex, enough to make the export wrap: 22 of them (00 to 15) go on the
// first line and 18 on the next. They are built in a loop because the leading zero byte would end
// a plain string literal at once.
QByteArray LongBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes.append(char(i));
    return bytes;
}

// What the round trip stores, in the file form it must be exported in.
const QByteArray ExpectedExport =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brenlow]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brenlow\\Tolvane]\r\n"
    "@=\"default\"\r\n"
    "\"Bytes\"=hex:01,02,ff\r\n"
    "\"Count\"=dword:0000001f\r\n"
    "\"Expand\"=hex(2):24,48,4f,4d,45,2f,78,00\r\n"
    "\"Lines\"=hex(1):74,77,6f,0a,6c,69,6e,65,73,00\r\n"
    "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
    "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27\r\n"
    "\"Max\"=dword:ffffffff\r\n"
    "\"Path\"=\"C:\\\\x \\\"q\\\"\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brenlow\\Tolvane\\Folders]\r\n"
    "\"Root\"=\"/home/me/Tolvane/\"\r\n"
    "\r\n";

} // namespace

class RegistryToolTest : public QObject
{
    Q_OBJECT

private slots:
    // One long chain in which each step works on what the step before it left: fill a store
    // through the tool, export it, import the file into a second store, export that again and
    // finally delete from it. Moving a step changes what the later ones find.
    void addQueryExportImportDelete()
    {
        testsupport::TestEnv env;
        // Each name occurs once, so the tool has nothing to overwrite and asks no question; a
        // repeated name without -f would fail for want of an answer. The rows also vary the input
        // forms: a type name in lower case, a number in hex, the largest 32-bit number, and no
        // type at all, which gives a text value.
        const QList<QStringList> adds = {
            {Product, QStringLiteral("-ve"), QStringLiteral("-d"), QStringLiteral("default")},
            {Product, QStringLiteral("-v"), QStringLiteral("Path"), QStringLiteral("-d"),
             QStringLiteral("C:\\x \"q\"")},
            {Product, QStringLiteral("-v"), QStringLiteral("Expand"), QStringLiteral("-t"),
             QStringLiteral("REG_EXPAND_SZ"), QStringLiteral("-d"), QStringLiteral("$HOME/x")},
            {Product, QStringLiteral("-v"), QStringLiteral("Count"), QStringLiteral("-t"),
             QStringLiteral("reg_dword"), QStringLiteral("-d"), QStringLiteral("0x1F")},
            {Product, QStringLiteral("-v"), QStringLiteral("Max"), QStringLiteral("-t"),
             QStringLiteral("REG_DWORD"), QStringLiteral("-d"), QStringLiteral("4294967295")},
            {Product, QStringLiteral("-v"), QStringLiteral("Bytes"), QStringLiteral("-t"),
             QStringLiteral("REG_BINARY"), QStringLiteral("-d"), QStringLiteral("0102FF")},
            {Product, QStringLiteral("-v"), QStringLiteral("Long"), QStringLiteral("-t"),
             QStringLiteral("REG_BINARY"), QStringLiteral("-d"),
             QString::fromLatin1(LongBytes().toHex())},
            {Product, QStringLiteral("-v"), QStringLiteral("Lines"), QStringLiteral("-d"),
             QStringLiteral("two\nlines")},
            {Product + QStringLiteral("\\Folders"), QStringLiteral("-v"), QStringLiteral("Root"),
             QStringLiteral("-d"), QStringLiteral("/home/me/Tolvane/")},
        };
        for (const QStringList &args : adds) {
            const ToolRun run = RunTool(QStringList(QStringLiteral("add")) + args);
            QVERIFY2(run.exitCode == 0, run.err.constData());
        }

        // The key and the value are asked for in another case than they were stored in, so names
        // must match regardless of case. With --data the output is the bare data and a line end.
        const ToolRun data =
            RunTool({QStringLiteral("query"), Product + QStringLiteral("\\FOLDERS"),
                     QStringLiteral("-v"), QStringLiteral("root"), QStringLiteral("--data")});
        QCOMPARE(data.exitCode, 0);
        QCOMPARE(data.out, QByteArray("/home/me/Tolvane/\n"));
        const ToolRun count = RunTool(
            {QStringLiteral("query"), Product, QStringLiteral("-v"), QStringLiteral("Count")});
        // The short root name comes back in its long form, and 0x1F is printed in lower case. Only
        // the value asked for is listed, though the key holds several.
        QCOMPARE(count.out, QByteArray("\nHKEY_CURRENT_USER\\Software\\Brenlow\\Tolvane\n"
                                       "    Count    REG_DWORD    0x1f\n\n"));
        const ToolRun key =
            RunTool({QStringLiteral("query"), Product + QStringLiteral("\\Folders")});
        QCOMPARE(key.out, QByteArray("\nHKEY_CURRENT_USER\\Software\\Brenlow\\Tolvane\\Folders\n"
                                     "    Root    REG_SZ    /home/me/Tolvane/\n\n"));

        const QString file = env.path() + QStringLiteral("/brenlow.reg");
        // No -y is needed here, as the file does not exist yet.
        QCOMPARE(RunTool({QStringLiteral("export"),
                          QStringLiteral("HKEY_CURRENT_USER\\Software\\Brenlow"), file})
                     .exitCode,
                 0);
        // The values come out in order of name and not of adding: Path was added second and stands
        // last. Lines holds a line break, which a quoted text on one line cannot show, so it is
        // expected as hex(1) with a closing zero byte.
        QCOMPARE(ReadBytes(file), ExpectedExport);
        // True when neither group nor others may read or write the file. A new QFileInfo is made
        // on each call, so no cached permissions from an earlier look are used.
        const auto othersShut = [](const QString &name) {
            return (QFileInfo(name).permissions() &
                    (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                     QFileDevice::WriteOther)) == 0;
        };
        QVERIFY(othersShut(file));

        // Into an empty store, and out again unchanged.
        qputenv("TOLVANE_REGISTRY", QFile::encodeName(env.path() + QStringLiteral("/empty.db")));
        const ToolRun import = RunTool({QStringLiteral("import"), file});
        QVERIFY2(import.exitCode == 0, import.err.constData());
        {
            TRegistry registry;
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Brenlow\\Tolvane"), false));
            // An empty name stands for the key's default value, which the file writes as @.
            QCOMPARE(registry.ReadString(QString()), QStringLiteral("default"));
            QCOMPARE(registry.ReadString(QStringLiteral("Path")), QStringLiteral("C:\\x \"q\""));
            QCOMPARE(registry.GetDataType(QStringLiteral("Expand")), TRegDataType::ExpandString);
            QCOMPARE(registry.ReadString(QStringLiteral("Expand")), QStringLiteral("$HOME/x"));
            QCOMPARE(registry.ReadInteger(QStringLiteral("Count")), 31);
            // ReadInteger gives a signed number: 4294967295 is ffffffff in hex, which reads as -1
            // in 32 bits.
            QCOMPARE(registry.ReadInteger(QStringLiteral("Max")), -1);
            QCOMPARE(registry.ReadBinaryData(QStringLiteral("Bytes")), QByteArray("\x01\x02\xff"));
            QCOMPARE(registry.ReadBinaryData(QStringLiteral("Long")), LongBytes());
            // The hex(1) form is only a way of writing; after the import the value must be plain
            // text again and not binary.
            QCOMPARE(registry.GetDataType(QStringLiteral("Lines")), TRegDataType::String);
            QCOMPARE(registry.ReadString(QStringLiteral("Lines")), QStringLiteral("two\nlines"));
        }
        // An older export readable by others is replaced by one that is not.
        const QString again = env.writeFile(QStringLiteral("again.reg"), "old");
        QVERIFY(QFile::setPermissions(again, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QCOMPARE(RunTool({QStringLiteral("export"), QStringLiteral("HKCU\\Software\\Brenlow"),
                          again, QStringLiteral("-y")})
                     .exitCode,
                 0);
        // This export comes from the second store, so the equal bytes show that the import lost
        // and altered nothing the file form can express.
        QCOMPARE(ReadBytes(again), ExpectedExport);
        QVERIFY(othersShut(again));
        // The help text names the mode checked just above, so the two must stay in step.
        QVERIFY(RunTool({QStringLiteral("--help")}).out.contains("(mode 0600)"));

        QCOMPARE(RunTool({QStringLiteral("delete"), Product, QStringLiteral("-v"),
                          QStringLiteral("Path"), QStringLiteral("-f")})
                     .exitCode,
                 0);
        // Exit code 1 is how a query reports that the value is no longer there.
        QCOMPARE(RunTool({QStringLiteral("query"), Product, QStringLiteral("-v"),
                          QStringLiteral("Path")})
                     .exitCode,
                 1);
        // Only the parent key is named, yet the query that follows must fail for its subkey
        // Folders: a deleted key takes everything beneath it along.
        QCOMPARE(RunTool({QStringLiteral("delete"), Product, QStringLiteral("-f")}).exitCode, 0);
        const ToolRun gone =
            RunTool({QStringLiteral("query"), Product + QStringLiteral("\\Folders")});
        QCOMPARE(gone.exitCode, 1);
        QVERIFY(gone.err.contains("unable to find"));
    }

    // Checks the freedoms a person takes when writing such a file, as opposed to the strict form
    // the tool exports.
    void importsHandWrittenFile()
    {
        testsupport::TestEnv env;
        {
            // Something for the file to remove and something to leave alone: a key with a subkey,
            // and two values of which the file mentions only Drop. Both values go to Keep, the key
            // opened last.
            TRegistry registry;
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Old\\Sub"), true));
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Keep"), true));
            registry.WriteString(QStringLiteral("Drop"), QStringLiteral("x"));
            registry.WriteString(QStringLiteral("Stay"), QStringLiteral("y"));
        }
        // The text starts with a UTF-8 byte order mark and mixes line ends, the last two lines
        // having no carriage return. A minus after the equals sign deletes a value, and one before
        // the key name deletes the key. It also has spaces around an equals sign, a short root
        // name, a type in capitals and a dword with two digits instead of eight.
        const QString file = env.writeFile(
            QStringLiteral("hand.reg"),
            "\xef\xbb\xbfREGEDIT4\r\n"
            "; written by hand\r\n"
            "\r\n"
            "[HKCU\\Software\\Keep]\r\n"
            "\"Drop\"=-\r\n"
            "\"Quote \\\"d\\\"\" = \"a\\\\b\"\r\n"
            "\"Split\"=hex:01,02,\\\r\n"
            "    03\r\n"
            "\"Word\"=DWORD:1F\r\n"
            "\"Empty\"=hex:\r\n"
            "[-HKEY_CURRENT_USER\\Software\\Old]\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\n"
            "\"Schedule Manager\"=\"/opt/tv/SchedMgr -hide\"\n");
        const ToolRun run = RunTool({QStringLiteral("import"), file});
        QVERIFY2(run.exitCode == 0, run.err.constData());

        TRegistry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\Keep"), false));
        QVERIFY(!registry.ValueExists(QStringLiteral("Drop")));
        // The file does not mention Stay, so an import adds to a key and does not replace its
        // whole content.
        QCOMPARE(registry.ReadString(QStringLiteral("Stay")), QStringLiteral("y"));
        QCOMPARE(registry.ReadString(QStringLiteral("Quote \"d\"")), QStringLiteral("a\\b"));
        // The three bytes stand on two lines in the file, joined by the backslash at the end of
        // the first.
        QCOMPARE(registry.ReadBinaryData(QStringLiteral("Split")), QByteArray("\x01\x02\x03"));
        QCOMPARE(registry.ReadInteger(QStringLiteral("Word")), 31);
        QCOMPARE(registry.ReadBinaryData(QStringLiteral("Empty")), QByteArray());
        QVERIFY(!registry.KeyExists(QStringLiteral("\\Software\\Old")));
        // A value under the Run key has to show up as a desktop entry in the autostart folder as
        // well, with the value's name as part of the file name.
        QVERIFY(QFile::exists(env.configHome() +
                              QStringLiteral("/autostart/tolvane-Schedule Manager.desktop")));
    }

    // Each row is a command line that must fail, with a part of the message it must give. Rows aim
    // at the key Software\\T, because the test checks afterwards that it was not created; a row
    // writing elsewhere would escape that check.
    void badInputFailsAndChangesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("importFile"); // written to FILE when not empty
        QTest::addColumn<QByteArray>("message");
        const QString key = QStringLiteral("HKCU\\Software\\T");
        const QString file = QStringLiteral("FILE");
        QTest::newRow("unknown root")
            << QStringList{"add", "HKXX\\Software\\T", "-v", "a", "-d", "b"} << QByteArray()
            << QByteArray("Invalid key name");
        QTest::newRow("remote key") << QStringList{"query", "\\\\host\\HKCU\\Software"}
                                    << QByteArray() << QByteArray("Invalid key name");
        QTest::newRow("unknown type")
            << QStringList{"add", key, "-v", "a", "-t", "REG_MULTI_SZ", "-d", "x"} << QByteArray()
            << QByteArray("Invalid type REG_MULTI_SZ");
        QTest::newRow("dword not a number")
            << QStringList{"add", key, "-v", "a", "-t", "REG_DWORD", "-d", "12z"} << QByteArray()
            << QByteArray("REG_DWORD");
        // One more than 4294967295, the largest number 32 bits hold, which the round trip above
        // accepts.
        QTest::newRow("dword too big")
            << QStringList{"add", key, "-v", "a", "-t", "REG_DWORD", "-d", "4294967296"}
            << QByteArray() << QByteArray("REG_DWORD");
        QTest::newRow("binary not hex")
            << QStringList{"add", key, "-v", "a", "-t", "REG_BINARY", "-d", "0g"} << QByteArray()
            << QByteArray("REG_BINARY");
        // Three digits make one byte and a half, so the data cannot be split into whole bytes.
        QTest::newRow("binary odd digits")
            << QStringList{"add", key, "-v", "a", "-t", "REG_BINARY", "-d", "012"} << QByteArray()
            << QByteArray("REG_BINARY");
        QTest::newRow("missing key")
            << QStringList{"query", key} << QByteArray() << QByteArray("unable to find");
        // Here is a key the test creates, so the error can only concern the value.
        QTest::newRow("missing value")
            << QStringList{"delete", "HKCU\\Software\\Here", "-v", "nope", "-f"} << QByteArray()
            << QByteArray("unable to find");
        QTest::newRow("root key delete")
            << QStringList{"delete", "HKCU", "-f"} << QByteArray() << QByteArray("root key");
        QTest::newRow("export missing key")
            << QStringList{"export", key, file} << QByteArray() << QByteArray("unable to find");
        QTest::newRow("export unwritable")
            << QStringList{"export", "HKCU\\Software", "/nonexistent/dir/x.reg"} << QByteArray()
            << QByteArray("Cannot write /nonexistent/dir/x.reg");
        QTest::newRow("import missing file") << QStringList{"import", "/nonexistent/x.reg"}
                                             << QByteArray() << QByteArray("Cannot read");
        QTest::newRow("import without header")
            << QStringList{"import", file} << QByteArray("[HKCU\\Software\\T]\n\"a\"=\"b\"\n")
            << QByteArray("line 1: the file does not start with \"REGEDIT4\"");
        QTest::newRow("import bad line after good ones")
            << QStringList{"import", file}
            << QByteArray("REGEDIT4\n\n[HKCU\\Software\\T]\n\"a\"=\"b\"\n\"c\"=dword:xyz\n")
            << QByteArray("line 5:");
        QTest::newRow("import unsupported type")
            << QStringList{"import", file}
            << QByteArray("REGEDIT4\n[HKCU\\Software\\T]\n\"m\"=hex(7):61,00,00\n")
            << QByteArray("line 3: unsupported value type");
        QTest::newRow("import unknown root")
            << QStringList{"import", file} << QByteArray("REGEDIT4\n[HKEY_USERS\\x]\n")
            << QByteArray("line 2:");
        QTest::newRow("import continued past the end")
            << QStringList{"import", file}
            << QByteArray("REGEDIT4\n[HKCU\\Software\\T]\n\"b\"=hex:01,\\\n")
            << QByteArray("line 4: an empty line inside continued hex data");
        QTest::newRow("import unclosed text")
            << QStringList{"import", file}
            << QByteArray("REGEDIT4\n[HKCU\\Software\\T]\n\"b\"=\"open\n")
            << QByteArray("line 3: a quoted text is not closed");
        // This device delivers zero bytes without end and has no useful size to ask for, so the
        // limit has to be applied to the bytes actually read.
        QTest::newRow("import endless file")
            << QStringList{"import", "/dev/zero"} << QByteArray()
            << QByteArray("Cannot import /dev/zero: it is larger than 32 MB");
        // The bytes ff and fe occur nowhere in valid UTF-8.
        QTest::newRow("import bytes that are not UTF-8")
            << QStringList{"import", file}
            << QByteArray("REGEDIT4\n[HKCU\\Software\\T]\n\"a\"=\"b\xff\xfe\"\n")
            << QByteArray("line 3: the line holds bytes that are not UTF-8 text");
        QTest::newRow("unknown verb")
            << QStringList{"copy", key} << QByteArray() << QByteArray("Invalid operation copy");
        QTest::newRow("missing operand")
            << QStringList{"add"} << QByteArray() << QByteArray("Invalid syntax");
        QTest::newRow("data without name")
            << QStringList{"add", key, "-d", "x"} << QByteArray() << QByteArray("need -v");
    }

    void badInputFailsAndChangesNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, importFile);
        QFETCH(QByteArray, message);
        testsupport::TestEnv env;
        {
            // Creating Here also creates its parent Software, which the unwritable export needs:
            // without it the error would be about a missing key and not about the file.
            TRegistry registry;
            QVERIFY(registry.CreateKey(QStringLiteral("\\Software\\Here")));
        }
        const QString file = env.path() + QStringLiteral("/file.reg");
        if (!importFile.isEmpty())
            env.writeFile(QStringLiteral("file.reg"), importFile);
        // Replaces the text inside each argument, not just an argument that equals it, so no row
        // may use FILE for anything else.
        args.replaceInStrings(QStringLiteral("FILE"), file);

        const ToolRun run = RunTool(args);
        QCOMPARE(run.exitCode, 1);
        // Errors go to the error stream with a fixed prefix, and the line after this one makes
        // sure that nothing reaches the normal output, where a script would take it for a result.
        QVERIFY2(run.err.startsWith("ERROR: ") && run.err.contains(message), run.err.constData());
        QVERIFY(run.out.isEmpty());
        TRegistry registry;
        QVERIFY(!registry.KeyExists(QStringLiteral("\\Software\\T")));
        QVERIFY(registry.KeyExists(QStringLiteral("\\Software\\Here")));
        // Without import text the file was not made by the test, so if it exists now, a failed
        // export has left it behind.
        if (importFile.isEmpty())
            QVERIFY(!QFile::exists(file));
    }

    // Scripts read a value with --data: nothing at all on either stream when it is absent.
    void dataOfAbsentValueIsSilent_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("absent key") << QStringLiteral("HKCU\\Software\\Brenlow\\Tolvane\\Folders");
        // Here the key exists and only the value Root is missing, while in the row above the key
        // is missing too.
        QTest::newRow("absent value") << QStringLiteral("HKCU\\Software");
    }

    // The exit code is all a script gets to tell an absent value from one with empty data. Without
    // --data the same query for an absent key does print an error.
    void dataOfAbsentValueIsSilent()
    {
        QFETCH(QString, key);
        testsupport::TestEnv env;
        {
            TRegistry registry;
            QVERIFY(registry.CreateKey(QStringLiteral("\\Software")));
        }
        const ToolRun run = RunTool({QStringLiteral("query"), key, QStringLiteral("-v"),
                                     QStringLiteral("Root"), QStringLiteral("--data")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray());
    }

    // The rows pair a command with the text typed as its answer. A refusal must give exit code 1
    // and leave the old value, just as an error would.
    void confirmations_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("valueAfter"); // of HKCU\Software\C "V"; empty: absent
        const QString key = QStringLiteral("HKCU\\Software\\C");
        QTest::newRow("overwrite refused") << QStringList{"add", key, "-v", "V", "-d", "new"}
                                           << QByteArray("n\n") << 1 << QStringLiteral("old");
        // The input ends without an answer, which must count as no, so a script that forgets -f
        // destroys nothing.
        QTest::newRow("overwrite without answer") << QStringList{"add", key, "-v", "V", "-d", "new"}
                                                  << QByteArray() << 1 << QStringLiteral("old");
        // The whole word with a capital is accepted here, a single small y in the key deletion
        // below.
        QTest::newRow("overwrite accepted") << QStringList{"add", key, "-v", "V", "-d", "new"}
                                            << QByteArray("Yes\n") << 0 << QStringLiteral("new");
        QTest::newRow("overwrite forced") << QStringList{"add", key, "-v", "V", "-d", "new", "-f"}
                                          << QByteArray() << 0 << QStringLiteral("new");
        QTest::newRow("key delete refused")
            << QStringList{"delete", key} << QByteArray("no\n") << 1 << QStringLiteral("old");
        QTest::newRow("key delete accepted")
            << QStringList{"delete", key} << QByteArray("y\n") << 0 << QString();
        QTest::newRow("all values deleted")
            << QStringList{"delete", key, "-va", "-f"} << QByteArray() << 0 << QString();
    }

    void confirmations()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, answer);
        QFETCH(int, exitCode);
        QFETCH(QString, valueAfter);
        testsupport::TestEnv env;
        {
            // Every row starts from an existing value, otherwise there would be nothing to
            // overwrite and no question.
            TRegistry registry;
            QVERIFY(registry.OpenKey(QStringLiteral("\\Software\\C"), true));
            registry.WriteString(QStringLiteral("V"), QStringLiteral("old"));
        }
        QCOMPARE(RunTool(args, answer).exitCode, exitCode);
        TRegistry registry;
        const bool open = registry.OpenKey(QStringLiteral("\\Software\\C"), false);
        // One check covers both ways of being absent: when the key is gone, open is false and the
        // value is not asked for; when the key is still there, ValueExists decides.
        QCOMPARE(open && registry.ValueExists(QStringLiteral("V")), !valueAfter.isEmpty());
        if (!valueAfter.isEmpty())
            QCOMPARE(registry.ReadString(QStringLiteral("V")), valueAfter);
    }
};

// The class has Q_OBJECT but is defined in a source file and not in a header, so its generated moc
// code is included below, where the class is already complete.
TOLVANE_TEST(RegistryToolTest)
#include "RegistryToolTest.moc"
