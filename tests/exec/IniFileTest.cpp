/*
 * Runs TIniFile against real files in a TestEnv folder and compares what it reads, writes and
 * throws. The reading tests go through the default value, so a wrong fallback shows as a wrong
 * number, while the writing tests look at both the values read back and the bytes on disk.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QFile>

class IniFileTest : public QObject
{
    Q_OBJECT

private slots:
    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected"); // the default is 7

        QTest::newRow("decimal") << QByteArray("42") << 42;
        QTest::newRow("negative") << QByteArray("-12") << -12;
        QTest::newRow("blanks trimmed") << QByteArray("  5  ") << 5;
        QTest::newRow("quoted") << QByteArray("\"9\"") << 9;
        QTest::newRow("hexadecimal") << QByteArray("0x1F") << 31;
        QTest::newRow("hexadecimal, upper-case prefix") << QByteArray("0X1f") << 31;
        // The 32 bits are taken as a signed int, so 4294967295 comes out as -1 and is not refused
        // as too large.
        QTest::newRow("hexadecimal, all bits") << QByteArray("0xFFFFFFFF") << -1;
        QTest::newRow("prefix alone is no number") << QByteArray("0x") << 7;
        QTest::newRow("bad hexadecimal digits") << QByteArray("0xZZ") << 7;
        QTest::newRow("hexadecimal without prefix") << QByteArray("1F") << 7;
        QTest::newRow("text") << QByteArray("twelve") << 7;
        QTest::newRow("empty") << QByteArray("") << 7;
        // This is 2^32, one more than 32 bits can hold; cutting it down would give 0, so expecting
        // 7 proves that it is rejected.
        QTest::newRow("too big") << QByteArray("4294967296") << 7;
    }
    void readInteger()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        testsupport::TestEnv env;
        const TIniFile ini(
            env.writeFile(QStringLiteral("m.agm"), "[Counts]\r\nValue=" + text + "\r\n"));
        // The file spells the names Counts and Value, so each row also needs a lookup that ignores
        // case.
        QCOMPARE(ini.ReadInteger(QStringLiteral("counts"), QStringLiteral("VALUE"), 7), expected);
    }

    void missingKeyReadsDefault()
    {
        testsupport::TestEnv env;
        const TIniFile ini(env.path() + "/none.ini");
        QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("B"), -3), -3);
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")),
                 QStringLiteral("d"));
        // Reading must leave no file behind, even when it had to use defaults.
        QVERIFY(!QFile::exists(ini.FileName()));
    }

    void writesRoundTrip()
    {
        testsupport::TestEnv env;
        const TIniFile ini(env.path() + "/new.ini");
        ini.WriteInteger(QStringLiteral("MissionInfo"), QStringLiteral("Runs"), -25);
        ini.WriteString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"),
                        QStringLiteral("/opt/my agents/finder"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("MissionInfo"), QStringLiteral("Runs"), 0), -25);
        QCOMPARE(ini.ReadString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"), QString()),
                 QStringLiteral("/opt/my agents/finder"));
        QFile f(ini.FileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Fixes the layout byte by byte: one section header for both keys, keys in the order
        // written, CRLF line ends, and a value with a blank stored without quotes.
        QCOMPARE(f.readAll(),
                 QByteArray("[MissionInfo]\r\nRuns=-25\r\nAgent=/opt/my agents/finder\r\n"));
    }

    void failedWriteThrowsNamingTheFile()
    {
        testsupport::TestEnv env;
        // The folder in this path is never created, so the write cannot create the file.
        const QString name = env.path() + "/no folder/m.agm";
        const TIniFile ini(name);
        try {
            ini.WriteString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"),
                            QStringLiteral("x"));
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Unable to write to ") + name);
        }
        // WriteInteger has to report the failure too, not just WriteString.
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 ini.WriteInteger(QStringLiteral("A"), QStringLiteral("B"), 1));
    }
};

TOLVANE_TEST(IniFileTest)
#include "IniFileTest.moc"
