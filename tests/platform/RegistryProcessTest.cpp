/*
 * Runs the registry store under several processes at once. Helper programs started through
 * QProcess write or read the same store as the TRegistry in the test, and FirstMissing then checks
 * numbered values one by one. The children inherit the environment, from which the store's path
 * follows, so a TestEnv has to exist before they are started.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Registry.h"

#include <QProcess>

#include <csignal>

namespace {

const QString SharedKey = QStringLiteral("\\Software\\Shared");

QString Writer()
{
    return QStringLiteral(REGISTRY_WRITER);
}
QString Tool()
{
    return QStringLiteral(TOLVANE_REG_TOOL);
}

// Every PREFIX<i> below count holds "value <i>"; returns the first one that does not.
int FirstMissing(TRegistry &registry, const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString name = prefix + QString::number(i);
        // ReadString throws for a missing value, so existence is tested first and a gap is
        // returned as an index.
        if (!registry.ValueExists(name) ||
            registry.ReadString(name) != QStringLiteral("value %1").arg(i))
            return i;
    }
    return -1;
}

} // namespace

class RegistryProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void twoWritersLoseNothing()
    {
        testsupport::TestEnv env;
        const int count = 5000;
        QProcess a, b;
        a.start(Writer(), {QStringLiteral("A"), QString::number(count)});
        b.start(Writer(), {QStringLiteral("B"), QString::number(count)});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);

        TRegistry registry;
        QVERIFY(registry.OpenKey(SharedKey, false));
        // The names do not overlap (A0 to A4999, B0 to B4999), so a total below 10000 means a lost
        // write.
        QCOMPARE(registry.GetValueNames().size(), 2 * count);
        QCOMPARE(FirstMissing(registry, QStringLiteral("A"), count), -1);
        QCOMPARE(FirstMissing(registry, QStringLiteral("B"), count), -1);
    }

    void otherProcessSeesWritesAtOnce()
    {
        testsupport::TestEnv env;
        TRegistry registry;
        QVERIFY(registry.OpenKey(SharedKey, true));
        registry.WriteString(QStringLiteral("Mark"), QStringLiteral("ours"));
        QCOMPARE(registry.ReadString(QStringLiteral("Mark")), QStringLiteral("ours"));

        // Written by another process while this accessor keeps the key open.
        QProcess tool;
        tool.start(Tool(), {QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Shared"),
                            QStringLiteral("-v"), QStringLiteral("Mark"), QStringLiteral("-d"),
                            QStringLiteral("theirs"), QStringLiteral("-f")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // Nothing is reopened in between: a read has to fetch the current value from the store and
        // not a copy kept by the accessor.
        QCOMPARE(registry.ReadString(QStringLiteral("Mark")), QStringLiteral("theirs"));

        registry.WriteString(QStringLiteral("Mark"), QStringLiteral("ours again"));
        tool.start(Tool(),
                   {QStringLiteral("query"), QStringLiteral("HKCU\\Software\\Shared"),
                    QStringLiteral("-v"), QStringLiteral("Mark"), QStringLiteral("--data")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.readAllStandardOutput(), QByteArray("ours again\n"));
    }

    void killedWriterKeepsCommittedValues()
    {
        testsupport::TestEnv env;
        QProcess writer;
        writer.start(Writer(), {QStringLiteral("K")});
        QVERIFY(writer.waitForStarted(30000));
        // readAllStandardOutput empties the buffer and the macro below evaluates its condition
        // repeatedly, so the pieces are gathered here.
        QByteArray output;
        // Kill it in the middle of writing, once a good number of values are committed.
        QTRY_VERIFY_WITH_TIMEOUT((output += writer.readAllStandardOutput()).count('\n') >= 500,
                                 30000);
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(30000));
        // Shows that the writer was still running when it was killed; after a normal exit nothing
        // would have been interrupted.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        // Picks up numbers that were still in the pipe at the kill.
        output += writer.readAllStandardOutput();
        const QList<QByteArray> lines = output.trimmed().split('\n');
        const int lastCommitted = lines.last().toInt();
        // Numbers start at 0, so 500 lines end with at least 499.
        QVERIFY(lastCommitted >= 499);

        TRegistry registry;
        QVERIFY(registry.OpenKey(SharedKey, false));
        // With 499 as the last number, the 500 values K0 to K499 are checked. A value committed
        // but not yet reported may exist beyond them and does not count as an error.
        QCOMPARE(FirstMissing(registry, QStringLiteral("K"), lastCommitted + 1), -1);
        // The dead writer must not leave the store locked.
        registry.WriteString(QStringLiteral("After"), QStringLiteral("still writable"));
        QCOMPARE(registry.ReadString(QStringLiteral("After")), QStringLiteral("still writable"));
    }
};

TOLVANE_TEST(RegistryProcessTest)
#include "RegistryProcessTest.moc"
