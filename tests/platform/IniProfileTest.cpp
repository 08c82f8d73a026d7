/*
 * Checks the reading, writing, listing and deleting of INI files by comparing values and whole
 * files byte for byte. Reading is forgiving: names ignore case and outer blanks, and what cannot
 * be found gives the default. Writing is strict: it changes one line, keeps all others, and
 * refuses text that would not read back as the same entry. Each test works on files in its own
 * TestEnv, and the data slots feed the test slots named after them.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/IniProfile.h"

#include <QFile>

namespace {

// A missing file and an empty one both read as empty here, so tests that care about the difference
// ask QFile::exists.
QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Longer than the 1023 characters a value may have, so that cutting shows.
const QByteArray kLong(1500, 'x');

// Every reading rule in one file; the test reads it with LF and with CR LF line ends.
QByteArray readFixture()
{
    // The order of the lines matters: "orphan" must precede the first header, the first "Dup" must
    // be the one expected, and the second General section has to come after another section.
    return QByteArray("; leading comment\n"
                      "orphan=before any section\n"
                      "[General]\n"
                      "Name=Plain\n"
                      "  Spaced Key  =   spaced value   \n"
                      "\tTabbed\t=\ttabbed\t\n"
                      "Quoted=\"  kept blanks  \"\n"
                      "Single='single'\n"
                      "Mixed=\"mismatch'\n"
                      "Lone=\"\n"
                      "Empty=\n"
                      "Equals=a=b=c\n"
                      ";Commented=hidden\n"
                      "  ; Indented=hidden too\n"
                      "Dup=first\n"
                      "Dup=second\n"
                      "not a key line\n"
                      "[  Other Section  ]\n"
                      "Key=other\n"
                      "Long=") +
           kLong + "\n" +
           "Hex=0x1F\n"
           "[general]\n"
           "Late=in the second General\n";
}

} // namespace

class IniProfileTest : public QObject
{
    Q_OBJECT

private slots:
    // The default is mostly "d", a text no entry in the fixture has as its value, so a result of
    // "d" proves that the key was not found.
    void readRules_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << "General"
                               << "Name"
                               << "d"
                               << "Plain";
        QTest::newRow("names ignore case") << "GENERAL"
                                           << "nAmE"
                                           << "d"
                                           << "Plain";
        // The blanks are trimmed on both sides of the comparison: the section is asked for as "
        // General ", while the file has blanks around the key and the value.
        QTest::newRow("blanks around names and value") << " General "
                                                       << "Spaced Key"
                                                       << "d"
                                                       << "spaced value";
        QTest::newRow("tabs trimmed") << "General"
                                      << "Tabbed"
                                      << "d"
                                      << "tabbed";
        // Outer blanks go first and the quotes after them. Trimming again after removing the
        // quotes would lose the two blanks on each side that the quotes protect.
        QTest::newRow("double quotes removed, blanks inside kept") << "General"
                                                                   << "Quoted"
                                                                   << "d"
                                                                   << "  kept blanks  ";
        QTest::newRow("single quotes removed") << "General"
                                               << "Single"
                                               << "d"
                                               << "single";
        // Only a pair of the same quote character is removed, so a double quote closed by a single
        // one is plain text.
        QTest::newRow("quotes that do not match stay") << "General"
                                                       << "Mixed"
                                                       << "d"
                                                       << "\"mismatch'";
        // The one character is both the first and the last of the value. Without a minimum length
        // of two it would pass for a matching pair.
        QTest::newRow("one quote alone stays") << "General"
                                               << "Lone"
                                               << "d"
                                               << "\"";
        // A key that is present with nothing after the = differs from a missing key, and only the
        // missing one gives the default.
        QTest::newRow("empty value is not the default") << "General"
                                                        << "Empty"
                                                        << "d"
                                                        << "";
        // The line is split at its first = sign; splitting at the last would look for a key named
        // "Equals=a=b".
        QTest::newRow("value keeps its = signs") << "General"
                                                 << "Equals"
                                                 << "d"
                                                 << "a=b=c";
        // The fixture line ";Commented=hidden" would match this name exactly if comments were not
        // dropped before the key is compared.
        QTest::newRow("comment line is no key") << "General"
                                                << ";Commented"
                                                << "d"
                                                << "d";
        QTest::newRow("commented key is missing") << "General"
                                                  << "Commented"
                                                  << "d"
                                                  << "d";
        // The blanks are skipped before the line is tested for the semicolon, so indenting does
        // not turn a comment into a key.
        QTest::newRow("indented comment") << "General"
                                          << "Indented"
                                          << "d"
                                          << "d";
        QTest::newRow("first of two equal keys") << "General"
                                                 << "Dup"
                                                 << "d"
                                                 << "first";
        QTest::newRow("line without = is no key") << "General"
                                                  << "not a key line"
                                                  << "d"
                                                  << "d";
        // The header "[  Other Section  ]" loses its inner blanks before the names are compared.
        QTest::newRow("section name trimmed") << "other section"
                                              << "Key"
                                              << "d"
                                              << "other";
        // Sections of the same name are not merged: "Late" stands in the second General section,
        // and the search ends with the first.
        QTest::newRow("first of two equal sections is read") << "General"
                                                             << "Late"
                                                             << "d"
                                                             << "d";
        // An empty section name does not stand for the lines above the first header; these belong
        // to no section and cannot be read.
        QTest::newRow("key before any section") << ""
                                                << "orphan"
                                                << "d"
                                                << "d";
        QTest::newRow("missing key") << "General"
                                     << "Nothing"
                                     << "d"
                                     << "d";
        QTest::newRow("missing section") << "Nowhere"
                                         << "Name"
                                         << "d"
                                         << "d";
        // The default is empty here, so the 1023 characters can only come from the 1500 in the
        // file.
        QTest::newRow("value cut at 1023 characters") << "Other Section"
                                                      << "Long"
                                                      << "" << QString(kProfileValueMax, u'x');
        // The limit applies to the returned text whatever its source, so a default of 1500
        // characters is cut to 1023 too.
        QTest::newRow("default cut as well")
            << "Nowhere"
            << "Name" << QString::fromLatin1(kLong) << QString(kProfileValueMax, u'x');
        // Turning "0x1F" into the number 31 is left to the caller.
        QTest::newRow("hexadecimal text stays text") << "Other Section"
                                                     << "Hex"
                                                     << ""
                                                     << "0x1F";
    }
    void readRules()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, def);
        QFETCH(QString, expected);
        testsupport::TestEnv env;
        QByteArray crlf = readFixture();
        // The fixture holds bare LF only, so the replacement gives clean CR LF pairs. A reader
        // that split at LF and kept the CR would fail on the second file alone.
        crlf.replace("\n", "\r\n");
        const QString lf = env.writeFile(QStringLiteral("lf.ini"), readFixture());
        const QString dos = env.writeFile(QStringLiteral("crlf.ini"), crlf);
        QCOMPARE(GetPrivateProfileString(section, key, def, lf), expected);
        QCOMPARE(GetPrivateProfileString(section, key, def, dos), expected);
    }

    void readMissingFileGivesDefault()
    {
        testsupport::TestEnv env;
        QCOMPARE(GetPrivateProfileString(QStringLiteral("A"), QStringLiteral("B"),
                                         QStringLiteral("def"), env.path() + "/none.ini"),
                 QStringLiteral("def"));
    }

    void readUtf8WithByteOrderMark()
    {
        testsupport::TestEnv env;
        // The three bytes of the mark stand directly before the first bracket; if they were not
        // skipped, the header would not be recognised. The lookup also changes the case of the
        // umlauts, so comparing names without case must go beyond ASCII.
        const QString f =
            env.writeFile(QStringLiteral("bom.ini"), "\xEF\xBB\xBF[Übersicht]\r\nNäme=Grüße\r\n");
        QCOMPARE(GetPrivateProfileString(QStringLiteral("übersicht"), QStringLiteral("NÄME"),
                                         QString(), f),
                 QStringLiteral("Grüße"));
    }

    // The file as it was, the one change, and the file as it must be afterwards, byte for byte.
    void writeKeepsTheRest_data()
    {
        QTest::addColumn<QByteArray>("before"); // null: no file yet
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        const QByteArray mission = "; written by the agent\r\n"
                                   "[MissionInfo]\r\n"
                                   "Agent = /opt/agents/finder\r\n"
                                   "  Title=\"My search\"   \r\n"
                                   "\r\n"
                                   "; search terms follow\r\n"
                                   "[Search]\r\n"
                                   "Terms=a;b;c\r\n";
        // The names match without regard to case, but the replaced line is written afresh: "Agent
        // = " becomes "agent=" in the caller's spelling and without blanks. The section header
        // keeps its own spelling.
        QTest::newRow("one key changed, every other line and comment kept")
            << mission << "missioninfo"
            << "agent"
            << "/opt/agents/other"
            << QByteArray("; written by the agent\r\n"
                          "[MissionInfo]\r\n"
                          "agent=/opt/agents/other\r\n"
                          "  Title=\"My search\"   \r\n"
                          "\r\n"
                          "; search terms follow\r\n"
                          "[Search]\r\n"
                          "Terms=a;b;c\r\n");
        // The new line goes directly after Title, not at the end of the section's lines. Otherwise
        // it would land below the blank line and the comment that introduces the next section.
        QTest::newRow("new key after the section's last key")
            << mission << "MissionInfo"
            << "Runs"
            << "3"
            << QByteArray("; written by the agent\r\n"
                          "[MissionInfo]\r\n"
                          "Agent = /opt/agents/finder\r\n"
                          "  Title=\"My search\"   \r\n"
                          "Runs=3\r\n"
                          "\r\n"
                          "; search terms follow\r\n"
                          "[Search]\r\n"
                          "Terms=a;b;c\r\n");
        // The separating blank line is added only when there is content before the new section;
        // the rows for a new and an empty file expect none.
        QTest::newRow("new section at the end after a blank line")
            << mission << "Results"
            << "Count"
            << "0" << mission + "\r\n[Results]\r\nCount=0\r\n";
        QTest::newRow("LF file stays LF") << QByteArray("[A]\nx=1\ny=2\n") << "A"
                                          << "x"
                                          << "9" << QByteArray("[A]\nx=9\ny=2\n");
        // The added blank line, header and key all take the line end the file already uses.
        QTest::newRow("LF file gets LF for a new section")
            << QByteArray("[A]\nx=1\n") << "B"
            << "k"
            << "v" << QByteArray("[A]\nx=1\n\n[B]\nk=v\n");
        // The old last line must get its missing line end first, or the result would be "x=1y=2".
        // The new line is ended as well.
        QTest::newRow("last line without line end") << QByteArray("[A]\r\nx=1") << "A"
                                                    << "y"
                                                    << "2" << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
        // The section exists but has no key to follow, so the new line goes after its header,
        // which first needs a line end.
        QTest::newRow("section header is the last line")
            << QByteArray("[A]\r\nx=1\r\n[B]") << "b"
            << "k"
            << "v" << QByteArray("[A]\r\nx=1\r\n[B]\r\nk=v\r\n");
        // Replacing a value does not add the line end that was missing, unlike adding a line.
        QTest::newRow("changed value on a last line without line end")
            << QByteArray("[A]\nx=1") << "A"
            << "x"
            << "2" << QByteArray("[A]\nx=2");
        // A null array makes the test create no file, so the write has to create it. With no line
        // end to copy, CR LF is used.
        QTest::newRow("new file is CR LF") << QByteArray() << "Sec"
                                           << "Key"
                                           << "Value" << QByteArray("[Sec]\r\nKey=Value\r\n");
        // This array is empty but not null, so a file of zero bytes exists beforehand. The empty
        // value is still written, as "Key=".
        QTest::newRow("empty file") << QByteArray("") << "Sec"
                                    << "Key"
                                    << "" << QByteArray("[Sec]\r\nKey=\r\n");
        // Writing follows the same rule as reading; changing the second section would leave the
        // value that is read at 1.
        QTest::newRow("only the first of two equal sections changes")
            << QByteArray("[A]\r\nx=1\r\n[a]\r\nx=2\r\n") << "A"
            << "x"
            << "3" << QByteArray("[A]\r\nx=3\r\n[a]\r\nx=2\r\n");
    }
    void writeKeepsTheRest()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        testsupport::TestEnv env;
        const QString f = env.path() + "/file.ini";
        // Null and empty mean different things here, so isEmpty would not do: it would skip the
        // empty file as well.
        if (!before.isNull())
            env.writeFile(QStringLiteral("file.ini"), before);
        QVERIFY(WritePrivateProfileString(section, key, value, f));
        QCOMPARE(readAll(f), after);
        // The default differs from each value written, so reading back also proves that a key with
        // an empty value exists.
        QCOMPARE(GetPrivateProfileString(section, key, QStringLiteral("unset"), f), value);
    }

    // Writes that cannot be made safely fail and leave the file as it was.
    void writeRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        // Written as it stands, the value would end its own line and add a new section with a key
        // of its own.
        QTest::newRow("line break in value") << "A"
                                             << "x"
                                             << "1\r\n[Evil]\r\ncmd=rm";
        // A lone LF ends a line as well, so looking for CR LF only would not be enough.
        QTest::newRow("LF in value") << "A"
                                     << "x"
                                     << "1\nUp=rm";
        QTest::newRow("line break in key") << "A"
                                           << "x\ny"
                                           << "1";
        // The line "x=y=1" would read back as key "x" with the value "y=1".
        QTest::newRow("= in key") << "A"
                                  << "x=y"
                                  << "1";
        // The line ";x=1" would be a comment, so the write would seem to succeed while the key
        // stayed missing.
        QTest::newRow("key that reads as a comment") << "A"
                                                     << ";x"
                                                     << "1";
        // The header "[A]x]" would have a closing bracket inside its name.
        QTest::newRow("] in section") << "A]x"
                                      << "x"
                                      << "1";
        // The key is a single blank, which trimming leaves empty, so the check has to come after
        // trimming.
        QTest::newRow("empty key") << "A"
                                   << " "
                                   << "1";
        // Keys outside a section cannot be read back, so they are not written either.
        QTest::newRow("empty section") << ""
                                       << "x"
                                       << "1";
    }
    void writeRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        testsupport::TestEnv env;
        const QByteArray before = "[A]\r\nx=0\r\n";
        const QString f = env.writeFile(QStringLiteral("file.ini"), before);
        QVERIFY(!WritePrivateProfileString(section, key, value, f));
        // False alone is not enough: the file must also be the same byte for byte, with no partly
        // made change.
        QCOMPARE(readAll(f), before);
    }

    void writeFailsOnMissingFolderAndReadOnlyFile()
    {
        testsupport::TestEnv env;
        QVERIFY(!WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"),
                                           QStringLiteral("1"), env.path() + "/no/such/f.ini"));
        // Testing the topmost missing folder shows that none of the path was created on the way to
        // the failure.
        QVERIFY(!QFile::exists(env.path() + "/no"));

        const QString f = env.writeFile(QStringLiteral("ro.ini"), "[A]\r\nx=0\r\n");
        // Replacing a file by renaming needs write permission only for its folder, so the refusal
        // has to come from the file's own mode.
        QFile::setPermissions(f, QFileDevice::ReadOwner);
        QVERIFY(!WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"),
                                           QStringLiteral("1"), f));
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readAll(f), QByteArray("[A]\r\nx=0\r\n"));
    }

    void writeKeepsPermissions()
    {
        testsupport::TestEnv env;
        const QString f = env.writeFile(QStringLiteral("secret.ini"), "[A]\r\nx=0\r\n");
        // Narrower than the mode a new file usually gets, so a replacement that did not copy the
        // permissions would show extra group or other bits.
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile::setPermissions(f, mode);
        QVERIFY(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("x"),
                                          QStringLiteral("1"), f));
        // Owner, group and other bits; the "user" bits repeat the owner's for the test's user.
        QCOMPARE(QFile::permissions(f) & QFileDevice::Permissions(0x7077), mode);
    }

    void listsAndDeletes()
    {
        testsupport::TestEnv env;
        const QString f = env.writeFile(QStringLiteral("book.ini"), "; phonebook\r\n"
                                                                    "[Home]\r\n"
                                                                    "Number=123\r\n"
                                                                    "; the device\r\n"
                                                                    "Device=modem\r\n"
                                                                    "number=dup\r\n"
                                                                    "[ Work ]\r\n"
                                                                    "Number=456\r\n"
                                                                    "[home]\r\n"
                                                                    "Extra=1\r\n"
                                                                    "[Last]\r\n"
                                                                    "K=v");
        // Each name appears once, in file order, trimmed and in the spelling of its first header:
        // "[home]" is covered by "Home".
        QCOMPARE(
            GetPrivateProfileSectionNames(f),
            QStringList({QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Last")}));
        // The second "number" is dropped as a repeat, and "Extra" is absent because only the first
        // Home section is read.
        QCOMPARE(GetPrivateProfileKeyNames(QStringLiteral("HOME"), f),
                 QStringList({QStringLiteral("Number"), QStringLiteral("Device")}));
        QVERIFY(GetPrivateProfileKeyNames(QStringLiteral("None"), f).isEmpty());

        // Only the key's own line goes; the comment "; the device" above it stays.
        QVERIFY(DeletePrivateProfileKey(QStringLiteral("home"), QStringLiteral("device"), f));
        // Deleting a key or a section that does not exist counts as success and changes nothing,
        // as the comparison below confirms.
        QVERIFY(DeletePrivateProfileKey(QStringLiteral("home"), QStringLiteral("none"), f));
        QVERIFY(DeletePrivateProfileKey(QStringLiteral("none"), QStringLiteral("x"), f));
        QCOMPARE(readAll(f), QByteArray("; phonebook\r\n"
                                        "[Home]\r\n"
                                        "Number=123\r\n"
                                        "; the device\r\n"
                                        "number=dup\r\n"
                                        "[ Work ]\r\n"
                                        "Number=456\r\n"
                                        "[home]\r\n"
                                        "Extra=1\r\n"
                                        "[Last]\r\n"
                                        "K=v"));

        // Unlike a write, this affects every section of that name: "[Home]" and "[home]" both go,
        // with the comments inside them. The comment above the first header belongs to no section
        // and stays.
        QVERIFY(DeletePrivateProfileSection(QStringLiteral("HOME"), f));
        QCOMPARE(readAll(f), QByteArray("; phonebook\r\n"
                                        "[ Work ]\r\n"
                                        "Number=456\r\n"
                                        "[Last]\r\n"
                                        "K=v"));
        // The last section reaches to the end of the file, including its final line without a line
        // end.
        QVERIFY(DeletePrivateProfileSection(QStringLiteral("last"), f));
        QVERIFY(DeletePrivateProfileSection(QStringLiteral("none"), f));
        QCOMPARE(readAll(f), QByteArray("; phonebook\r\n[ Work ]\r\nNumber=456\r\n"));

        // With no file there is nothing to delete, so the call succeeds and must not leave an
        // empty file behind.
        QVERIFY(DeletePrivateProfileSection(QStringLiteral("Work"), env.path() + "/none.ini"));
        QVERIFY(!QFile::exists(env.path() + "/none.ini"));
    }
};

TOLVANE_TEST(IniProfileTest)
#include "IniProfileTest.moc"
