// Settings reads remember key ids between reads; these check that nothing another process or a
// rolled-back batch did is missed because of it.

#include "TestMain.h"

#include "RunProgram.h"
#include "StoreFixture.h"
#include "TestEnv.h"

#include "platform/Exceptions.h"
#include "settings/SafeRegIniFile.h"
#include "settings/TVRegistry.h"

using namespace storefixture;

namespace {

const QString Root = QStringLiteral("Software\\Test");
const QString Key = QStringLiteral("HKCU\\Software\\Test\\S");

// Another process changes the store, the way a user or the Schedule Manager would.
void otherProcess(const QStringList &args)
{
    const auto run =
        testsupport::runProgram(testsupport::programPath(QStringLiteral("tolvane-reg")),
                                args + QStringList{QStringLiteral("-f")});
    QCOMPARE(run.exitCode, 0);
}

} // namespace

class OneReadTest final : public QObject
{
    Q_OBJECT

private slots:
    void otherProcessChangesAreSeen_data()
    {
        QTest::addColumn<QStringList>("change"); // tolvane-reg commands, run one after another
        QTest::addColumn<QString>("expected");   // "<default>" when the value reads as absent
        const QString add = QStringLiteral("add"), del = QStringLiteral("delete");
        const QString v = QStringLiteral("-v"), d = QStringLiteral("-d");
        QTest::newRow("value rewritten") << QStringList{add, Key, v, "V", d, "theirs"} << "theirs";
        QTest::newRow("value deleted") << QStringList{del, Key, v, "V"} << "<default>";
        QTest::newRow("key deleted") << QStringList{del, Key} << "<default>";
        // The same path now names a key with another id, and its old id another key.
        const QString other = QStringLiteral("HKCU\\Software\\Test\\Other");
        QTest::newRow("key made again")
            << QStringList{del,     Key, "|", add, other, v,   "V", d,
                           "other", "|", add, Key, v,     "v", d,   "again"}
            << "again";
        QTest::newRow("parent made again")
            << QStringList{del,   "HKCU\\Software\\Test", "|", add, other, "|", add, Key, v, "V", d,
                           "anew"}
            << "anew";
    }
    void otherProcessChangesAreSeen()
    {
        QFETCH(QStringList, change);
        QFETCH(QString, expected);
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("ours"));
        // Both spellings are remembered; either must follow the change.
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("V"), {}), "ours");
        QCOMPARE(ini.ReadString(QStringLiteral("s"), QStringLiteral("v"), {}), "ours");

        QStringList command;
        for (const QString &arg : change + QStringList{QStringLiteral("|")}) {
            if (arg != QLatin1String("|")) {
                command << arg;
                continue;
            }
            otherProcess(command);
            command.clear();
        }
        for (const QString &section : {QStringLiteral("S"), QStringLiteral("s")}) {
            QCOMPARE(ini.ReadString(section, QStringLiteral("V"), QStringLiteral("<default>")),
                     expected);
        }
    }

    void ownKeyChangesAreSeen()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        TSafeRegIniFile other(Root); // another accessor of this process, on the same connection
        // Read as absent first, then made by the other accessor.
        QCOMPARE(ini.ReadString(QStringLiteral("A\\B"), QStringLiteral("V"), "none"), "none");
        other.WriteString(QStringLiteral("A\\B"), QStringLiteral("V"), QStringLiteral("made"));
        QCOMPARE(ini.ReadString(QStringLiteral("A\\B"), QStringLiteral("V"), "none"), "made");
        other.EraseSection(QStringLiteral("A"));
        QCOMPARE(ini.ReadString(QStringLiteral("A\\B"), QStringLiteral("V"), "none"), "none");
        other.WriteString(QStringLiteral("a\\b"), QStringLiteral("v"), QStringLiteral("again"));
        QCOMPARE(ini.ReadString(QStringLiteral("A\\B"), QStringLiteral("V"), "none"), "again");
    }

    void keysOfAFailedBatchAreForgotten()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        QVERIFY_THROWS_EXCEPTION(Exception, ini.Batch([&] {
            ini.WriteString(QStringLiteral("New"), QStringLiteral("V"), QStringLiteral("kept?"));
            QCOMPARE(ini.ReadString(QStringLiteral("New"), QStringLiteral("V"), {}), "kept?");
            throw Exception(QStringLiteral("given up"));
        }));
        QCOMPARE(ini.ReadString(QStringLiteral("New"), QStringLiteral("V"), "gone"), "gone");
        ini.WriteString(QStringLiteral("New"), QStringLiteral("V"), QStringLiteral("now"));
        QCOMPARE(ini.ReadString(QStringLiteral("New"), QStringLiteral("V"), "gone"), "now");
    }

    void severalValuesAtOnce()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        putString(Root + QStringLiteral("\\A"), QStringLiteral("X"), QStringLiteral("ax"));
        putString(Root + QStringLiteral("\\B"), QStringLiteral("X"), QStringLiteral("bx"));
        putInteger(Root + QStringLiteral("\\B"), QStringLiteral("N"), 5);
        // Twice each: the first read looks the keys up, the second uses what it remembered.
        for (int pass = 0; pass < 2; ++pass) {
            TSafeRegIniFile::TextRead reads[] = {{"A", "X", "-", {}},
                                                 {"B", "X", "-", {}},
                                                 {"A", "X", "-", {}},
                                                 {"C", "X", "-", {}},
                                                 {"b", "x", "-", {}}};
            ini.ReadStrings(reads);
            QStringList texts;
            for (const auto &read : reads)
                texts << read.text;
            QCOMPARE(texts, (QStringList{"ax", "bx", "ax", "-", "bx"}));
            // A value of another type than text fails as it always has.
            QVERIFY_THROWS_EXCEPTION(ERegistryException,
                                     ini.ReadString(QStringLiteral("B"), QStringLiteral("N"), {}));
        }
    }

    void accountFieldsFollowTheCount()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.AddAccount();
        store.SetInServer(QStringLiteral("pop.example.org"));
        QCOMPARE(store.InServer(), QStringLiteral("pop.example.org"));
        // Another process shortens the list: the current account no longer exists.
        otherProcess({QStringLiteral("add"), QStringLiteral("HKCU\\") + product("Mail"),
                      QStringLiteral("-v"), QStringLiteral("Count"), QStringLiteral("-d"),
                      QStringLiteral("1")});
        QCOMPARE(store.InServer(), QString());
        otherProcess({QStringLiteral("add"), QStringLiteral("HKCU\\") + product("Mail"),
                      QStringLiteral("-v"), QStringLiteral("Count"), QStringLiteral("-d"),
                      QStringLiteral("2")});
        QCOMPARE(store.InServer(), QStringLiteral("pop.example.org"));
    }
};
TOLVANE_TEST(OneReadTest)
#include "OneReadTest.moc"
