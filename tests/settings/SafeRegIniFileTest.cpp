/*
 * Checks how settings are turned into registry text and back, and how numbered lists of items are
 * kept in registry keys. Test data often goes in through the StoreFixture helpers, which use
 * TRegistry directly, so that malformed texts and other value types can reach the readers; results
 * are likewise checked raw where the stored form matters. Sections are paths below the root key
 * given to the constructor, and an empty section means that key itself. Each test makes its
 * TestEnv before it touches the store, so the environment outlives the objects that use it.
 */
#include "TestMain.h"

#include "StoreFixture.h"
#include "TestEnv.h"

#include "platform/Exceptions.h"
#include "settings/RegistryList.h"
#include "settings/SafeRegIniFile.h"

using namespace storefixture;

namespace {
// Has no leading backslash, because the fixture helpers put one in front themselves.
const QString Root = QStringLiteral("Software\\Test");
}

// Qt Test runs a slot once for each row that its _data partner adds, and QFETCH finds the columns
// by name. Each row therefore gets its own TestEnv and starts without the values of the row
// before.
class SafeRegIniFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void integers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint32>("expected"); // with default 7
        QTest::newRow("decimal") << "300" << 300;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("hex") << "0x1F" << 31;
        QTest::newRow("hex upper X") << "0X1f" << 31;
        // Hex may use all 32 bits and wraps into the signed range: 4294967295 - 4294967296 = -1.
        QTest::newRow("hex all bits") << "0xFFFFFFFF" << -1;
        // A prefix without digits is not zero but no number, so the default 7 comes back.
        QTest::newRow("bare 0x") << "0x" << 7;
        QTest::newRow("not a number") << "abc" << 7;
        QTest::newRow("empty") << "" << 7;
        // Above 2147483647, the largest qint32: the default is given, not the nearest value that
        // fits.
        QTest::newRow("too big") << "99999999999" << 7;
        // The whole text must be a number; the leading 12 is not used.
        QTest::newRow("trailing junk") << "12ab" << 7;
    }
    void integers()
    {
        QFETCH(QString, stored);
        QFETCH(qint32, expected);
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        // Written past TSafeRegIniFile, since WriteInteger could not store texts such as "12ab".
        putString(Root + QStringLiteral("\\S"), QStringLiteral("V"), stored);
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("V"), 7), expected);
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("stored"); // "-" for absent
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        QTest::newRow("one") << "1" << false << true;
        QTest::newRow("zero") << "0" << true << false;
        // Every row with a number other than zero gives true, so 2 counts like 1.
        QTest::newRow("two is true") << "2" << false << true;
        // Hex is understood here as well, so this text is a real zero and overrides the default
        // true.
        QTest::newRow("hex zero") << "0x0" << true << false;
        // The same junk with both defaults shows that the default itself comes back, not a fixed
        // answer.
        QTest::newRow("junk gives default on") << "abc" << true << true;
        QTest::newRow("junk gives default off") << "abc" << false << false;
        QTest::newRow("absent") << "-" << true << true;
    }
    void booleans()
    {
        QFETCH(QString, stored);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        // The "-" row writes nothing, so the key S is missing along with the value.
        if (stored != QLatin1String("-"))
            putString(Root + QStringLiteral("\\S"), QStringLiteral("V"), stored);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("V"), def), expected);
    }

    void writesAreText()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        // Neither A nor A\B exists yet; the first write has to make both levels.
        ini.WriteBool(QStringLiteral("A\\B"), QStringLiteral("On"), true);
        ini.WriteBool(QStringLiteral("A\\B"), QStringLiteral("Off"), false);
        ini.WriteInteger(QStringLiteral("A\\B"), QStringLiteral("N"), -42);
        // Two bytes become four upper-case hex digits with the leading zero kept: 0x01 and 0xAB
        // give "01AB".
        ini.WriteBinaryString(QStringLiteral("A\\B"), QStringLiteral("Bin"),
                              QByteArray("\x01\xab", 2));
        const QString key = Root + QStringLiteral("\\A\\B");
        // The first pair names its type so that the bare braces after it can be converted to the
        // same one.
        for (const auto &[ident, text] :
             {std::pair{"On", "1"}, {"Off", "0"}, {"N", "-42"}, {"Bin", "01AB"}}) {
            const RawValue v = raw(key, QString::fromLatin1(ident));
            // Numbers and flags must be stored as text too, because reading a value of another
            // type throws, as otherTypesFailToRead shows.
            QCOMPARE(v.type, TRegDataType::String);
            QCOMPARE(v.text, QString::fromLatin1(text));
        }
    }

    void binaryStrings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("pairs") << "414243" << QByteArray("ABC");
        QTest::newRow("lower case") << "4a" << QByteArray("J");
        // Digits are taken in pairs: 41 and 42 give A and B, and the single 4 left over is
        // dropped.
        QTest::newRow("odd tail ignored") << "41424" << QByteArray("AB");
        // 4G is no hex pair and gives a zero byte, yet reading goes on and 41 still gives A. The
        // length 2 is needed because the literal starts with a zero byte.
        QTest::newRow("bad pair gives 0") << "4G41" << QByteArray("\0A", 2);
        QTest::newRow("high bytes") << "FF80" << QByteArray("\xff\x80", 2);
    }
    void binaryStrings()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, expected);
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        // The value is put in the root key itself, which the empty section below then reads.
        putString(Root, QStringLiteral("V"), stored);
        QCOMPARE(ini.ReadBinaryString(QString(), QStringLiteral("V")), expected);
        // The round trip starts from the bytes, not from the stored text: "4a" or "41424" would
        // not come back in the same spelling.
        QCOMPARE(TSafeRegIniFile::DecodeBinary(TSafeRegIniFile::EncodeBinary(expected)), expected);
    }

    void readsGiveDefaultsAndCreateNothing()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        QCOMPARE(
            ini.ReadString(QStringLiteral("No\\Such"), QStringLiteral("V"), QStringLiteral("d")),
            QStringLiteral("d"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("No"), QStringLiteral("V"), 9), 9);
        // The default is given as plain bytes and comes back as it is, without hex decoding.
        QCOMPARE(ini.ReadBinaryString(QStringLiteral("No"), QStringLiteral("V"), "x"),
                 QByteArray("x"));
        // Reading a missing section must not create its key on the way.
        QVERIFY(!keyExists(Root + QStringLiteral("\\No")));
        QVERIFY(keyExists(Root)); // made by the constructor
    }

    void otherTypesFailToRead()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        putInteger(Root, QStringLiteral("Dword"), 5);
        QVERIFY_THROWS_EXCEPTION(ERegistryException,
                                 ini.ReadString(QString(), QStringLiteral("Dword"), QString()));
        // Even ReadInteger refuses a real integer value, as it expects numbers in text form.
        QVERIFY_THROWS_EXCEPTION(ERegistryException,
                                 ini.ReadInteger(QString(), QStringLiteral("Dword"), 0));
        // The failed read leaves nothing open for the next one.
        ini.WriteString(QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("ok"));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("V"), QString()),
                 QStringLiteral("ok"));
    }

    void sectionFromTheRootKey()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        // A leading backslash makes the section start at the top of the hive instead of below
        // Root.
        ini.WriteString(QStringLiteral("\\Elsewhere\\Key"), QStringLiteral("V"),
                        QStringLiteral("x"));
        QCOMPARE(raw(QStringLiteral("Elsewhere\\Key"), QStringLiteral("V")).text,
                 QStringLiteral("x"));
        QVERIFY(!keyExists(Root + QStringLiteral("\\Elsewhere")));
    }

    void deleteValue_data()
    {
        QTest::addColumn<QString>("argument");
        // The argument is split at its last backslash: "A\B\x" means value x in section A\B, and
        // "x" alone means value x in the root.
        QTest::addColumn<QStringList>("left"); // of Root\A\B\x, Root\A\x, Root\x
        QTest::newRow("in a section") << "A\\B\\x" << QStringList{"A\\x", "x"};
        QTest::newRow("in the root") << "x" << QStringList{"A\\B\\x", "A\\x"};
        // A missing value or section is no error; everything stays and nothing is thrown.
        QTest::newRow("missing value") << "A\\y" << QStringList{"A\\B\\x", "A\\x", "x"};
        QTest::newRow("missing section") << "Q\\x" << QStringList{"A\\B\\x", "A\\x", "x"};
    }
    void deleteValue()
    {
        QFETCH(QString, argument);
        QFETCH(QStringList, left);
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        const QStringList all{"A\\B\\x", "A\\x", "x"};
        // Cutting two characters removes the "\x": "A\B\x" gives section "A\B". For "x" the length
        // would be -1, which left() takes as the whole string, so qMax raises it to 0 and the
        // section is the root.
        for (const QString &v : all)
            ini.WriteString(v.left(qMax(0, int(v.size()) - 2)), QStringLiteral("x"), v);
        ini.DeleteValue(argument);
        QStringList present;
        for (const QString &v : all) {
            if (ini.ValueExists(v.left(qMax(0, int(v.size()) - 2)), QStringLiteral("x")))
                present << v;
        }
        QCOMPARE(present, left);
    }

    void moveKeyCopiesEverything()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        ini.WriteString(QStringLiteral("Src"), QStringLiteral("Text"), QStringLiteral("t"));
        ini.WriteString(QStringLiteral("Src\\Sub\\Deep"), QStringLiteral("Text"),
                        QStringLiteral("d"));
        // Values that are not text, one of them in a subkey, show that the move keeps types and
        // data and does not copy by way of strings.
        putInteger(Root + QStringLiteral("\\Src"), QStringLiteral("Dword"), 77);
        putBinary(Root + QStringLiteral("\\Src\\Sub"), QStringLiteral("Bin"),
                  QByteArray("\0\1", 2));

        // The last argument, true, removes the source after copying.
        ini.MoveKey(QStringLiteral("Src"), QStringLiteral("Dst"), true);
        QVERIFY(!ini.SectionExists(QStringLiteral("Src")));
        QCOMPARE(ini.ReadString(QStringLiteral("Dst"), QStringLiteral("Text"), QString()),
                 QStringLiteral("t"));
        QCOMPARE(
            ini.ReadString(QStringLiteral("Dst\\Sub\\Deep"), QStringLiteral("Text"), QString()),
            QStringLiteral("d"));
        // Read with TRegistry, as the text readers of TSafeRegIniFile throw on these types.
        TRegistry reg;
        QVERIFY(reg.OpenKeyReadOnly(QLatin1Char('\\') + Root + QStringLiteral("\\Dst")));
        QCOMPARE(reg.ReadInteger(QStringLiteral("Dword")), 77);
        // The leading backslash makes the path absolute, so the key still open from above does not
        // matter.
        QVERIFY(reg.OpenKeyReadOnly(QLatin1Char('\\') + Root + QStringLiteral("\\Dst\\Sub")));
        QCOMPARE(reg.ReadBinaryData(QStringLiteral("Bin")), QByteArray("\0\1", 2));
    }

    void moveKeyOnlyIntoNothing()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        ini.WriteString(QStringLiteral("Src"), QStringLiteral("V"), QStringLiteral("src"));
        ini.WriteString(QStringLiteral("Dst"), QStringLiteral("V"), QStringLiteral("dst"));
        // The destination exists, so nothing is copied or merged, and the source stays although
        // its removal was asked for.
        ini.MoveKey(QStringLiteral("Src"), QStringLiteral("Dst"), true);
        QCOMPARE(ini.ReadString(QStringLiteral("Dst"), QStringLiteral("V"), QString()),
                 QStringLiteral("dst"));
        QVERIFY(ini.SectionExists(QStringLiteral("Src")));

        // A missing source does nothing: no exception, and no empty destination key.
        ini.MoveKey(QStringLiteral("Missing"), QStringLiteral("New"), true);
        QVERIFY(!ini.SectionExists(QStringLiteral("New")));

        ini.MoveKey(QStringLiteral("Src"), QStringLiteral("Copy"), false);
        QCOMPARE(ini.ReadString(QStringLiteral("Copy"), QStringLiteral("V"), QString()),
                 QStringLiteral("src"));
        QVERIFY(ini.SectionExists(QStringLiteral("Src")));
    }

    void eraseSection()
    {
        testsupport::TestEnv env;
        TSafeRegIniFile ini(Root);
        ini.WriteString(QStringLiteral("A\\B"), QStringLiteral("V"), QStringLiteral("x"));
        ini.WriteString(QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("y"));
        // A holds no values of its own, only the subkey B, which must go with it.
        ini.EraseSection(QStringLiteral("A"));
        QVERIFY(!ini.SectionExists(QStringLiteral("A")));
        QVERIFY(!ini.SectionExists(QStringLiteral("A\\B")));
        ini.EraseSection(QString()); // never the root itself
        QCOMPARE(ini.ReadString(QStringLiteral("C"), QStringLiteral("V"), QString()),
                 QStringLiteral("y"));
        ini.CreateKey(QStringLiteral("Made\\Here"));
        QVERIFY(keyExists(Root + QStringLiteral("\\Made\\Here")));
    }
};

