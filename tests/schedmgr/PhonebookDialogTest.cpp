// The entry dialogs behind AddEntry, ModifyEntry and EditUserPassword: the bus call is answered
// when the dialog closes, and what was confirmed is in the phonebook file. The phonebook object
// runs in this process on a connection of its own, so the dialogs can be driven here.

#include "ModalDriver.h"
#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "schedmgr/Phonebook.h"
#include "schedmgr/PhonebookObject.h"
#include "settings/TVRegistry.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Name of the second bus connection, on which the phonebook object is registered. Calls are sent
// from the default session connection, so they travel over the bus as they would from another
// process.
const QString kServer = QStringLiteral("phonebook-dialog-test");

// Fields are found by their object names, so renaming one in the dialog breaks these tests. A
// missing field marks the test as failed and returns from this helper.
void SetText(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(edit, name);
    edit->setText(text);
}

// A missing field gives a text such as "<no UserNameEdit>", which fails the caller's comparison
// and names the field.
QString Text(QWidget *dialog, const char *name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

void Click(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    // Clicking a disabled button does nothing, and the dialog would simply stay open. This check
    // reports the cause instead of leaving the test to run into its timeout.
    QVERIFY2(button->isEnabled(), name);
    button->click();
}
} // namespace

class PhonebookDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;
    std::unique_ptr<TPhonebookObject> m_book;

    QDBusPendingCall Ask(const QString &path, const QString &iface, const QString &method,
                         const QVariantList &args = {})
    {
        // The call is addressed to the unique bus name of the server connection, so no well-known
        // name has to be claimed and another running instance cannot answer.
        QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection(kServer).baseService(),
                                                           path, iface, method);
        call.setArguments(args);
        // The call must not block: the object that answers lives in this same thread and needs its
        // event loop. The timeout of 120 seconds is longer than the 20 seconds the tests wait, so
        // the call does not expire first.
        return QDBusConnection::sessionBus().asyncCall(call, 120000);
    }

    QDBusPendingCall AskPhonebook(const QString &method, const QVariantList &args = {})
    {
        return Ask(TPhonebookObject::Path, TPhonebookObject::Interface, method, args);
    }

    // Loads the file into a fresh phonebook, so the checks see what was saved and not what m_book
    // holds in memory.
    TPhonebook Reread() const
    {
        TPhonebook book;
        book.Load(TPhonebook::DefaultFileName());
        return book;
    }

    // m_book already exists when a test calls this, so RefreshData has to follow before the new
    // content can be expected in it.
    void WritePhonebook(const QByteArray &text)
    {
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"), text);
    }

