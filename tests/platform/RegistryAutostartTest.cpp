/*
 * Checks that text values written to the Run key of HKEY::LocalMachine live as desktop entries in
 * the autostart folder, while values of neighbouring keys go to the store. A test first makes a
 * TestEnv, which gives it a folder of its own, then opens the key through OpenRunKey and works
 * through TRegistry. The outcome is checked from two sides: on disk with EntryFiles and ReadBytes,
 * and through a second accessor that has to find the same values in the files.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Exceptions.h"
#include "platform/Registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// The leading backslash makes the path absolute, so it opens the same key whatever key is current.
const QString RunKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

QString AutostartFolder(const testsupport::TestEnv &env)
{
    return env.configHome() + QStringLiteral("/autostart");
}

// Sorted by name, so a test can compare the list directly; a folder that does not exist yet gives
// an empty list.
QStringList EntryFiles(const testsupport::TestEnv &env)
{
    return QDir(AutostartFolder(env)).entryList(QDir::Files, QDir::Name);
}

// Every file below the test's folder except the store and its journals.
QStringList FilesOutsideStore(const testsupport::TestEnv &env)
{
    QStringList files;
    // Hidden files are included, or an entry written under a name with a leading dot would go
    // unnoticed.
    QDirIterator it(env.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.startsWith(env.registryFile()))
            files.append(QDir(env.path()).relativeFilePath(file));
    }
    return files;
}

QByteArray ReadBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void OpenRunKey(TRegistry &registry)
{
    registry.SetRootKey(HKEY::LocalMachine);
    QVERIFY(registry.OpenKey(RunKey, false));
}

} // namespace

class RegistryAutostartTest : public QObject
{
    Q_OBJECT

private slots:
    void valueIsDesktopEntry()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        OpenRunKey(registry);
        QVERIFY(registry.GetValueNames().isEmpty());
        const QString command = QStringLiteral("\"/opt/my tv/SchedMgr\" -hide");
        registry.WriteString(QStringLiteral("Schedule Manager"), command);

        const QString file =
            AutostartFolder(env) + QStringLiteral("/tolvane-Schedule Manager.desktop");
        QCOMPARE(ReadBytes(file), QByteArray("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Schedule Manager\n"
                                             "Exec=\"/opt/my tv/SchedMgr\" -hide\n"
                                             "X-GNOME-Autostart-enabled=true\n"));

        // Another accessor reads the file, whatever the letter case of the name.
        TRegistry reader;
        OpenRunKey(reader);
        QCOMPARE(reader.ReadString(QStringLiteral("schedule manager")), command);
        QCOMPARE(reader.GetDataType(QStringLiteral("Schedule Manager")), TRegDataType::String);
        QCOMPARE(reader.GetValueNames(), QStringList(QStringLiteral("Schedule Manager")));

        // Names match without regard to case, so this rewrites the existing entry: one file
        // remains, under the spelling of the first write, and the accessor opened earlier reads
        // the new text.
        reader.WriteString(QStringLiteral("SCHEDULE MANAGER"), QStringLiteral("/bin/true"));
        QCOMPARE(EntryFiles(env), QStringList(QStringLiteral("tolvane-Schedule Manager.desktop")));
        QCOMPARE(registry.ReadString(QStringLiteral("Schedule Manager")),
                 QStringLiteral("/bin/true"));

        QVERIFY(registry.DeleteValue(QStringLiteral("schedule MANAGER")));
        QVERIFY(!QFile::exists(file));
        QVERIFY(!reader.ValueExists(QStringLiteral("Schedule Manager")));
        QVERIFY(!registry.DeleteValue(QStringLiteral("Schedule Manager")));
    }

    // Value names and texts come from anywhere: neither may leave the folder or add lines.
    void oddNamesAndTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("command");
        QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("/bin/a");
        // Used as a file name unchanged, this would climb two folders above the autostart folder.
        QTest::newRow("climbing") << QStringLiteral("../../evil") << QStringLiteral("/bin/a");
        QTest::newRow("dots") << QStringLiteral("..") << QStringLiteral("/bin/a");
        // The percent signs test both places: a name that already looks escaped must not be
        // decoded into another name, and in an Exec line % starts a field code, so it has to be
        // stored doubled.
        QTest::newRow("percent") << QStringLiteral("100%2F") << QStringLiteral("/bin/a 100% %U");
        // Written raw, the second half of the name would become an Exec line of its own.
        QTest::newRow("line break in name")
            << QStringLiteral("x\nExec=/bin/evil") << QStringLiteral("/bin/a");
        // Here the second line would switch the entry off, since Hidden=true makes it no value at
        // all.
        QTest::newRow("line break in text")
            << QStringLiteral("x") << QStringLiteral("/bin/a\nHidden=true");
        QTest::newRow("backslashes and blank")
            << QStringLiteral(" lead") << QStringLiteral(" \"C:\\\\x\" \\n\t ");
        QTest::newRow("empty text") << QStringLiteral("none") << QString();
    }

    void oddNamesAndTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, command);
        testsupport::TestEnv env;
        TRegistry registry;
        OpenRunKey(registry);
        registry.WriteString(name, command);

        const QStringList files = EntryFiles(env);
        QCOMPARE(files.size(), 1);
        // Together with the size check this shows that the one file written lies directly in the
        // autostart folder and nothing landed elsewhere below the test's folder.
        QCOMPARE(FilesOutsideStore(env),
                 QStringList(QStringLiteral("config/autostart/") + files[0]));
        const QList<QByteArray> lines =
            ReadBytes(AutostartFolder(env) + QLatin1Char('/') + files[0]).split('\n');
        QCOMPARE(lines.size(), 6); // five lines and the end
        QVERIFY(lines[3].startsWith("Exec="));

        TRegistry reader;
        OpenRunKey(reader);
        // The name comes back exactly, so whatever form it takes on disk has to be reversible.
        QCOMPARE(reader.GetValueNames(), QStringList(name));
        QCOMPARE(reader.ReadString(name), command);
        QVERIFY(reader.DeleteValue(name));
        QVERIFY(EntryFiles(env).isEmpty());
    }

    void onlyActiveEntriesOfOursAreValues()
    {
        testsupport::TestEnv env;
        // Lacks the tolvane- prefix, so it belongs to another program and is no value.
        env.writeFile(QStringLiteral("config/autostart/other.desktop"),
                      "[Desktop Entry]\nType=Application\nExec=/bin/other\n");
        env.writeFile(QStringLiteral("config/autostart/tolvane-Hidden.desktop"),
                      "[Desktop Entry]\nType=Application\nExec=/bin/a\nHidden=true\n");
        env.writeFile(QStringLiteral("config/autostart/tolvane-Off.desktop"),
                      "[Desktop Entry]\nExec=/bin/b\nX-GNOME-Autostart-enabled=false\n");
        // A hand-edited form: a comment, blanks around the equals sign, no plain Name and a second
        // group. The value's name comes from the file name, the Exec of the first group counts,
        // and %%d is read as %d.
        env.writeFile(QStringLiteral("config/autostart/tolvane-Plain.desktop"),
                      "# comment\n[Desktop Entry]\nName[de]=x\nExec = /bin/c %%d\n"
                      "[Desktop Action x]\nExec=/bin/wrong\n");
        TRegistry registry;
        OpenRunKey(registry);
        QCOMPARE(registry.GetValueNames(), QStringList(QStringLiteral("Plain")));
        QCOMPARE(registry.ReadString(QStringLiteral("Plain")), QStringLiteral("/bin/c %d"));
        QVERIFY(!registry.ValueExists(QStringLiteral("Hidden")));
        QVERIFY(!registry.ValueExists(QStringLiteral("other")));
    }

    void onlyTextGoesToTheRunKey()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        OpenRunKey(registry);
        // An entry holds a command line, so a number or bytes are refused with an exception and no
        // file appears.
        QVERIFY_THROWS_EXCEPTION(ERegistryException,
                                 registry.WriteInteger(QStringLiteral("Number"), 1));
        QVERIFY_THROWS_EXCEPTION(ERegistryException,
                                 registry.WriteBinaryData(QStringLiteral("Bytes"), "1"));
        QVERIFY(EntryFiles(env).isEmpty());
        // Values of the keys around it stay in the store.
        QVERIFY(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                                 false));
        registry.WriteInteger(QStringLiteral("Number"), 1);
        // The path is relative to CurrentVersion. Its parent is the Run key, yet values inside Sub
        // are ordinary store values.
        QVERIFY(registry.OpenKey(QStringLiteral("Run\\Sub"), true));
        registry.WriteString(QStringLiteral("Inside"), QStringLiteral("x"));
        QVERIFY(EntryFiles(env).isEmpty());
    }

    void deletingTheKeyRemovesEntries()
    {
        testsupport::TestEnv env;
        env.writeFile(QStringLiteral("config/autostart/other.desktop"), "[Desktop Entry]\n");
        TRegistry registry;
        OpenRunKey(registry);
        registry.WriteString(QStringLiteral("One"), QStringLiteral("/bin/one"));
        registry.WriteString(QStringLiteral("Two"), QStringLiteral("/bin/two"));
        registry.SetRootKey(HKEY::CurrentUser);
        // The same path under the other root. It is created first so that DeleteKey has something
        // to remove, and its removal must leave the three files alone.
        QVERIFY(registry.CreateKey(QStringLiteral("\\SOFTWARE\\Microsoft")));
        QVERIFY(registry.DeleteKey(QStringLiteral("\\SOFTWARE\\Microsoft")));
        QCOMPARE(EntryFiles(env).size(), 3);

        registry.SetRootKey(HKEY::LocalMachine);
        // Deleting an ancestor of the Run key, in other letter case, takes our entries along but
        // not the file of another program.
        QVERIFY(registry.DeleteKey(QStringLiteral("\\software\\microsoft")));
        QCOMPARE(EntryFiles(env), QStringList(QStringLiteral("other.desktop")));
    }
};

TOLVANE_TEST(RegistryAutostartTest)
#include "RegistryAutostartTest.moc"