// A list is a key with a Count value and subkeys Item1, Item2 and so on, numbered from 1 without
// gaps. Sections are written as "List\Item1" because a TRegistryList reads and writes relative to
// the parent of its list key.
class RegistryListTest final : public QObject
{
    Q_OBJECT

    static QString item(TRegistryList &list, int n)
    {
        // The odd default makes a missing item show up in the compared names instead of passing as
        // an empty one.
        return list.ReadString(QStringLiteral("List\\Item%1").arg(n), QStringLiteral("Name"),
                               QStringLiteral("<none>"));
    }
    // Item n gets v and its number, and its subkey d and the same number, so an item can still be
    // recognised after it has been renumbered.
    static void fill(TRegistryList &list, int count)
    {
        for (int n = 1; n <= count; ++n) {
            // Add only raises the count and returns the new index; the item's key appears with the
            // first value written below.
            const QString section = list.ItemSection(list.Add());
            list.WriteString(section, QStringLiteral("Name"), QStringLiteral("v%1").arg(n));
            list.WriteString(section + QStringLiteral("\\Sub"), QStringLiteral("Deep"),
                             QStringLiteral("d%1").arg(n));
        }
    }

private slots:
    void creation()
    {
        testsupport::TestEnv env;
        TRegistryList plain(Root + QStringLiteral("\\List"), false, QStringLiteral("Item"));
        QVERIFY(keyExists(Root + QStringLiteral("\\List")));
        QCOMPARE(plain.Count(), 0);
        QCOMPARE(plain.ListName(), QStringLiteral("List"));
        // The path part is the parent key with its backslash, while ListName gives only the last
        // part.
        QCOMPARE(plain.FileName(), Root + QLatin1Char('\\'));

        // With true the list must never be empty, so a new one starts with a count of 1.
        TRegistryList keepOne(Root + QStringLiteral("\\Kept"), true, QStringLiteral("Item"));
        QCOMPARE(keepOne.Count(), 1);
        QVERIFY(!keyExists(Root + QStringLiteral("\\Kept\\Item1"))); // no values yet
        QCOMPARE(raw(Root + QStringLiteral("\\Kept"), QStringLiteral("Count")).text,
                 QStringLiteral("1"));
        // Opening the list again keeps the stored count and does not add another item.
        TRegistryList again(Root + QStringLiteral("\\Kept"), true, QStringLiteral("Item"));
        QCOMPARE(again.Count(), 1);
    }

