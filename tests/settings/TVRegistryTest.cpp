/*
 * Checks the typed accessors of TTVRegistry against what really lies in the settings store. A
 * store test builds a TestEnv first and a TTVRegistry after it, works through the accessors, and
 * looks at or plants raw values with the storefixture helpers, so that a reader and a writer with
 * the same mistake cannot hide each other. Plain values and folders run from the two tables at the
 * top. Accounts, connections, applications and web authentications have tests that follow numbered
 * entries through adding, changing and deleting, where the later entries move down to close the
 * gap.
 */
#include "TestMain.h"

#include "StoreFixture.h"
#include "TestEnv.h"

#include "platform/Exceptions.h"
#include "settings/Helpers.h"
#include "settings/Scrambler.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QRegularExpression>

#include <functional>

using namespace storefixture;

namespace {

// One row per stored value: where it lives, its default, and a value to write.
struct ValueRow
{
    // Accessor name, taken from the macro argument; it also labels the test row.
    const char *name;
    // Key path below the product key, handed to product() for the raw look.
    const char *section;
    const char *ident;
    // What the reader must return while nothing has been written yet.
    QVariant def;
    QVariant sample;
    const char *stored; // the sample's stored text; nullptr for scrambled values
    // Both callables take the store as an argument, because the static table outlives the
    // TTVRegistry built for a single row.
    std::function<QVariant(TTVRegistry &)> read;
    std::function<void(TTVRegistry &, const QVariant &)> write;
};

// The sample is the negated default, so the write has to change what the read returns. A default
// of true gives the sample false and the stored text "0"; a default of false gives true and "1".
// Set is pasted before Name, so a row needs a getter and a setter that differ by just that prefix.
#define BOOL_ROW(Name, Section, Ident, Def)                                                        \
    ValueRow                                                                                       \
    {                                                                                              \
#Name, Section, Ident, QVariant(Def), QVariant(!(Def)), (Def) ? "0" : "1",                 \
            [](TTVRegistry &                                                                       \
               r) { return QVariant(r.Name()); },                                                  \
                                               [](TTVRegistry & r,                                 \
                                                  const QVariant &v) { r.Set##Name(v.toBool()); }  \
    }
// The sample -17 equals none of the defaults in the table and shows that the sign survives the
// trip through text. A new row must not use -17 as its default, or the read after the write would
// prove nothing.
#define INT_ROW(Name, Section, Ident, Def)                                                         \
    ValueRow                                                                                       \
    {                                                                                              \
#Name, Section, Ident, QVariant(qint32(Def)), QVariant(qint32(-17)), "-17",                \
            [](TTVRegistry &                                                                       \
               r) { return QVariant(r.Name()); },                                                  \
                                               [](TTVRegistry & r,                                 \
                                                  const QVariant &v) { r.Set##Name(v.toInt()); }   \
    }
// The sample mixes a non-ASCII letter, a semicolon, a blank and a backslash, to show that text is
// stored without escaping or trimming in the middle. The expected text is decoded as UTF-8 in
// values(), so this source has to stay UTF-8.
#define TEXT_ROW(Name, Section, Ident)                                                             \
    ValueRow                                                                                       \
    {                                                                                              \
#Name, Section, Ident, QVariant(QString()), QVariant(QStringLiteral("Hé; x\\y")),          \
            "Hé; x\\y",                                                                            \
            [](TTVRegistry &                                                                       \
               r) { return QVariant(r.Name()); }, [](TTVRegistry & r,                              \
                                                     const QVariant                                \
                                                         &v) { r.Set##Name(v.toString()); }        \
    }
// The nullptr makes values() check the form of the stored text instead of its exact content. The
// sample has 8 characters but 10 UTF-8 bytes, so 20 hex digits are expected; a length counted in
// characters would give 16 and fail.
#define SECRET_ROW(Name, Section, Ident)                                                           \
    ValueRow                                                                                       \
    {                                                                                              \
#Name, Section, Ident, QVariant(QString()), QVariant(QStringLiteral("pässwörd")), nullptr, \
            [](TTVRegistry &                                                                       \
               r) { return QVariant(r.Name()); }, [](TTVRegistry & r,                              \
                                                     const QVariant                                \
                                                         &v) { r.Set##Name(v.toString()); }        \
    }

// Returns a reference to one vector, built on the first call. values_data() hands out positions in
// it and values() looks them up again, so both have to see the same rows in the same order.
const std::vector<ValueRow> &valueRows()
{
    // The mail rows name Account1 because that is the current account of a fresh store.
    // RedialDelay is left out: its lower bound would turn the sample -17 into 1, so
    // integerRulesThroughTheStore() covers it.
    static const std::vector<ValueRow> rows = {
        BOOL_ROW(FirstUse, "Main", "FirstUse", true),
        INT_ROW(SplashDelay, "Main", "SplashDelay", 5000),
        TEXT_ROW(DesktopWindowPos, "Desktop", "WindowPos"),
        TEXT_ROW(HQWindowPos, "HQ", "WindowPos"),
        INT_ROW(AgentViewStyle, "HQ", "AgentViewStyle", 0),
        INT_ROW(MissionViewStyle, "HQ", "MissionViewStyle", 0),
        INT_ROW(SchedViewStyle, "HQ", "SchedViewStyle", 0),
        INT_ROW(DialUpViewStyle, "HQ", "DialUpViewStyle", 0),
        INT_ROW(AppViewStyle, "HQ", "AppViewStyle", 0),
        BOOL_ROW(UseMultiAccount, "Mail", "UseMultiAccount", false),
        TEXT_ROW(AccountName, "Mail\\Account1", "Name"),
        TEXT_ROW(AccountOrganisation, "Mail\\Account1", "Organisation"),
        TEXT_ROW(AccountEmail, "Mail\\Account1", "Email"),
        TEXT_ROW(InServer, "Mail\\Account1\\In", "Server"),
        INT_ROW(InPort, "Mail\\Account1\\In", "Port", 110),
        TEXT_ROW(InAccount, "Mail\\Account1\\In", "Account"),
        SECRET_ROW(InPassword, "Mail\\Account1\\In", "Password"),
        TEXT_ROW(OutServer, "Mail\\Account1\\Out", "Server"),
        INT_ROW(OutPort, "Mail\\Account1\\Out", "Port", 25),
        TEXT_ROW(OutReplyTo, "Mail\\Account1\\Out", "ReplyTo"),
        BOOL_ROW(FtpPassive, "Networking", "FtpPassive", true),
        BOOL_ROW(FtpGetFileSize, "Networking", "FtpGetFileSize", true),
        BOOL_ROW(FtpUseEmailAsAnonPwd, "Networking", "FtpUseEmailAsAnonPwd", false),
        TEXT_ROW(FtpProxyUserName, "Networking", "FtpProxyUserName"),
        SECRET_ROW(FtpProxyPassword, "Networking", "FtpProxyPassword"),
        TEXT_ROW(HttpProxy, "Networking", "HttpProxy"),
        INT_ROW(HttpProxyPort, "Networking", "HttpProxyPort", 0),
        TEXT_ROW(HttpProxyUserName, "Networking", "HttpProxyUserName"),
        SECRET_ROW(HttpProxyPassword, "Networking", "HttpProxyPassword"),
        BOOL_ROW(DirectConnection, "Dial-Up Networking", "DirectConnection", false),
        INT_ROW(AutoConnect, "Dial-Up Networking", "AutoConnect", 0),
        BOOL_ROW(Redial, "Dial-Up Networking", "Redial", true),
        INT_ROW(MaxAttempts, "Dial-Up Networking", "MaxAttempts", 3),
        INT_ROW(DialTimeout, "Dial-Up Networking", "DialTimeout", 90),
        INT_ROW(Disconnect, "Dial-Up Networking", "Disconnect", 1),
        INT_ROW(DisconnectDelay, "Dial-Up Networking", "DisconnectDelay", 300),
        BOOL_ROW(UseCountdown, "Dial-Up Networking", "UseCountdown", true),
        INT_ROW(Countdown, "Dial-Up Networking", "Countdown", 10),
        BOOL_ROW(SystemConnectWindow, "Dial-Up Networking", "SystemConnectWindow", true),
        BOOL_ROW(MinimizeOnTray, "Dial-Up Networking", "MinimizeOnTray", false),
        BOOL_ROW(DialWindowStayOnTop, "Dial-Up Networking", "DialWindowStayOnTop", false),
        BOOL_ROW(RecycleSchedules, "SchedMgr", "RecycleSchedules", true),
        BOOL_ROW(EnableCapture, "AddressBook", "EnableCapture", true),
        BOOL_ROW(AskOnCapture, "AddressBook", "AskOnCapture", true),
        BOOL_ROW(WebAuthEnabled, "Web Authentications", "Enabled", false),
    };
    return rows;
}

// The folder values: reader, writer, value name and subfolder of the base folder.
struct FolderRow
{
    // Value name below the Folders key; it can differ from the directory name, as "Attachments"
    // does from "Attach/".
    const char *ident;
    // Appended to the base folder while no value is stored. It ends in a slash unless it is empty,
    // and empty stands for the base folder itself.
    const char *subfolder;
    // Member function pointers, called as (store.*row.read)(), so one loop can run the same check
    // over all folder accessors.
    QString (TTVRegistry::*read)();
    void (TTVRegistry::*write)(const QString &);
};
// The tests rely on this table naming the folder values that SetRoot() stores:
// rootRelocatesTheFolders() expects a value for each row afterwards. A new folder accessor needs a
// row here and, if it starts out absent, a place in that test's list of absent names.
const FolderRow folderRows[] = {
    {"Agents", "Agents/", &TTVRegistry::Agents, &TTVRegistry::SetAgents},
    {"Missions", "Missions/", &TTVRegistry::Missions, &TTVRegistry::SetMissions},
    {"Schedules", "Schedules/", &TTVRegistry::Schedules, &TTVRegistry::SetSchedules},
    {"Output", "Output/", &TTVRegistry::Output, &TTVRegistry::SetOutput},
    {"Templates", "Templates/", &TTVRegistry::Templates, &TTVRegistry::SetTemplates},
    {"Attachments", "Attach/", &TTVRegistry::Attachments, &TTVRegistry::SetAttachments},
    {"AddressBook", "AddressBook/", &TTVRegistry::AddressBook, &TTVRegistry::SetAddressBook},
    {"AgentsWizard", "AgentsWizard/", &TTVRegistry::AgentsWizard, &TTVRegistry::SetAgentsWizard},
    {"SchedulesWizard", "SchedulesWizard/", &TTVRegistry::SchedulesWizard,
     &TTVRegistry::SetSchedulesWizard},
    {"RAS Logs", "", &TTVRegistry::RasLogs, &TTVRegistry::SetRasLogs},
};

// Lies outside the product key, so it is passed to the raw helpers directly and not through
// product(). It has no leading backslash, as those helpers expect a path below the root key.
const QString InternetSettings =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
// Looked up under HKEY::LocalMachine in these tests. The helpers default to the current user, so
// the root has to be given in each call.
const QString RunKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot without that ending, which then runs once per row and builds its environment anew.
class TVRegistryTest final : public QObject
{
    Q_OBJECT

private slots:
    // The constructor alone must lay out the keys and the first mail account, since no setter is
    // called here. The empty string in the key list stands for the product key itself.
    void firstStart()
    {
        // Declared before the store, so that it is destroyed after it; the store must not outlive
        // its environment. The other tests keep the same order.
        testsupport::TestEnv env;
        TTVRegistry store;
        for (const char *key :
             {"", "Mail", "Dial-Up Networking\\Connections", "Applications", "Web Authentications"})
            QVERIFY2(keyExists(product(QString::fromLatin1(key))), key);
        QCOMPARE(raw(product(QStringLiteral("Mail")), QStringLiteral("Count")).text,
                 QStringLiteral("1"));
        QCOMPARE(store.AccountCount(), 1);
        QCOMPARE(store.CurrentAccount(), 1);
        QCOMPARE(store.DefaultAccount(), 1);
        QCOMPARE(store.ConnectionCount(), 0);
        QCOMPARE(store.AppCount(), 0);
        QCOMPARE(store.AuthCount(), 0);
        QCOMPARE(store.Root(), QString());
        // With an empty root the defaults are the bare relative subfolders, "Agents/" for
        // instance, and "" for the RAS logs.
        for (const FolderRow &row : folderRows)
            QCOMPARE((store.*row.read)(), QString::fromLatin1(row.subfolder));
        QCOMPARE(store.RedialDelay(), 2);
        QVERIFY(!store.ProxyEnabled());
        QCOMPARE(store.FtpProxyHost(), QString());
        QCOMPARE(store.FtpProxyPort(), 0);
        QVERIFY(!store.LoadAtStartup());
    }

    // Passes only the position of a row, as ValueRow with its callables is no type that QFETCH
    // could deliver without registration.
    void values_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < valueRows().size(); ++i)
            QTest::newRow(valueRows()[i].name) << int(i);
    }
    // Goes through default, write, read back and raw look in that order. The default can only be
    // seen before the write, and the raw look comes last because it needs the written value.
    void values()
    {
        QFETCH(int, row);
        const ValueRow &v = valueRows()[size_t(row)];
        testsupport::TestEnv env;
        TTVRegistry store;
        QCOMPARE(v.read(store), v.def);
        v.write(store, v.sample);
        QCOMPARE(v.read(store), v.sample);

        // Reading back through the accessor would also succeed if both halves used the same wrong
        // key; this look pins the section and the value name.
        const RawValue stored =
            raw(product(QString::fromLatin1(v.section)), QString::fromLatin1(v.ident));
        QVERIFY(stored.exists);
        // Booleans and integers are kept as text too, as "1" or "-17", not in an integer type.
        QCOMPARE(stored.type, TRegDataType::String);
        if (v.stored) {
            QCOMPARE(stored.text, QString::fromUtf8(v.stored));
        } else {
            // Scrambled: two upper-case hex digits per byte, not the plain bytes.
            const QByteArray plain = v.sample.toString().toUtf8();
            // Counted in UTF-8 bytes, not in characters, hence the conversion above.
            QCOMPARE(stored.text.size(), plain.size() * 2);
            QVERIFY(
                QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(stored.text).hasMatch());
            // Rules out a value that was merely written as hex without being scrambled first.
            QVERIFY(stored.text != QString::fromLatin1(plain.toHex().toUpper()));
        }
    }

    // Clearing a password has to leave an empty value behind rather than remove the value.
    void emptySecretIsStoredEmpty()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetInPassword(QString());
        const RawValue stored =
            raw(product(QStringLiteral("Mail\\Account1\\In")), QStringLiteral("Password"));
        // The text of a missing value is empty as well, so only this check tells "stored empty"
        // from "absent".
        QVERIFY(stored.exists);
        QCOMPARE(stored.text, QString());
        QCOMPARE(store.InPassword(), QString());
    }

    // The inputs cover the lengths 0 and 1, an ordinary word, each possible byte value and a long
    // run of one byte.
    void scrambler_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("a");
        QTest::newRow("word") << QByteArray("secret");
        QTest::newRow("all bytes") << [] {
            QByteArray all;
            // Includes the zero byte and the values above 127, which would go wrong if the data
            // were handled as a C string or as text. The lambda is called on the spot and yields
            // 256 bytes.
            for (int b = 0; b < 256; ++b)
                all.append(char(b));
            return all;
        }();
        QTest::newRow("long") << QByteArray(1000, 'x');
    }
    // Scrambling must keep the length, give the same output for the same input and be reversible.
    // The other tests lean on the second point when they compare stored text with a fresh
    // Scramble() result.
    void scrambler()
    {
        QFETCH(QByteArray, plain);
        const QByteArray scrambled = Scramble(plain);
        QCOMPARE(scrambled.size(), plain.size());
        QCOMPARE(Scramble(plain), scrambled);
        QCOMPARE(Unscramble(scrambled), plain);
        // An empty input cannot differ from its result, and nothing is demanded of a single byte,
        // so the comparison starts at two.
        if (plain.size() > 1)
            QVERIFY(scrambled != plain);
    }

    // One text is read by three accessors with different rules. "0x1F" is hexadecimal, 16 + 15 =
    // 31. Text that is no number gives the defaults 5000, true and 2. Any other number than 0
    // counts as true, so "-4" switches FtpPassive on.
    void integerRulesThroughTheStore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("splash");
        QTest::addColumn<bool>("passive");
        QTest::addColumn<int>("redialDelay");
        QTest::newRow("hex") << "0x1F" << 31 << true << 31;
        QTest::newRow("junk") << "abc" << 5000 << true << 2;
        QTest::newRow("two") << "2" << 2 << true << 2;
        QTest::newRow("zero") << "0" << 0 << false << 1;
        QTest::newRow("negative") << "-4" << -4 << true << 1;
    }
    void integerRulesThroughTheStore()
    {
        QFETCH(QString, stored);
        QFETCH(int, splash);
        QFETCH(bool, passive);
        QFETCH(int, redialDelay);
        testsupport::TestEnv env;
        TTVRegistry store;
        // Planted raw, because the setters take typed values and could never store "abc".
        putString(product(QStringLiteral("Main")), QStringLiteral("SplashDelay"), stored);
        putString(product(QStringLiteral("Networking")), QStringLiteral("FtpPassive"), stored);
        putString(product(QStringLiteral("Dial-Up Networking")), QStringLiteral("RedialDelay"),
                  stored);
        QCOMPARE(store.SplashDelay(), splash);
        QCOMPARE(store.FtpPassive(), passive);
        // The delay is at least 1, so "0" and "-4" both read as 1. Unreadable text falls back to
        // the default 2 instead, which shows that the bound is no substitute for the default.
        QCOMPARE(store.RedialDelay(), redialDelay);
    }

