/*
 * Checks where the settings store keeps passwords: as a marker in the store with the secret in the
 * desktop's secret service when that service runs, and in scrambled form in the store itself when
 * it does not. Each test sets up a fresh environment, writes through TTVRegistry, then looks
 * beneath it at the raw stored text, the bytes of the store's files and the service's own list of
 * secrets. Tests that need the service start it themselves and are skipped if it cannot run.
 */
#include "RunProgram.h"
#include "SecretServiceRun.h"
#include "StoreFixture.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Exceptions.h"
#include "settings/SafeRegIniFile.h"
#include "settings/Scrambler.h"
#include "settings/TVRegistry.h"

#include <QFile>

using storefixture::product;
using storefixture::raw;
using testsupport::TSecretServiceRun;

namespace {

// Reads the text as it lies in the store, going round TTVRegistry, whose getters would give back
// the password instead of the marker.
QString Stored(const QString &section, const QString &ident)
{
    return raw(product(section), ident).text;
}

// Looks at the prefix only; whether a marker leads to the right secret is shown by reading the
// password back through the store.
bool IsMarker(const QString &text)
{
    return text.startsWith(QLatin1String("*secret-service:"));
}

// Neither the password nor its scrambled form is anywhere in the store's file.
bool StoreFileHolds(const testsupport::TestEnv &env, const QString &password)
{
    // The database and its write-ahead log, where the latest writes are.
    QByteArray bytes;
    // The empty suffix is the database file itself. A file that does not exist fails to open and
    // adds nothing.
    for (const char *suffix : {"", "-wal", "-journal"}) {
        QFile file(env.registryFile() + QLatin1String(suffix));
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    // The scrambled bytes are searched for in their encoded text form, which is how
    // withoutTheServiceTheScrambledFormStays finds them stored.
    const QByteArray scrambled =
        TSafeRegIniFile::EncodeBinary(Scramble(password.toUtf8())).toLatin1();
    return bytes.contains(password.toUtf8()) || bytes.contains(scrambled);
}

// Sets the values that CheckEveryPassword expects, so change the two together. The mail password
// goes to the current account, which is Account1 in a new store.
void WriteEveryPassword(TTVRegistry &store)
{
    store.SetInPassword(QStringLiteral("mail pw"));
    store.SetFtpProxyPassword(QStringLiteral("ftp pw"));
    store.SetHttpProxyPassword(QStringLiteral("http pw"));
    store.AddAuth({QStringLiteral("http://intranet.example.org"), QStringLiteral("ann"),
                   QStringLiteral("web pw")});
}

void CheckEveryPassword(TTVRegistry &store)
{
    QCOMPARE(store.InPassword(), QStringLiteral("mail pw"));
    QCOMPARE(store.FtpProxyPassword(), QStringLiteral("ftp pw"));
    QCOMPARE(store.HttpProxyPassword(), QStringLiteral("http pw"));
    // Web authentications count from 1: the single entry added above is number 1, kept under
    // Authentication1.
    QCOMPARE(store.GetAuthField(1, TTVRegistry::AuthPassword), QStringLiteral("web pw"));
    QCOMPARE(store.GetAuthField(1, TTVRegistry::AuthUserName), QStringLiteral("ann"));
}

} // namespace

class SecretStoreTest final : public QObject
{
    Q_OBJECT

private slots:
    void passwordsGoToTheSecretService()
    {
        testsupport::TestEnv env;
        TSecretServiceRun service;
        if (!service.Running())
            QSKIP(qPrintable(service.Why()));
        TTVRegistry store;
        WriteEveryPassword(store);
        QVERIFY(IsMarker(Stored(QStringLiteral("Mail\\Account1\\In"), QStringLiteral("Password"))));
        // Reads one of the two proxy passwords raw; the file search below covers the FTP one as
        // well.
        QVERIFY(
            IsMarker(Stored(QStringLiteral("Networking"), QStringLiteral("HttpProxyPassword"))));
        for (const char *password : {"mail pw", "ftp pw", "http pw", "web pw"})
            QVERIFY2(!StoreFileHolds(env, QLatin1String(password)), password);
        QVERIFY(service.Secrets().contains(QStringLiteral("secret = mail pw")));
        CheckEveryPassword(store);
        // An export of the settings shows the markers only.
        const QString exported = env.path() + QStringLiteral("/export.reg");
        const auto run = testsupport::runProgram(
            testsupport::programPath(QStringLiteral("tolvane-reg")),
            {QStringLiteral("export"), QStringLiteral("HKCU\\") + TTVRegistry::ProductKey(),
             exported, QStringLiteral("-y")});
        QCOMPARE(run.exitCode, 0);
        const QByteArray text = testsupport::fileBytes(exported);
        // Finding the marker also shows that the export can be searched as plain bytes, without
        // which the absence checks below would prove nothing.
        QVERIFY(text.contains("*secret-service:"));
        for (const char *password : {"mail pw", "ftp pw", "http pw", "web pw"}) {
            const QByteArray scrambled =
                TSafeRegIniFile::EncodeBinary(Scramble(password)).toLatin1();
            QVERIFY2(!text.contains(password) && !text.contains(scrambled), password);
        }
        // A new password replaces the old in the service; an empty one takes it out.
        store.SetInPassword(QStringLiteral("mail pw 2"));
        QCOMPARE(store.InPassword(), QStringLiteral("mail pw 2"));
        // Secrets() is a list, so contains() compares whole entries: "secret = mail pw 2" does not
        // count as "secret = mail pw".
        QVERIFY(!service.Secrets().contains(QStringLiteral("secret = mail pw")));
        store.SetInPassword(QString());
        QCOMPARE(store.InPassword(), QString());
        QVERIFY(!service.Secrets().contains(QStringLiteral("secret = mail pw 2")));
    }