    void indexes()
    {
        testsupport::TestEnv env;
        TRegistryList list(Root + QStringLiteral("\\List"), false, QStringLiteral("Item"));
        QCOMPARE(list.Add(), 1);
        QCOMPARE(list.Add(), 2);
        QCOMPARE(list.ItemName(2), QStringLiteral("Item2"));
        // Indexes outside 1 to Count give an empty name, here 0 and 3 with two items.
        QCOMPARE(list.ItemName(0), QString());
        QCOMPARE(list.ItemName(3), QString());
        QVERIFY(list.ValidIndex(1) && !list.ValidIndex(0) && !list.ValidIndex(3));
    }

    void deleteRenumbers_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 1 << QStringList{"v2", "v3", "v4"};
        // Items 3 and 4 move down to 2 and 3, so reading 1 to 3 gives v1, v3, v4.
        QTest::newRow("second") << 2 << QStringList{"v1", "v3", "v4"};
        QTest::newRow("last") << 4 << QStringList{"v1", "v2", "v3"};
        // An index outside the list, 0 or 5 here, deletes nothing.
        QTest::newRow("zero") << 0 << QStringList{"v1", "v2", "v3", "v4"};
        QTest::newRow("beyond") << 5 << QStringList{"v1", "v2", "v3", "v4"};
    }
    void deleteRenumbers()
    {
        QFETCH(int, deleted);
        QFETCH(QStringList, left);
        testsupport::TestEnv env;
        TRegistryList list(Root + QStringLiteral("\\List"), false, QStringLiteral("Item"));
        fill(list, 4);
        list.Delete(deleted);
        QCOMPARE(list.Count(), int(left.size()));
        QStringList names, deep;
        for (int n = 1; n <= list.Count(); ++n) {
            names << item(list, n);
            // The subkeys must move along with their item, or names and deep values would no
            // longer match.
            deep << list.ReadString(QStringLiteral("List\\Item%1\\Sub").arg(n),
                                    QStringLiteral("Deep"), {});
        }
        QCOMPARE(names, left);
        // Works on a copy, since replaceInStrings changes the list it is called on: v1, v3, v4
        // become d1, d3, d4.
        QCOMPARE(deep,
                 QStringList(left).replaceInStrings(QStringLiteral("v"), QStringLiteral("d")));
        // Three left means an item was really deleted; the old last key must then be gone, or its
        // values would show up again in the next item added.
        if (left.size() == 3)
            QVERIFY(!list.SectionExists(QStringLiteral("List\\Item4")));
    }

    void clear()
    {
        testsupport::TestEnv env;
        TRegistryList list(Root + QStringLiteral("\\List"), false, QStringLiteral("Item"));
        // Stands next to Count in the list's own key, so clearing by erasing that whole key would
        // lose it.
        list.WriteString(QStringLiteral("List"), QStringLiteral("Other"), QStringLiteral("kept"));
        fill(list, 3);
        list.Clear();
        QCOMPARE(list.Count(), 0);
        QVERIFY(!list.SectionExists(QStringLiteral("List\\Item1")));
        QVERIFY(!list.SectionExists(QStringLiteral("List\\Item3")));
        QCOMPARE(list.ReadString(QStringLiteral("List"), QStringLiteral("Other"), {}),
                 QStringLiteral("kept"));
    }
};

// Both classes share the one .moc include below, which the Q_OBJECT macros in this .cpp file need.
TOLVANE_TEST(SafeRegIniFileTest)
TOLVANE_TEST(RegistryListTest)
#include "SafeRegIniFileTest.moc"
