/*
 * Checks the dBASE table reader on small files whose bytes come from dbffixture and, for the
 * damaged cases, are cut, patched or made up on the spot. The tests write the bytes through
 * TestEnv, open them with TDbfTable and compare the values as a user would see them. Two outcomes
 * for damage are kept apart: a table that ends early opens with the records that are whole, while
 * a broken header makes the constructor throw EInOutError with the reason.
 */
#include "DbfFixture.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "dbviewer/DbfTable.h"
#include "platform/Exceptions.h"

#include <QLocale>
#include <QTranslator>

using testsupport::TestEnv;

class DbfTableTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsFieldsAndRecords();
    void readsWesternTexts();
    void showsValuesInTheUsersLanguage();
    void truncatedTableShowsWholeRecords_data();
    void truncatedTableShowsWholeRecords();
    void refusesWhatIsNoTable_data();
    void refusesWhatIsNoTable();
};

void DbfTableTest::readsFieldsAndRecords()
{
    TestEnv env;
    TDbfTable t(env.writeFile("sample.dbf", dbffixture::sample()));

    QCOMPARE(t.Fields().size(), 4);
    QCOMPARE(t.Fields().at(0).name, QStringLiteral("NAME"));
    QCOMPARE(t.Fields().at(1).type, 'N');
    QCOMPARE(t.Fields().at(1).decimals, 2);
    QCOMPARE(t.LastUpdate(), QDate(2024, 5, 17));
    QCOMPARE(t.RecordCount(), 3);
    QVERIFY(!t.Truncated());

    QCOMPARE(t.Value(0, 0), QStringLiteral("Mail Check"));
    QCOMPARE(t.Value(0, 1), QStringLiteral("12.50"));
    QCOMPARE(t.Value(0, 2), QLocale().toString(QDate(2024, 1, 31), QLocale::ShortFormat));
    QCOMPARE(t.Value(0, 3), QStringLiteral("Yes"));
    QCOMPARE(t.Value(1, 3), QStringLiteral("No"));
    QCOMPARE(t.Value(2, 0), QStringLiteral("Café News"));
    QCOMPARE(t.Value(2, 1), QStringLiteral("-3.25"));
    QCOMPARE(t.Value(2, 2), QString());
    QCOMPARE(t.Value(2, 3), QString());
    QCOMPARE(QList<bool>({t.Deleted(0), t.Deleted(1), t.Deleted(2)}),
             QList<bool>({false, true, false}));
    // Outside the table there is nothing, and no crash.
    QCOMPARE(t.Value(3, 0), QString());
    QCOMPARE(t.Value(0, 4), QString());
    QCOMPARE(t.Value(-1, 0), QString());
}

// Numbers and dates as German writes them, the logical values in German words; the digits
// themselves untouched.
void DbfTableTest::showsValuesInTheUsersLanguage()
{
    TestEnv env;
    // Opened before the language changes, so the test also shows that values are worded when Value
    // is called and not when the table is read.
    TDbfTable t(env.writeFile("sample.dbf", dbffixture::sample()));
    QTranslator german;
    QVERIFY(german.load(qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                        QStringLiteral("/share/tolvane/translations/tolvane_de.qm")));
    QCoreApplication::installTranslator(&german);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // QCOMPARE leaves the function on a failure, so a guard has to undo the global locale and
    // translator for the tests that follow. Declared after german, it runs before german is
    // destroyed.
    const auto restore = qScopeGuard([&german] {
        QLocale::setDefault(QLocale::system());
        QCoreApplication::removeTranslator(&german);
    });
    QCOMPARE(
        QStringList({t.Value(0, 1), t.Value(0, 2), t.Value(0, 3), t.Value(1, 3), t.Value(2, 1)}),
        QStringList({"12,50", "31.01.24", "Ja", "Nein", "-3,25"}));
}

void DbfTableTest::readsWesternTexts()
{
    TestEnv env;
    TDbfTable t(env.writeFile(
        "west.dbf", dbffixture::table({{"CITY", 'C', 10}}, {{"Z\xfcrich"}, {"M\x00\x00"}})));
    QCOMPARE(t.Value(0, 0), QStringLiteral("Zürich"));
    QCOMPARE(t.Value(1, 0), QStringLiteral("M"));
}

