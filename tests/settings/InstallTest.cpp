#include "TestMain.h"

#include "StoreFixture.h"
#include "TestEnv.h"

#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run install(const QStringList &args)
{
    QProcess p;
    p.start(qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/bin/tolvane-install"),
            args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const char *const itemFolders[] = {"Agents",      "Missions",     "Schedules",
                                   "Output",      "Templates",    "Attach",
                                   "AddressBook", "AgentsWizard", "SchedulesWizard"};

} // namespace

class InstallTest final : public QObject
{
    Q_OBJECT

private slots:
    void installsTwiceKeepingWhatTheUserMade()
    {
        testsupport::TestEnv env;
        const QString base = env.path() + QStringLiteral("/Tolvane Base/");
        const Run first = install({env.path() + QStringLiteral("/Tolvane Base")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        for (const char *folder : itemFolders)
            QVERIFY2(QDir(base + QLatin1String(folder)).exists(), folder);
        {
            TTVRegistry store;
            QCOMPARE(store.Root(), base);
            QCOMPARE(store.Agents(), base + QStringLiteral("Agents/"));
            // The user's own changes, which a second run must keep.
            store.SetTemplates(env.path() + QStringLiteral("/elsewhere"));
            store.SetSplashDelay(0);
        }
        env.writeFile(QStringLiteral("Tolvane Base/Agents/mine.agp"), "user data");
        env.writeFile(QStringLiteral("Tolvane Base/AppList.ini"), "[edited]\n");

        const Run second = install({base});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        TTVRegistry store;
        QCOMPARE(store.Root(), base);
        QCOMPARE(store.Templates(), env.path() + QStringLiteral("/elsewhere/"));
        QCOMPARE(store.SplashDelay(), 0);
        QFile mine(base + QStringLiteral("Agents/mine.agp"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("user data"));
        QFile appList(base + QStringLiteral("AppList.ini"));
        QVERIFY(appList.open(QIODevice::ReadOnly));
        QCOMPARE(appList.readAll(), QByteArray("[edited]\n"));
    }

    void defaultsToTheDataFolder()
    {
        testsupport::TestEnv env;
        const Run run = install({});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString base = env.dataHome() + QStringLiteral("/Tolvane/");
        QVERIFY(QDir(base + QStringLiteral("Schedules")).exists());
        TTVRegistry store;
        QCOMPARE(store.Root(), base);
        QVERIFY(run.out.contains(base));

        // Without a folder a second run stays with the base folder already set.
        store.SetRoot(env.path() + QStringLiteral("/moved"));
        QCOMPARE(install({}).exitCode, 0);
        QCOMPARE(store.Root(), env.path() + QStringLiteral("/moved/"));
        QVERIFY(QDir(env.path() + QStringLiteral("/moved/Agents")).exists());
    }

    void folderThatCannotBeMade()
    {
        testsupport::TestEnv env;
        const QString file = env.writeFile(QStringLiteral("plain-file"), "x");
        const Run run = install({file + QStringLiteral("/below")});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(file + QStringLiteral("/below")), qPrintable(run.err));
        TTVRegistry store;
        QCOMPARE(store.Root(), QString());

        QCOMPARE(install({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
    }
};

TOLVANE_TEST(InstallTest)
#include "InstallTest.moc"
