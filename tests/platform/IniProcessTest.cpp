// INI files written by several processes at once: every write that reported success is in the
// file afterwards.

#include "TestEnv.h"
#include "TestMain.h"

#include "platform/IniProfile.h"

#include <QProcess>

#include <memory>
#include <vector>

class IniProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void concurrentWritersLoseNothing()
    {
        testsupport::TestEnv env;
        // The Other section is there before the writers start and shows whether rewriting the file
        // keeps content that is not theirs.
        const QString file = env.writeFile(QStringLiteral("shared.ini"), "[Other]\nKeep=1\n");
        constexpr int kWriters = 4;
        constexpr int kEach = 50;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.push_back(std::make_unique<QProcess>());
            // start() does not wait for the process to end, so the four can overlap. Each gets its
            // own name prefix, so no writer replaces another's key: writer 2 leaves W2-0 to W2-49.
            writers.back()->start(QStringLiteral(INI_WRITER),
                                  {file, QStringLiteral("W%1-").arg(w), QString::number(kEach)});
        }
        // A second loop, because waiting in the first one would run the writers one after another.
        for (auto &writer : writers) {
            QVERIFY(writer->waitForFinished(60000));
            QCOMPARE(writer->exitCode(), 0);
        }
        // 4 * 50 = 200 names. A writer that put back a copy read before another's change would
        // drop that key and lower the count.
        QCOMPARE(GetPrivateProfileKeyNames(QStringLiteral("Shared"), file).size(),
                 kWriters * kEach);
        for (int w = 0; w < kWriters; ++w) {
            for (int i = 0; i < kEach; ++i)
                QCOMPARE(GetPrivateProfileString(QStringLiteral("Shared"),
                                                 QStringLiteral("W%1-%2").arg(w).arg(i), QString(),
                                                 file),
                         QStringLiteral("value %1").arg(i));
        }
        QCOMPARE(GetPrivateProfileString(QStringLiteral("Other"), QStringLiteral("Keep"), QString(),
                                         file),
                 QStringLiteral("1"));
    }
};

TOLVANE_TEST(IniProcessTest)
#include "IniProcessTest.moc"