void DbfTableTest::truncatedTableShowsWholeRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("readable");
    QTest::addColumn<qint64>("declared");

    const QByteArray whole = dbffixture::sample();
    // The deletion mark and the four field widths make 30 bytes. The extra 1 taken off below is
    // the byte that follows the last record; cutting 15 more halves the third record, cutting 60
    // more leaves the first alone.
    const int recordLength = 1 + 12 + 8 + 8 + 1;
    // Cut inside the third record: two remain.
    QTest::newRow("cut in a record")
        << whole.left(whole.size() - 1 - recordLength / 2) << 2LL << 3LL;
    QTest::newRow("records missing")
        << whole.left(whole.size() - 1 - 2 * recordLength) << 1LL << 3LL;
    QByteArray huge = whole;
    // Bytes 4 to 7 hold the record count as a little-endian 32-bit number. All ones give
    // 4294967295, too large for an int, hence the qint64 columns; only the three records the file
    // holds may count as readable.
    huge[4] = huge[5] = huge[6] = huge[7] = char(0xFF);
    QTest::newRow("absurd record count") << huge << 3LL << 4294967295LL;
}

void DbfTableTest::truncatedTableShowsWholeRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, readable);
    QFETCH(qint64, declared);
    TestEnv env;
    TDbfTable t(env.writeFile("cut.dbf", bytes));
    QCOMPARE(t.RecordCount(), readable);
    QCOMPARE(t.DeclaredRecordCount(), declared);
    QVERIFY(t.Truncated());
    QCOMPARE(t.Value(readable - 1, 0).isEmpty(), false);
    QCOMPARE(t.Value(readable, 0), QString());
}

void DbfTableTest::refusesWhatIsNoTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray whole = dbffixture::sample();
    // Overwrites as many bytes as the new value has, so the file keeps its length and just that
    // one place is wrong.
    auto patched = [&](int at, QByteArray with) {
        QByteArray b = whole;
        b.replace(at, with.size(), with);
        return b;
    };
    QTest::newRow("empty") << QByteArray() << "the file is too short";
    QTest::newRow("a few bytes") << QByteArray("\x03\x7c\x05", 3) << "the file is too short";
    QTest::newRow("a text file") << QByteArray(64, 'a') << "unknown version byte 0x61";
    // Bytes 8 and 9 are the header length, low byte first: FF 7F is 32767. The sizes passed to
    // QByteArray matter where the bytes contain a zero, which would otherwise end the text early.
    QTest::newRow("header beyond the end")
        << patched(8, QByteArray("\xff\x7f", 2)) << "the header is longer than the file";
    QTest::newRow("header too small") << patched(8, QByteArray("\x20\x00", 2))
                                      << "the header length 32 leaves no room for fields";
    // 0x0D ends the field list; at offset 32, where the first field would start, it leaves the
    // list empty.
    QTest::newRow("no fields") << patched(32, QByteArray(1, '\x0d')) << "it has no fields";
    QTest::newRow("field without length")
        << patched(32 + 16, QByteArray(1, '\0')) << "the field 'NAME' has no length";
    QTest::newRow("record shorter than its fields")
        << patched(10, QByteArray("\x05\x00", 2))
        << "the record length 5 is shorter than its fields (30)";
}

void DbfTableTest::refusesWhatIsNoTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TestEnv env;
    const QString path = env.writeFile("bad.dbf", bytes);
    // Caught by hand because the message is compared and not just the type. Filling path and
    // reason in one arg call keeps a percent sign in the path from being taken for a placeholder.
    try {
        TDbfTable t(path);
        QFAIL("a damaged table was accepted");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("'%1' is not a valid dBASE table: %2.").arg(path, reason));
    }
    QVERIFY_THROWS_EXCEPTION(EInOutError, TDbfTable(env.path() + "/missing.dbf"));
    QVERIFY_THROWS_EXCEPTION(EInOutError, TDbfTable(env.path()));
}

TOLVANE_TEST(DbfTableTest)
#include "DbfTableTest.moc"
