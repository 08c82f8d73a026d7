// The phonebook file: what is written reads back field for field, passwords never in the clear,
// names the file cannot hold refused, and odd files read without harm.

#include "SecretServiceRun.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Exceptions.h"
#include "schedmgr/Phonebook.h"
#include "settings/TVRegistry.h"

#include <QFile>

#include <sys/stat.h>

// Runs TPhonebook against a real rasphone.pbk in the test environment's base folder. init() gives
// each test a new environment and a registry whose root points into it, and cleanup() takes both
// down again. A test writes the file through Save, Rename or writeFile and then, in the main
// checks, reads it with a second TPhonebook or as raw bytes through FileText(), so the comparison
// is with the disk and not with the memory of the object that wrote it. The tests that need a
// Secret Service or a small disk skip themselves where there is none.
class PhonebookTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;

    QString FileName() const { return m_env->baseFolder() + QStringLiteral("rasphone.pbk"); }
    // Gives an empty array when the file cannot be opened, so a check that some text is absent
    // passes on a missing file too; pair it with a check that the file was read.
    QByteArray FileText() const
    {
        QFile file(FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        // FileName() appends to baseFolder() without a separator, and the tests that call
        // writeFile with "base/rasphone.pbk" count on both naming the same file.
        m_registry->SetRoot(m_env->baseFolder());
    }

    void cleanup()
    {
        // The registry goes first because its root lies in the environment's folder.
        m_registry.reset();
        m_env.reset();
    }

    void defaultFileIsInTheRootFolder()
    {
        QCOMPARE(TPhonebook::DefaultFileName(), FileName());
        // With no root the default name must be empty too; a bare "rasphone.pbk" would resolve
        // against the working directory.
        m_registry->WriteString(QStringLiteral("Folders"), QStringLiteral("Root"), QString());
        QCOMPARE(TPhonebook::DefaultFileName(), QString());
        TPhonebook book;
        QVERIFY(!book.Load(QString()));
        // A missing folder fails the load, while a missing file in an existing folder does not:
        // phonebookCutShortStaysPrivate loads successfully before its file exists.
        QVERIFY(!book.Load(m_env->path() + QStringLiteral("/missing/rasphone.pbk")));
        QVERIFY(!book.Loaded());
    }

    void savedEntryReadsBack()
    {
        TPhoneEntry entry;
        entry.EntryName = QStringLiteral("My ISP");
        entry.UserName = QStringLiteral("joe");
        entry.Password = QStringLiteral("s3cret pässword");
        entry.AreaCode = QStringLiteral("030");
        entry.LocalPhoneNumber = QStringLiteral("555 1234");
        entry.DeviceName = QStringLiteral("ttyS0");
        entry.TerminalAfterDial = true;
        entry.UpCommand = QStringLiteral("nmcli con up id \"My ISP\"");
        // The whole value stands in quotes, the form that Windows profile functions strip on
        // reading; both quotes have to come back.
        entry.DownCommand = QStringLiteral("\"/opt/my dialer/hangup\"");

        TPhonebook book;
        QVERIFY(book.Load(FileName()));
        book.Save(entry);

        TPhonebook again;
        QVERIFY(again.Load(FileName()));
        QCOMPARE(again.Entries().size(), 1);
        const TPhoneEntry &read = again.Entries().first();
        QCOMPARE(read.EntryName, entry.EntryName);
        QCOMPARE(read.UserName, entry.UserName);
        QCOMPARE(read.Password, entry.Password);
        QCOMPARE(read.AreaCode, entry.AreaCode);
        QCOMPARE(read.LocalPhoneNumber, entry.LocalPhoneNumber);
        QCOMPARE(read.DeviceName, entry.DeviceName);
        QCOMPARE(read.TerminalAfterDial, true);
        QCOMPARE(read.UpCommand, entry.UpCommand);
        QCOMPARE(read.DownCommand, entry.DownCommand);

        QVERIFY(!FileText().contains("s3cret"));
        QVERIFY(!FileText().contains(entry.Password.toUtf8()));
        // Only the group and other bits are compared, since Qt reports the owner's rights under
        // the User flags as well.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(FileName()) & others, QFileDevice::Permissions());
    }

    // With a Secret Service the file keeps markers only: a scrambled password moves there when
    // the phonebook is read, an edit that leaves the password alone keeps it, a rename takes it
    // along and a delete takes it out.
    void passwordsInTheSecretService()
    {
        TPhoneEntry entry;
        entry.EntryName = QStringLiteral("Office");
        entry.UserName = QStringLiteral("joe");
        entry.Password = QStringLiteral("dial pw");
        {
            // This save happens before the service is started, so the password lands in the file
            // scrambled, which is the state the later Load has to convert.
            TPhonebook book;
            QVERIFY(book.Load(FileName()));
            book.Save(entry);
        }
        const QByteArray scrambled = FileText();
        testsupport::TSecretServiceRun service;
        if (!service.Running())
            QSKIP(qPrintable(service.Why()));

        TPhonebook book;
        QVERIFY(book.Load(FileName()));
        // No Save came in between: Load itself has rewritten the file.
        QVERIFY(FileText().contains("Password=*secret-service:"));
        QVERIFY(FileText() != scrambled);
        const TPhoneEntry read = book.Entries().first();
        // An entry read from a marker carries no password text, only the knowledge that there is
        // one; PasswordOf fetches it.
        QVERIFY(read.Password.isEmpty() && read.HasPassword());
        QCOMPARE(TPhonebook::PasswordOf(read), QStringLiteral("dial pw"));

        // The copy's Password is still empty, and Save must take that as unchanged, not as
        // cleared, or the lookup after the rename would find nothing.
        TPhoneEntry edited = read;
        edited.AreaCode = QStringLiteral("040");
        book.Save(edited);
        QVERIFY(book.Rename(QStringLiteral("Office"), QStringLiteral("Home")));
        TPhonebook again;
        QVERIFY(again.Load(FileName()));
        QCOMPARE(again.Entries().size(), 1);
        QCOMPARE(TPhonebook::PasswordOf(again.Entries().first()), QStringLiteral("dial pw"));
        // Two here would mean that the edit or the rename left an old copy behind.
        QCOMPARE(service.Secrets().count(QStringLiteral("secret = dial pw")), 1);

        QVERIFY(again.Delete(QStringLiteral("Home")));
        QVERIFY(!service.Secrets().contains(QStringLiteral("secret = dial pw")));
    }

    // A save that fails on a full disk still leaves a file only its owner reads.
    void phonebookCutShortStaysPrivate()
    {
        testsupport::SmallDisk disk(64);
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString fileName = disk.filePath(QStringLiteral("rasphone.pbk"));
        disk.fill(); // room for the file's name, not for what it holds
        TPhoneEntry entry;
        entry.EntryName = QStringLiteral("ISP");
        entry.UserName = QString(300, u'u');
        entry.Password = QStringLiteral("secret");
        TPhonebook book;
        QVERIFY(book.Load(fileName));
        QVERIFY_THROWS_EXCEPTION(EInOutError, book.Save(entry));
        struct stat st;
        // The failed save must leave a file for the mode check to mean anything.
        QVERIFY(::stat(QFile::encodeName(fileName).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    // A phonebook that others can read is closed to them when it is loaded.
    void readableByOthersIsRepaired()
    {
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"), "[ISP]\r\nPassword=x\r\n");
        QVERIFY(QFile::setPermissions(FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther));
        TPhonebook book;
        QVERIFY(book.Load(FileName()));
        // Qt sets both the Owner and the User flags for a file of the running user, so these four
        // together stand for mode 0600.
        QCOMPARE(QFile::permissions(FileName()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadUser |
                                                     QFileDevice::WriteUser);
    }

    void validNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QStringLiteral("My ISP") << true;
        QTest::newRow("semicolon inside") << QStringLiteral("a;b") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("outer blanks") << QStringLiteral(" My ISP") << false;
        QTest::newRow("closing bracket") << QStringLiteral("a]b") << false;
        QTest::newRow("opening bracket") << QStringLiteral("[a") << false;
        // A line break would split the section header over two lines of the file.
        QTest::newRow("line break") << QStringLiteral("a\nb") << false;
        QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    }

    void validNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(TPhonebook::ValidName(name), valid);
    }

    void renameKeepsTheRestOfTheFile()
    {
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"),
                         "; my phonebook\r\n[One]\r\nLocalPhoneNumber=1\r\n\r\n[Two]\r\n"
                         "LocalPhoneNumber=2\r\n");
        TPhonebook book;
        QVERIFY(book.Load(FileName()));
        // Lookup ignores letter case: "one" finds [One].
        QVERIFY(book.Rename(QStringLiteral("one"), QStringLiteral("Uno")));
        QVERIFY(book.Rename(QStringLiteral("two"), QStringLiteral("TWO"))); // letter case only
        // "two" collides with TWO despite the different case, whereas the rename before it was
        // allowed because the only match was the entry itself.
        QVERIFY(!book.Rename(QStringLiteral("Uno"), QStringLiteral("two")));

        TPhonebook again;
        QVERIFY(again.Load(FileName()));
        QStringList names;
        for (const TPhoneEntry &entry : again.Entries())
            names << entry.EntryName + QLatin1Char('=') + entry.LocalPhoneNumber;
        names.sort();
        QCOMPARE(names, QStringList({"TWO=2", "Uno=1"}));
        QVERIFY(FileText().startsWith("; my phonebook\r\n"));
    }

    void oddFilesReadWithoutHarm()
    {
        QByteArray text = "[Good]\nLocalPhoneNumber=1\n[good]\nLocalPhoneNumber=2\n"
                          "[Unclosed\nDeviceName=x\nno equals sign\n[Bad]Pass]\n"
                          "[Pw]\nPassword=ZZ9\n";
        // The length is given because the literal starts with a NUL, at which a plain append would
        // stop: 3 bytes, 8 for " garbage" and 1 for the line feed make 12.
        text.append("\x00\xff\xfe garbage\n", 12);
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"), text);
        TPhonebook book;
        QVERIFY(book.Load(FileName()));
        QVERIFY(book.Find(QStringLiteral("Good")));
        // Of two sections that differ only in case the first wins, hence 1 and not 2.
        QCOMPARE(book.Find(QStringLiteral("GOOD"))->LocalPhoneNumber, QStringLiteral("1"));
        QVERIFY(book.Find(QStringLiteral("Pw"))); // an undecodable password reads as something
        // Taken after Load, which can rewrite passwords on its own, so that the size comparison
        // covers the Save alone.
        const QByteArray before = FileText();
        book.Save(book.Entries().first());
        QVERIFY(FileText().contains("garbage")); // writing one entry keeps the rest
        QVERIFY(FileText().size() >= before.size());
    }
};

TOLVANE_TEST(PhonebookTest)
#include "PhonebookTest.moc"
