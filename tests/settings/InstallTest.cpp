/*
 * Runs the real tolvane-install program as a child process, then checks the exit code, the folders
 * and files on disk, and the settings it left behind. A TestEnv is made first in each test,
 * because the paths used for both processes come from it. The test process and the installer meet
 * only through the disk and the settings store, so a TTVRegistry opened here shows what the other
 * process wrote.
 */
#include "TestMain.h"

#include "RunProgram.h"
#include "StoreFixture.h"
#include "TestEnv.h"

#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Run = testsupport::TProgramRun;

// Hands back a finished run with its exit code and both outputs. An empty list leaves the choice
// of folder to the program.
Run install(const QStringList &args)
{
    return testsupport::runProgram(testsupport::programPath(QStringLiteral("tolvane-install")),
                                   args);
}

// Plain C strings, since each name is both added to a path and given to QVERIFY2 as its failure
// message.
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
        // The argument has no slash at its end while base has one, so the Root() check below also
        // proves that the slash is added.
        const Run first = install({env.path() + QStringLiteral("/Tolvane Base")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.errText()));
        for (const char *folder : itemFolders)
            QVERIFY2(QDir(base + QLatin1String(folder)).exists(), folder);
        {
            // The inner scope ends this store before the second run; the values checked later come
            // from a new object.
            TTVRegistry store;
            QCOMPARE(store.Root(), base);
            QCOMPARE(store.Agents(), base + QStringLiteral("Agents/"));
            // The user's own changes, which a second run must keep.
            store.SetTemplates(env.path() + QStringLiteral("/elsewhere"));
            store.SetSplashDelay(0);
        }
        // The sample agents come along, ready to start.
        for (const char *agent : {"Web Watcher.exe", "News Headlines.exe", "Mail Check.exe"}) {
            const QFileInfo program(base + QStringLiteral("Agents/") + QLatin1String(agent));
            // Being there is not enough: a copy that lost its execute permission would fail here.
            QVERIFY2(program.isFile() && program.isExecutable(), agent);
        }
        // Three kinds of user data: a shipped agent replaced under its own name, a file the
        // installer does not know, and an edited AppList.ini.
        env.writeFile(QStringLiteral("Tolvane Base/Agents/Mail Check.exe"), "user data");
        env.writeFile(QStringLiteral("Tolvane Base/Agents/mine.agp"), "user data");
        env.writeFile(QStringLiteral("Tolvane Base/AppList.ini"), "[edited]\n");

        // Now with the slash at the end; the root must stay the same and not gain a second one.
        const Run second = install({base});
        QVERIFY2(second.exitCode == 0, qPrintable(second.errText()));
        TTVRegistry store;
        QCOMPARE(store.Root(), base);
        QCOMPARE(store.Templates(), env.path() + QStringLiteral("/elsewhere/"));
        QCOMPARE(store.SplashDelay(), 0);
        QFile mine(base + QStringLiteral("Agents/mine.agp"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("user data"));
        QCOMPARE(testsupport::fileBytes(base + QStringLiteral("Agents/Mail Check.exe")),
                 QByteArray("user data"));
        QFile appList(base + QStringLiteral("AppList.ini"));
        QVERIFY(appList.open(QIODevice::ReadOnly));
        QCOMPARE(appList.readAll(), QByteArray("[edited]\n"));
    }

    void defaultsToTheDataFolder()
    {
        testsupport::TestEnv env;
        const Run run = install({});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        const QString base = env.dataHome() + QStringLiteral("/Tolvane/");
        QVERIFY(QDir(base + QStringLiteral("Schedules")).exists());
        TTVRegistry store;
        QCOMPARE(store.Root(), base);
        QVERIFY(run.outText().contains(base));

        // Without a folder a second run stays with the base folder already set.
        store.SetRoot(env.path() + QStringLiteral("/moved"));
        QCOMPARE(install({}).exitCode, 0);
        // This store was open while the other process ran, and must still give the moved folder.
        QCOMPARE(store.Root(), env.path() + QStringLiteral("/moved/"));
        QVERIFY(QDir(env.path() + QStringLiteral("/moved/Agents")).exists());
    }

    void folderThatCannotBeMade()
    {
        testsupport::TestEnv env;
        // A path below a plain file cannot be made by any user, whatever the permissions are.
        const QString file = env.writeFile(QStringLiteral("plain-file"), "x");
        const Run run = install({file + QStringLiteral("/below")});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errText().contains(file + QStringLiteral("/below")),
                 qPrintable(run.errText()));
        TTVRegistry store;
        QCOMPARE(store.Root(), QString());

        // Two folders are a usage error with exit code 2, while the failure above is only required
        // to be nonzero.
        QCOMPARE(install({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
    }

    // A file stands where an item folder must go: the install fails and the settings still
    // point at the base folder in use.
    void failedInstallKeepsTheSettings()
    {
        testsupport::TestEnv env;
        {
            TTVRegistry store;
            store.SetRoot(env.baseFolder());
        }
        const QString other = env.path() + QStringLiteral("/Other/");
        // The file sits inside Other, so that folder already exists and the run fails at an item
        // folder, not at the base.
        env.writeFile(QStringLiteral("Other/Schedules"), "a file, not a folder");
        const Run run = install({other});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errText().contains(other + QStringLiteral("Schedules")),
                 qPrintable(run.errText()));
        TTVRegistry store;
        // The root and the item folders are checked one by one, as a partly stored change could
        // leave some of them pointing into Other.
        QCOMPARE(store.Root(), env.baseFolder());
        QCOMPARE(store.Agents(), env.baseFolder() + QStringLiteral("Agents/"));
        QCOMPARE(store.Schedules(), env.baseFolder() + QStringLiteral("Schedules/"));
    }
};

// The .moc include must stay: the Q_OBJECT class is declared in a .cpp file, and its generated
// code comes in that way.
TOLVANE_TEST(InstallTest)
#include "InstallTest.moc"