    void firstStartWithTheServiceMovesScrambledPasswords()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        WriteEveryPassword(store);
        // The store itself never writes a connection's password; another program did.
        store.AddConnection(QStringLiteral("Office"));
        TSafeRegIniFile(TTVRegistry::ProductKey())
            .WriteBinaryString(QStringLiteral("Dial-Up Networking\\Connections\\Conn1"),
                               QStringLiteral("Password"), Scramble("dial pw"));
        // Proves that the search does find a scrambled password before the move, so that its
        // finding none afterwards means something.
        QVERIFY(StoreFileHolds(env, QStringLiteral("mail pw")));
        QCOMPARE(store.MovePasswordsToSecretService(), 0); // no service yet

        // Started only after the store was made and used: the same TTVRegistry object must notice
        // a service that appears later.
        TSecretServiceRun service;
        if (!service.Running())
            QSKIP(qPrintable(service.Why()));
        // Five are moved: the four from WriteEveryPassword and the connection's "dial pw".
        QCOMPARE(store.MovePasswordsToSecretService(), 5);
        // Only the first entry names std::pair; the others take their type from it.
        for (const auto &[section, ident] : {std::pair{"Mail\\Account1\\In", "Password"},
                                             {"Networking", "FtpProxyPassword"},
                                             {"Networking", "HttpProxyPassword"},
                                             {"Dial-Up Networking\\Connections\\Conn1", "Password"},
                                             {"Web Authentications\\Authentication1", "Password"}})
            QVERIFY2(IsMarker(Stored(QLatin1String(section), QLatin1String(ident))), section);
        CheckEveryPassword(store);
        // Connections count from 0 here, though their sections count from 1: number 0 is Conn1.
        QCOMPARE(store.GetConnection(0).Password, QStringLiteral("dial pw"));
        // Nothing of the scrambled form is left behind in the file's free space or its log.
        for (const char *password : {"mail pw", "ftp pw", "http pw", "web pw", "dial pw"})
            QVERIFY2(!StoreFileHolds(env, QLatin1String(password)), password);
        // A second call finds markers only and moves nothing, so repeating the move is harmless.
        QCOMPARE(store.MovePasswordsToSecretService(), 0);
    }

    void withoutTheServiceTheScrambledFormStays()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetInPassword(QStringLiteral("abc"));
        // No service is started in this test, so the stored text must equal the encoded scrambled
        // form exactly.
        QCOMPARE(Stored(QStringLiteral("Mail\\Account1\\In"), QStringLiteral("Password")),
                 TSafeRegIniFile::EncodeBinary(Scramble("abc")));
        QCOMPARE(store.InPassword(), QStringLiteral("abc"));
    }

    void aDeletedItemTakesItsPasswordAlong()
    {
        testsupport::TestEnv env;
        TSecretServiceRun service;
        if (!service.Running())
            QSKIP(qPrintable(service.Why()));
        TTVRegistry store;
        store.SetInPassword(QStringLiteral("first"));
        store.AddAccount();
        // Goes to the account just added, which AddAccount made the current one; "first" stays
        // with account 1.
        store.SetInPassword(QStringLiteral("second"));
        store.AddAuth(
            {QStringLiteral("http://a.example.org"), QStringLiteral("u"), QStringLiteral("web")});
        store.DeleteAccount(1);
        store.DeleteAuth(1);
        // Taken once, after both deletions, so the two checks look at the same state of the
        // service.
        const QStringList secrets = service.Secrets();
        QVERIFY(!secrets.contains(QStringLiteral("secret = first")));
        QVERIFY(!secrets.contains(QStringLiteral("secret = web")));
        // With the first account gone, the second has moved up to number 1, and its password must
        // still be found under the new number.
        store.SetCurrentAccount(1);
        QCOMPARE(store.InPassword(), QStringLiteral("second"));
    }

    // The marker is all the store has: without the service the read fails and says why.
    void aMarkerWithoutTheServiceFailsClearly()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        {
            // The inner block ends the service's run while the store and its marker live on, so
            // the read below meets a marker that nothing can answer.
            TSecretServiceRun service;
            if (!service.Running())
                QSKIP(qPrintable(service.Why()));
            store.SetInPassword(QStringLiteral("kept"));
        }
        try {
            store.InPassword();
            QFAIL("read a password without its service");
        } catch (const Exception &e) {
            // Only the start of the message is compared, so further detail may follow it; a
            // mismatch prints the whole text.
            QVERIFY2(
                e.Message().startsWith(QStringLiteral("The password could not be read: the "
                                                      "desktop's secret service did not answer")),
                qPrintable(e.Message()));
        }
    }
};
TOLVANE_TEST(SecretStoreTest)
#include "SecretStoreTest.moc"