    // A getter has to go to the store on each call. Values written behind its back, raw or by a
    // second TTVRegistry, must show up in an instance that has already read the old value.
    void nothingIsCached()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        QCOMPARE(store.SplashDelay(), 5000);
        putString(product(QStringLiteral("Main")), QStringLiteral("SplashDelay"),
                  QStringLiteral("0"));
        QCOMPARE(store.SplashDelay(), 0);
        // Lives beside the first instance; both work on the same store.
        TTVRegistry other;
        other.SetSplashDelay(250);
        QCOMPARE(store.SplashDelay(), 250);
    }

    // A value of the wrong type is an error, unlike text that cannot be read as a number, which
    // quietly gives the default. Callers of the getters have to reckon with the exception.
    void textWhereOtherTypeIsStoredFails()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        putInteger(product(QStringLiteral("Main")), QStringLiteral("SplashDelay"), 3);
        QVERIFY_THROWS_EXCEPTION(ERegistryException, store.SplashDelay());
    }

    // Two rules meet here: a path that is not empty gains a closing slash, and an existing folder
    // takes the spelling it has on disk. In "@/fixture/none" the first part exists as "Fixture",
    // yet the path stays as typed because the whole folder does not exist.
    void folders_data()
    {
        QTest::addColumn<QString>("stored"); // below the fixture folder, "@" stands for it
        QTest::addColumn<QString>("expected");
        QTest::newRow("slash added") << "@/Fixture/Agents"
                                     << "@/Fixture/Agents/";
        QTest::newRow("disk spelling") << "@/fixture/AGENTS/"
                                       << "@/Fixture/Agents/";
        QTest::newRow("missing folder unchanged") << "@/fixture/none"
                                                  << "@/fixture/none/";
        QTest::newRow("relative unchanged") << "Agents"
                                            << "Agents/";
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void folders()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        testsupport::TestEnv env;
        // Must exist before the setters run and the getters are read, or the "disk spelling" row
        // would find nothing to take the spelling from.
        QDir().mkpath(env.path() + QStringLiteral("/Fixture/Agents"));
        TTVRegistry store;
        // replace() changes the string it is called on, so a copy is made for each use and the
        // fetched text keeps its "@".
        for (const FolderRow &row : folderRows) {
            (store.*row.write)(QString(stored).replace(QLatin1Char('@'), env.path()));
            QCOMPARE((store.*row.read)(), QString(expected).replace(QLatin1Char('@'), env.path()));
        }
        // Root follows the same path rules. It is set after the loop because a new root also
        // rewrites folder values.
        store.SetRoot(QString(stored).replace(QLatin1Char('@'), env.path()));
        // An empty root is a case of its own, checked in rootRelocatesTheFolders().
        if (!stored.isEmpty())
            QCOMPARE(store.Root(), QString(expected).replace(QLatin1Char('@'), env.path()));
    }

    // Covers the three fates of a folder when the root changes: a path below the old root moves
    // along, a path elsewhere stays, and a folder without a value gets its default below the new
    // root written out.
    void rootRelocatesTheFolders()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        const QString folders = product(QStringLiteral("Folders"));
        // Planted raw and without the closing slash; the setter would have added it, so this shows
        // that the getter does so too.
        putString(folders, QStringLiteral("Root"), QStringLiteral("/x/Old"));
        QCOMPARE(store.Root(), QStringLiteral("/x/Old/"));
        putString(folders, QStringLiteral("Agents"), QStringLiteral("/x/Old/Agents/"));
        putString(folders, QStringLiteral("Templates"), QStringLiteral("/e/Tpl/"));
        putString(folders, QStringLiteral("Missions"), QStringLiteral("/x/Old/deep/x/Old/M/"));
        // These seven and the three planted above make up the ten rows of folderRows. They must be
        // absent here, or the later check could not prove that SetRoot() wrote them.
        for (const char *ident : {"Schedules", "Output", "Attachments", "AddressBook",
                                  "AgentsWizard", "SchedulesWizard", "RAS Logs"})
            QVERIFY(!raw(folders, QString::fromLatin1(ident)).exists);

        // Replaces the leading "/x/Old/" by "/y/New/", so "/x/Old/Agents/" becomes
        // "/y/New/Agents/", while "/e/Tpl/" does not match and is kept.
        store.SetRoot(QStringLiteral("/y/New"));
        QCOMPARE(raw(folders, QStringLiteral("Root")).text, QStringLiteral("/y/New/"));
        QCOMPARE(store.Agents(), QStringLiteral("/y/New/Agents/"));
        QCOMPARE(store.Templates(), QStringLiteral("/e/Tpl/"));
        QCOMPARE(store.Missions(), QStringLiteral("/y/New/deep/x/Old/M/")); // first occurrence only
        for (const FolderRow &row : folderRows) {
            const RawValue v = raw(folders, QString::fromLatin1(row.ident));
            QVERIFY2(v.exists, row.ident); // every folder is stored explicitly now
        }
        // These had no value before, so they are built from the new root and the default
        // subfolder; the empty subfolder of the RAS logs gives the root itself.
        QCOMPARE(store.Schedules(), QStringLiteral("/y/New/Schedules/"));
        QCOMPARE(store.Attachments(), QStringLiteral("/y/New/Attach/"));
        QCOMPARE(store.RasLogs(), QStringLiteral("/y/New/"));

        store.SetRoot(QString()); // an empty root keeps the old one
        QCOMPARE(store.Root(), QStringLiteral("/y/New/"));
        QCOMPARE(store.Agents(), QStringLiteral("/y/New/Agents/"));
    }

    // The stored text is a list of scheme=host:port entries parted by semicolons. A row gives the
    // text, the host and port read from it, one write, and the exact text expected afterwards.
    void ftpProxy_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("operation"); // host=..., port=...
        QTest::addColumn<QString>("result");
        // A changed ftp entry is taken out and put back in front, so it moves ahead of http; the
        // other entries keep their order.
        QTest::newRow("new host") << "http=h1:80;ftp=f1:21;gopher=g:70"
                                  << "f1" << 21 << "host=f2"
                                  << "ftp=f2:21;http=h1:80;gopher=g:70";
        QTest::newRow("empty host removes") << "http=h1:80;ftp=f1:21;gopher=g:70"
                                            << "f1" << 21 << "host="
                                            << "http=h1:80;gopher=g:70";
        // Taking out the last entry leaves "http=h1:80;" with its semicolon, which therefore also
        // ends the result.
        QTest::newRow("port of last entry") << "http=h1:80;ftp=f1:21"
                                            << "f1" << 21 << "port=2121"
                                            << "ftp=f1:2121;http=h1:80;";
        // No port is known yet, so the new entry gets port 0.
        QTest::newRow("no ftp entry") << "http=h1:80"
                                      << "" << 0 << "host=f"
                                      << "ftp=f:0;http=h1:80";
        // A port alone makes no entry: without an ftp host the text stays as it is.
        QTest::newRow("port without host") << "http=h1:80"
                                           << "" << 0 << "port=21"
                                           << "http=h1:80";
        // An entry without a colon reads as no host at all, but a new host still replaces it
        // instead of adding a second ftp entry.
        QTest::newRow("no colon") << "ftp=f1"
                                  << "" << 0 << "host=f2"
                                  << "ftp=f2:0;";
        // The host is still usable when the port is no number; the port reads as 0 and can then be
        // set.
        QTest::newRow("bad port") << "ftp=f1:xx;a=b:1"
                                  << "f1" << 0 << "port=7"
                                  << "ftp=f1:7;a=b:1";
        // "-" means that the value is not created, which an empty string could not express.
        QTest::newRow("nothing stored") << "-"
                                        << "" << 0 << "host=f"
                                        << "ftp=f:0;";
    }
    void ftpProxy()
    {
        QFETCH(QString, stored);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, operation);
        QFETCH(QString, result);
        testsupport::TestEnv env;
        TTVRegistry store;
        if (stored != QLatin1String("-"))
            putString(InternetSettings, QStringLiteral("ProxyServer"), stored);
        QCOMPARE(store.FtpProxyHost(), host);
        QCOMPARE(store.FtpProxyPort(), port);
        // Takes what follows the first "=", so "host=" yields an empty host, the request to remove
        // the entry.
        const QString argument = operation.section(QLatin1Char('='), 1);
        if (operation.startsWith(QLatin1String("host")))
            store.SetFtpProxyHost(argument);
        else
            store.SetFtpProxyPort(argument.toInt());
        // Compared as raw text, because order and semicolons do not show through the getters.
        QCOMPARE(raw(InternetSettings, QStringLiteral("ProxyServer")).text, result);
    }

    // The switch is on only for binary data of a fitting length that is not zero: one byte or four
    // can be on, five bytes are off. Text "1" and an integer 1 count as off because of their type.
    void proxySwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("on");
        // The length is given explicitly, as QByteArray would otherwise stop at the first zero
        // byte and hold one byte instead of four.
        QTest::newRow("binary one") << "binary" << QByteArray("\1\0\0\0", 4) << true;
        QTest::newRow("binary zero") << "binary" << QByteArray("\0\0\0\0", 4) << false;
        QTest::newRow("one byte") << "binary" << QByteArray("\1", 1) << true;
        QTest::newRow("too long") << "binary" << QByteArray("\1\0\0\0\0", 5) << false;
        QTest::newRow("text") << "text" << QByteArray("1") << false;
        QTest::newRow("dword") << "dword" << QByteArray() << false;
        QTest::newRow("absent") << "none" << QByteArray() << false;
    }
    void proxySwitch()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, data);
        QFETCH(bool, on);
        testsupport::TestEnv env;
        TTVRegistry store;
        const QString ident = QStringLiteral("ProxyEnable");
        // "none" matches no branch, so the value stays absent. The "dword" row carries no data
        // because the integer written is fixed at 1.
        if (kind == QLatin1String("binary"))
            putBinary(InternetSettings, ident, data);
        else if (kind == QLatin1String("text"))
            putString(InternetSettings, ident, QString::fromLatin1(data));
        else if (kind == QLatin1String("dword"))
            putInteger(InternetSettings, ident, 1);
        QCOMPARE(store.ProxyEnabled(), on);
    }

    // The writer must produce the binary form that the reader accepts, four bytes with the lowest
    // first, and switching off must write zeros rather than delete the value.
    void proxySwitchWrites()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetProxyEnabled(true);
        QVERIFY(store.ProxyEnabled());
        TRegistry reg;
        // The constant has no leading backslash, so it is added here for the direct call. The key
        // stays open during the second write, and the later read through it must see the new
        // bytes.
        QVERIFY(reg.OpenKeyReadOnly(QLatin1Char('\\') + InternetSettings));
        QCOMPARE(reg.GetDataType(QStringLiteral("ProxyEnable")), TRegDataType::Binary);
        QCOMPARE(reg.ReadBinaryData(QStringLiteral("ProxyEnable")), QByteArray("\1\0\0\0", 4));
        store.SetProxyEnabled(false);
        QCOMPARE(reg.ReadBinaryData(QStringLiteral("ProxyEnable")), QByteArray("\0\0\0\0", 4));
        QVERIFY(!store.ProxyEnabled());
    }

    // Follows the start entry through absent, written, repaired and deleted. LoadAtStartup() is
    // not a pure query: it can rewrite an entry it finds, so the raw text is checked after the
    // reads as well.
    void loadAtStartup()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        // The start line is built from the base folder, so the root has to be set before the entry
        // is written.
        store.SetRoot(env.baseFolder());
        const QString entry = QStringLiteral("Schedule Manager");
        const QString expected = env.baseFolder() + QStringLiteral("SchedMgr -hide");

        QVERIFY(!store.LoadAtStartup()); // absent: false, nothing written
        QVERIFY(!raw(RunKey, entry, HKEY::LocalMachine).exists);
        // Switching off without an entry must neither fail nor create one.
        store.SetLoadAtStartup(false);
        QVERIFY(!raw(RunKey, entry, HKEY::LocalMachine).exists);

        store.SetLoadAtStartup(true);
        QCOMPARE(raw(RunKey, entry, HKEY::LocalMachine).text, expected);
        QVERIFY(store.LoadAtStartup());

        // An entry without the hide switch is repaired by the read.
        putString(RunKey, entry, QStringLiteral("/old/SchedMgr"), HKEY::LocalMachine);
        QVERIFY(store.LoadAtStartup());
        QCOMPARE(raw(RunKey, entry, HKEY::LocalMachine).text, expected);

        // A new base folder leaves an existing entry alone.
        store.SetRoot(env.path() + QStringLiteral("/other"));
        // The entry already carries -hide, so the read has nothing to repair and keeps the old
        // path, although a newly written entry would now use the other folder.
        QVERIFY(store.LoadAtStartup());
        QCOMPARE(raw(RunKey, entry, HKEY::LocalMachine).text, expected);

        // Off means that the value is gone, not that it is emptied; the existence of the entry is
        // the setting.
        store.SetLoadAtStartup(false);
        QVERIFY(!raw(RunKey, entry, HKEY::LocalMachine).exists);
        QVERIFY(!store.LoadAtStartup());
    }

    // The blank in the folder name is the point of this test: it forces the quotes, which enclose
    // the program path but not the switch behind it.
    void loadAtStartupPrefersTheProgramInTheBaseFolder()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        const QString base = env.path() + QStringLiteral("/with blank/");
        store.SetRoot(base);
        // The program has to be in place before SchedMgrProgram() is asked, as the test is about a
        // program that exists in the base folder.
        env.writeScript(QStringLiteral("with blank/SchedMgr"), "exit 0\n");
        QCOMPARE(store.SchedMgrProgram(), base + QStringLiteral("SchedMgr"));
        store.SetLoadAtStartup(true);
        // Quoted, so that the start line still names the whole path.
        QCOMPARE(raw(RunKey, QStringLiteral("Schedule Manager"), HKEY::LocalMachine).text,
                 QLatin1Char('"') + base + QStringLiteral("SchedMgr\" -hide"));
    }

    // The setter takes the 5 without effect and the getter reports 0. The user count is compared
    // with its value before both calls, so neither may leave a use of the library behind.
    void connectRetriesUnsupported()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        const int users = InternetLibraryUsers();
        store.SetConnectRetries(5);
        QCOMPARE(store.ConnectRetries(), 0);
        QCOMPARE(InternetLibraryUsers(), users);
    }

    // TVRegistry() returns the instance built last among those still alive. Destroying the inner
    // one brings the outer one back, and with none left the call throws. The nested scopes make
    // sure that the instances end in reverse order.
    void processWideStore()
    {
        testsupport::TestEnv env;
        {
            TTVRegistry first;
            QCOMPARE(&TVRegistry(), &first);
            {
                TTVRegistry second;
                QCOMPARE(&TVRegistry(), &second);
            }
            QCOMPARE(&TVRegistry(), &first);
        }
        QVERIFY_THROWS_EXCEPTION(Exception, TVRegistry());
    }

    // Account accessors work on the current account, so the same call reaches "Mail\Account1" or
    // "Mail\Account2" depending on CurrentAccount(). Numbers start at 1.
    void accounts()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetAccountName(QStringLiteral("one"));
        // Adding also makes the new account current, so the name set next belongs to account 2.
        store.AddAccount();
        QCOMPARE(store.CurrentAccount(), 2);
        store.SetAccountName(QStringLiteral("two"));
        store.SetInServer(QStringLiteral("pop.two"));
        QCOMPARE(raw(product(QStringLiteral("Mail\\Account2\\In")), QStringLiteral("Server")).text,
                 QStringLiteral("pop.two"));

        // Only the count grows at first. The key Account3 appears with its first value, and until
        // then the getters return defaults such as port 110.
        store.AddAccount();
        QCOMPARE(store.CurrentAccount(), 3);
        QCOMPARE(store.AccountCount(), 3);
        QVERIFY(!keyExists(product(QStringLiteral("Mail\\Account3"))));
        QCOMPARE(store.InPort(), 110);
        QCOMPARE(store.AccountName(), QString());

        // With three accounts the valid numbers are 1 to 3. Others are ignored without an error,
        // and the earlier number stays in force.
        for (int invalid : {0, 4, -1}) {
            store.SetCurrentAccount(invalid);
            QCOMPARE(store.CurrentAccount(), 3);
            store.SetDefaultAccount(invalid);
            QCOMPARE(store.DefaultAccount(), 1);
        }
        store.SetCurrentAccount(1);
        QCOMPARE(store.AccountName(), QStringLiteral("one"));
        store.SetDefaultAccount(2);
        QCOMPARE(store.DefaultAccount(), 2);

        // Account 2 moves down to number 1 together with its In subkey, so number 1 now reads
        // "two". The current number 1 and the default number 2 still fit the new count of 2 and
        // are kept.
        store.DeleteAccount(1);
        QCOMPARE(store.AccountCount(), 2);
        QCOMPARE(store.CurrentAccount(), 1);
        QCOMPARE(store.DefaultAccount(), 2);
        QCOMPARE(store.AccountName(), QStringLiteral("two"));
        QCOMPARE(store.InServer(), QStringLiteral("pop.two"));
    }

    // Deleting may bring the count to 0; it is the next constructor that adds an account again.
    // The inner scope ends the first store before the second one is built.
    void accountListIsKeptNonEmpty()
    {
        testsupport::TestEnv env;
        {
            TTVRegistry store;
            store.SetDefaultAccount(1);
            store.DeleteAccount(1);
            QCOMPARE(store.AccountCount(), 0);
        }
        // Planted raw, because SetDefaultAccount() ignores a number beyond the count. The new
        // store takes its current account from this value.
        putString(product(QStringLiteral("Mail")), QStringLiteral("DefaultAccount"),
                  QStringLiteral("7"));
        TTVRegistry again;
        QCOMPARE(again.AccountCount(), 1);
        QCOMPARE(again.CurrentAccount(), 7); // as stored, not compared with the count
        QCOMPARE(again.AccountName(), QString());
    }

    // GetConnection() counts from 0 while the subkeys count from 1, so Conn4 is read as
    // GetConnection(3). Out of range it returns an empty record.
    void connections()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        for (const char *name : {"Work", "MY ISP", "My ISP", "Home"})
            store.AddConnection(QString::fromLatin1(name));
        QCOMPARE(store.ConnectionCount(), 4);
        // Adding stores no password value at all, and the getter then gives an empty one.
        QVERIFY(!raw(product(QStringLiteral("Dial-Up Networking\\Connections\\Conn1")),
                     QStringLiteral("Password"))
                     .exists);
        QCOMPARE(store.GetConnection(0).Name, QStringLiteral("Work"));
        QCOMPARE(store.GetConnection(0).Password, QString());
        QCOMPARE(store.GetConnection(4).Name, QString());

        // A password stored by someone else comes back plain.
        TSafeRegIniFile ini(TTVRegistry::ProductKey());
        ini.WriteBinaryString(QStringLiteral("Dial-Up Networking\\Connections\\Conn4"),
                              QStringLiteral("Password"), Scramble("s3cret"));
        QCOMPARE(store.GetConnection(3).Password, QStringLiteral("s3cret"));

        // Compares without regard to case and removes just the first match: "MY ISP" goes, "My
        // ISP" stays and moves up to its place.
        store.DeleteConnection(QStringLiteral("my isp"));
        QStringList names;
        for (int i = 0; i < store.ConnectionCount(); ++i)
            names << store.GetConnection(i).Name;
        QCOMPARE(names, QStringList({"Work", "My ISP", "Home"}));
        store.DeleteConnection(QStringLiteral("Nowhere"));
        QCOMPARE(store.ConnectionCount(), 3);
        // "Home" went from index 3 to 2, and its password must have moved with it. The unknown
        // name before changed nothing.
        QCOMPARE(store.GetConnection(2).Password, QStringLiteral("s3cret"));

        // The subkeys have to go too, not just the count, or a connection added later could
        // inherit old values such as a password.
        store.ClearConnections();
        QCOMPARE(store.ConnectionCount(), 0);
        QVERIFY(!keyExists(product(QStringLiteral("Dial-Up Networking\\Connections\\Conn1"))));
    }

    // Renaming keeps the position and the password, which deleting and adding again would lose.
    // Unlike DeleteConnection() it heeds case.
    void connectionRenamedWhereItStands()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        for (const char *name : {"Home", "Work", "home", "Office"})
            store.AddConnection(QString::fromLatin1(name));
        // Conn3 is the third entry, index 2, the one to be renamed.
        TSafeRegIniFile ini(TTVRegistry::ProductKey());
        ini.WriteBinaryString(QStringLiteral("Dial-Up Networking\\Connections\\Conn3"),
                              QStringLiteral("Password"), Scramble("pa55"));

        // The spelling must match exactly: "home" (third) is renamed, not "Home" (first).
        QVERIFY(store.RenameConnection(QStringLiteral("home"), QStringLiteral("Cottage")));
        QStringList names;
        for (int i = 0; i < store.ConnectionCount(); ++i)
            names << store.GetConnection(i).Name;
        QCOMPARE(names, QStringList({"Home", "Work", "Cottage", "Office"}));
        QCOMPARE(store.GetConnection(2).Password, QStringLiteral("pa55"));

        // An unknown name returns false and adds nothing.
        QVERIFY(!store.RenameConnection(QStringLiteral("Nowhere"), QStringLiteral("X")));
        QCOMPARE(store.ConnectionCount(), 4);
    }

    // Applications count from 1, so the lookups can use 0 for "not found". GetApp() gives an empty
    // record for 0 or a number past the count.
    void applications()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.AddApp(
            {QStringLiteral("Mail"), QStringLiteral("/a"), QStringLiteral("/usr/bin/mail -x")});
        store.AddApp(
            {QStringLiteral("News"), QStringLiteral("/b"), QStringLiteral("/usr/bin/news")});
        store.AddApp(
            {QStringLiteral("MAIL"), QStringLiteral("/c"), QStringLiteral("/usr/bin/Mail")});
        QCOMPARE(store.AppCount(), 3);
        // Case is ignored and the first match wins, so "mail" finds entry 1 and not "MAIL" at 3.
        QCOMPARE(store.AppIndexOfName(QStringLiteral("mail")), 1);
        QCOMPARE(store.AppIndexOfName(QStringLiteral("none")), 0);
        // The whole stored text is compared, without regard to case. Entry 1 does not match
        // because of its " -x", and "/usr/bin" alone matches nothing.
        QCOMPARE(store.AppIndexOfFileName(QStringLiteral("/USR/BIN/MAIL")), 3);
        QCOMPARE(store.AppIndexOfFileName(QStringLiteral("/usr/bin/mail")), 3);
        QCOMPARE(store.AppIndexOfFileName(QStringLiteral("/usr/bin")), 0);
        QCOMPARE(store.GetApp(2).Folder, QStringLiteral("/b"));
        QCOMPARE(store.GetApp(0).Name, QString());
        QCOMPARE(store.GetApp(4).FileName, QString());

        store.SetApp(
            2, {QStringLiteral("Reader"), QStringLiteral("/r"), QStringLiteral("/usr/bin/r")});
        QCOMPARE(store.GetApp(2).Name, QStringLiteral("Reader"));
        // 9 is past the count of 3, so the call is ignored; the check that follows makes sure that
        // no name landed in the Applications key itself.
        store.SetApp(9, {QStringLiteral("Stray"), QString(), QString()});
        QVERIFY(!raw(product(QStringLiteral("Applications")), QStringLiteral("Name")).exists);

        // Only the first match goes, so "Reader" moves to 1 and "MAIL" to 2.
        store.DeleteApp(QStringLiteral("Mail"));
        QCOMPARE(store.AppCount(), 2);
        QCOMPARE(store.GetApp(1).Name, QStringLiteral("Reader"));
        QCOMPARE(store.GetApp(2).Name, QStringLiteral("MAIL"));
        store.DeleteApp(QStringLiteral("unknown"));
        QCOMPARE(store.AppCount(), 2);

        // By number: the second of two shortcuts of one name goes, the first stays.
        store.AddApp({QStringLiteral("Reader"), QStringLiteral("/s"), QStringLiteral("s")});
        // The list is now Reader, MAIL, Reader. Deleting 3 leaves two entries, so the calls with 0
        // and again with 3 are out of range and must do nothing.
        store.DeleteAppAt(3);
        store.DeleteAppAt(0);
        store.DeleteAppAt(3);
        QCOMPARE(store.AppCount(), 2);
        QCOMPARE(store.GetApp(1).Folder, QStringLiteral("/r"));
    }

    // Items count from 1 and have a subkey each. The URL is stored as plain text, while the user
    // name and the password are both scrambled and written as hex.
    void webAuthentications()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.AddAuth({QStringLiteral("http://a/"), QStringLiteral("ann"), QStringLiteral("pw-a")});
        store.AddAuth({QStringLiteral("http://b/"), QStringLiteral("bob"), QStringLiteral("pw-b")});
        QCOMPARE(store.AuthCount(), 2);
        const QString item = product(QStringLiteral("Web Authentications\\Authentication2"));
        QCOMPARE(raw(item, QStringLiteral("URL")).text, QStringLiteral("http://b/"));
        // The expected text can be computed afresh because Scramble() gives the same output for
        // the same input.
        QCOMPARE(raw(item, QStringLiteral("UserName")).text,
                 TSafeRegIniFile::EncodeBinary(Scramble("bob")));
        QCOMPARE(raw(item, QStringLiteral("Password")).text,
                 TSafeRegIniFile::EncodeBinary(Scramble("pw-b")));
        QCOMPARE(store.GetAuthField(2, TTVRegistry::AuthURL), QStringLiteral("http://b/"));
        QCOMPARE(store.GetAuthField(2, TTVRegistry::AuthUserName), QStringLiteral("bob"));
        QCOMPARE(store.GetAuthField(2, TTVRegistry::AuthPassword), QStringLiteral("pw-b"));
        // An unknown field number gives an empty string, as does an item past the count on the
        // next line; neither throws.
        QCOMPARE(store.GetAuthField(2, 4), QString());
        QCOMPARE(store.GetAuthField(3, TTVRegistry::AuthURL), QString());

        // The second item takes number 1, so the user name read there is now "bob".
        store.DeleteAuth(1);
        QCOMPARE(store.AuthCount(), 1);
        QCOMPARE(store.GetAuthField(1, TTVRegistry::AuthUserName), QStringLiteral("bob"));
        store.ClearAuths();
        QCOMPARE(store.AuthCount(), 0);
    }
};

// The moc include has to follow the class: with Q_OBJECT in a source file instead of a header, the
// generated code needs the complete definition in this same translation unit.
TOLVANE_TEST(TVRegistryTest)
#include "TVRegistryTest.moc"