private slots:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        // The phonebook's default file lies in the root folder, so the root is set before the
        // phonebook object is created.
        m_registry->SetRoot(m_env->baseFolder());
        QDBusConnection server =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, kServer);
        QVERIFY(server.isConnected());
        m_book = std::make_unique<TPhonebookObject>();
        // Without this registration the calls would find no object at the path, and every dialog
        // test would fail with a bus error.
        QVERIFY(m_book->Register(server));
    }

    void cleanup()
    {
        // The object is destroyed while its connection is still open. The connection is kept under
        // its name by Qt, so it has to be closed by that name before init() opens a new one for
        // the next test.
        m_book.reset();
        QDBusConnection::disconnectFromBus(kServer);
        m_registry.reset();
        m_env.reset();
    }

    void addEntryAnswersWhenTheDialogCloses_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("result");
        // Confirming answers 0 and cancelling 1.
        QTest::newRow("OK") << true << 0;
        QTest::newRow("Cancel") << false << 1;
    }

    void addEntryAnswersWhenTheDialogCloses()
    {
        QFETCH(bool, confirm);
        QFETCH(int, result);
        WritePhonebook("[Taken]\n");
        m_book->RefreshData();
        bool nameChecked = false;
        // Set up before the call is sent, because the dialog opens while the test waits for the
        // reply. The function captures local variables by reference, which is fine as long as the
        // test stays in that wait.
        testsupport::whenModal([&](QWidget *dialog) {
            // "taken" differs from the existing [Taken] in letter case only, and must be refused
            // as a duplicate: OK is disabled and the hint says something.
            SetText(dialog, "EntryNameEdit", QStringLiteral("taken"));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OkBtn"));
            auto *hint = dialog->findChild<QLabel *>(QStringLiteral("NameHintLabel"));
            nameChecked = ok && !ok->isEnabled() && hint && !hint->text().isEmpty();
            // A free name has to enable OK again, which Click checks when the dialog is confirmed.
            SetText(dialog, "EntryNameEdit", QStringLiteral("New ISP"));
            SetText(dialog, "UserNameEdit", QStringLiteral("ann"));
            SetText(dialog, "PasswordEdit", QStringLiteral("pw"));
            SetText(dialog, "PhoneNumberEdit", QStringLiteral("42"));
            SetText(dialog, "UpCommandEdit", QStringLiteral("nmcli con up id \"New ISP\""));
            dialog->findChild<QCheckBox *>(QStringLiteral("TerminalBox"))->setChecked(true);
            testsupport::saveScreenshot(dialog, QStringLiteral("schedmgr-phone-entry"));
            Click(dialog, confirm ? "OkBtn" : "CancelBtn");
        });
        QDBusPendingReply<int> reply = AskPhonebook(QStringLiteral("AddEntry"));
        // The waiting runs the event loop, which delivers the call, shows the dialog, lets the
        // driver fill it in and brings back the reply.
        QTRY_VERIFY_WITH_TIMEOUT(reply.isFinished(), 20000);
        QVERIFY2(!reply.isError(), qPrintable(reply.error().message()));
        QCOMPARE(reply.value(), result);
        // Also fails when the driver never ran, as the flag starts out false.
        QVERIFY(nameChecked);

        const TPhonebook book = Reread();
        const TPhoneEntry *added = book.Find(QStringLiteral("New ISP"));
        // After Cancel the entry must be missing from the file, although all fields had been
        // filled in.
        QCOMPARE(added != nullptr, confirm);
        if (added) {
            QCOMPARE(added->UserName, QStringLiteral("ann"));
            QCOMPARE(added->Password, QStringLiteral("pw"));
            QCOMPARE(added->LocalPhoneNumber, QStringLiteral("42"));
            QCOMPARE(added->TerminalAfterDial, true);
            QCOMPARE(added->UpCommand, QStringLiteral("nmcli con up id \"New ISP\""));
        }
        // The object's own list has to agree with the file: [Taken] alone after Cancel, [Taken]
        // and the new entry after OK.
        QCOMPARE(m_book->EntryCount(), confirm ? 2 : 1);
    }

    void modifyEntryEditsTheNamedEntry()
    {
        WritePhonebook("[My ISP]\nLocalPhoneNumber=1\nDeviceName=modem\n");
        m_book->RefreshData();
        bool nameFixed = false;
        testsupport::whenModal([&](QWidget *dialog) {
            // The entry was asked for as "my isp", and the dialog shows the spelling from the
            // file. The name is read-only here, so changing an entry cannot rename it.
            nameFixed =
                dialog->findChild<QLineEdit *>(QStringLiteral("EntryNameEdit"))->isReadOnly() &&
                Text(dialog, "EntryNameEdit") == QStringLiteral("My ISP") &&
                Text(dialog, "DeviceNameEdit") == QStringLiteral("modem");
            SetText(dialog, "PhoneNumberEdit", QStringLiteral("2"));
            Click(dialog, "OkBtn");
        });
        QDBusPendingReply<int> reply =
            AskPhonebook(QStringLiteral("ModifyEntry"), {QStringLiteral("my isp")});
        QTRY_VERIFY_WITH_TIMEOUT(reply.isFinished(), 20000);
        QCOMPARE(reply.value(), 0);
        QVERIFY(nameFixed);
        // The phonebook from Reread() lives until the end of the statement, which is long enough
        // for the entry that Find points to.
        QCOMPARE(Reread().Find(QStringLiteral("My ISP"))->LocalPhoneNumber, QStringLiteral("2"));
        // The device was shown but not touched, so it must come through the save unchanged.
        QCOMPARE(Reread().Find(QStringLiteral("My ISP"))->DeviceName, QStringLiteral("modem"));

        // An unknown entry opens nothing and answers at once.
        QDBusPendingReply<int> unknown =
            AskPhonebook(QStringLiteral("ModifyEntry"), {QStringLiteral("Nobody")});
        QTRY_VERIFY_WITH_TIMEOUT(unknown.isFinished(), 20000);
        // The same 1 that AddEntry gives for Cancel; no driver is set up for this call, so a
        // dialog would stay open and the wait would fail.
        QCOMPARE(unknown.value(), 1);
    }

    void editUserPasswordFromPhonebookAndEntry_data()
    {
        QTest::addColumn<bool>("onEntry");
        QTest::newRow("Phonebook.EditUserPassword") << false;
        QTest::newRow("entry's EditUserPassword") << true;
    }

    void editUserPasswordFromPhonebookAndEntry()
    {
        // Both ways lead to the same dialog: the phonebook's method takes the entry name, while
        // the entry's own method is called on the path of that entry.
        QFETCH(bool, onEntry);
        WritePhonebook("[My ISP]\nUserName=old\n");
        m_book->RefreshData();
        QString shownUser;
        testsupport::whenModal([&](QWidget *dialog) {
            shownUser = Text(dialog, "UserNameEdit");
            SetText(dialog, "UserNameEdit", QStringLiteral("new"));
            SetText(dialog, "PasswordEdit", QStringLiteral("secret"));
            Click(dialog, "OkBtn");
        });
        QDBusPendingReply<int> reply;
        if (onEntry) {
            // The object path is taken from m_book directly and then called over the bus like any
            // other.
            const QString path = m_book->Entries(QStringLiteral("My ISP")).path();
            reply = Ask(path, QStringLiteral("org.brenlow.Tolvane.PhonebookEntry"),
                        QStringLiteral("EditUserPassword"), {0});
        } else {
            reply = AskPhonebook(QStringLiteral("EditUserPassword"), {QStringLiteral("My ISP")});
        }
        QTRY_VERIFY_WITH_TIMEOUT(reply.isFinished(), 20000);
        QVERIFY2(!reply.isError(), qPrintable(reply.error().message()));
        QCOMPARE(reply.value(), 0);
        // The dialog has to open with the stored user name; the value was taken before the driver
        // replaced it.
        QCOMPARE(shownUser, QStringLiteral("old"));
        // Kept in a variable because the entry found in it is used over several lines.
        const TPhonebook book = Reread();
        const TPhoneEntry *entry = book.Find(QStringLiteral("My ISP"));
        QVERIFY(entry);
        QCOMPARE(entry->UserName, QStringLiteral("new"));
        QCOMPARE(entry->Password, QStringLiteral("secret"));
    }
};

TOLVANE_TEST(PhonebookDialogTest)
#include "PhonebookDialogTest.moc"
