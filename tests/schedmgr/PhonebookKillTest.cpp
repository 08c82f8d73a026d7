// The phonebook under renames over the bus while the real Schedule Manager is killed (kill -9)
// at any moment: every entry is there once, whole, under its old name or its new one, and the
// temporary files the killed writes left are gone after the next start.

#include "SchedMgrRun.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/IniProfile.h"
#include "settings/TVRegistry.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDir>
#include <QFileSystemWatcher>
#include <QRandomGenerator>
#include <QSignalSpy>

using testsupport::SchedMgrRun;

namespace {
constexpr int kEntries = 40;
constexpr int kRounds = 20;
const QStringList kKeys = {"UserName",   "Password",          "AreaCode",  "LocalPhoneNumber",
                           "DeviceName", "TerminalAfterDial", "UpCommand", "DownCommand"};
} // namespace

class PhonebookKillTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;

    QString FileName() const { return m_env->baseFolder() + QStringLiteral("rasphone.pbk"); }

    QStringList Leftovers() const
    {
        return QDir(m_env->baseFolder())
            .entryList({QStringLiteral(".rasphone.pbk.~*")}, QDir::Files | QDir::Hidden);
    }

    // Each entry n once (by letter case or suffix), with every key of an entry.
    void VerifyWhole(int round)
    {
        const QStringList sections = GetPrivateProfileSectionNames(FileName());
        QCOMPARE(sections.size(), kEntries);
        QList<bool> seen(kEntries, false);
        for (const QString &section : sections) {
            const int n = section.section(QLatin1Char(' '), 1, 1).toInt();
            QVERIFY2(n >= 1 && n <= kEntries && !seen[n - 1],
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(section)));
            seen[n - 1] = true;
            QCOMPARE(GetPrivateProfileKeyNames(section, FileName()), kKeys);
            QCOMPARE(GetPrivateProfileString(section, QStringLiteral("LocalPhoneNumber"), QString(),
                                             FileName()),
                     QString::number(n));
        }
    }

private slots:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        m_registry->SetRoot(m_env->baseFolder());
        QByteArray text;
        for (int n = 1; n <= kEntries; ++n)
            text += QStringLiteral("[Entry %1]\nUserName=u%1\nPassword=\nAreaCode=\n"
                                   "LocalPhoneNumber=%1\nDeviceName=modem\nTerminalAfterDial=0\n"
                                   "UpCommand=\nDownCommand=\n\n")
                        .arg(n)
                        .toUtf8();
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"), text);
    }

    void cleanup()
    {
        m_registry.reset();
        m_env.reset();
    }

    void renamesSurviveKills()
    {
        QRandomGenerator random(26);
        for (int round = 0; round < kRounds; ++round) {
            SchedMgrRun run;
            QVERIFY(run.Start());
            auto book = run.Phonebook();
            QFileSystemWatcher watch({m_env->baseFolder()});
            QSignalSpy changed(&watch, &QFileSystemWatcher::directoryChanged);
            // Letter case only, and whole new names, one after the other for every entry.
            QList<QDBusPendingCall> calls;
            for (const QString &section : GetPrivateProfileSectionNames(FileName())) {
                const QString n = section.section(QLatin1Char(' '), 1, 1);
                const QStringList names = {QStringLiteral("Entry ") + n,
                                           QStringLiteral("ENTRY ") + n,
                                           QStringLiteral("Entry %1 x").arg(n)};
                const QString renamed = names.at((names.indexOf(section) + 1) % names.size());
                calls.append(book->asyncCall(QStringLiteral("RenameEntry"), section, renamed));
            }
            // Killed in the middle of the writes: after a few changes of the folder were seen.
            const int after = 1 + int(random.bounded(12));
            while (changed.size() < after && changed.wait(5000)) {
            }
            run.Process().kill();
            QVERIFY(run.Process().waitForFinished(10000));
            VerifyWhole(round);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
                QStringLiteral("org.brenlow.Tolvane.SchedMgr")));
        }
        // The next start clears what the killed writes left.
        SchedMgrRun run;
        QVERIFY(run.Start());
        QCOMPARE(run.Phonebook()->call(QStringLiteral("EntryCount")).arguments().value(0).toInt(),
                 kEntries);
        QCOMPARE(Leftovers(), QStringList());
        VerifyWhole(kRounds);
    }
};

TOLVANE_TEST(PhonebookKillTest)
#include "PhonebookKillTest.moc"
