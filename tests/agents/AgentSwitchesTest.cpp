/*
 * Checks the agents' command-line switches and their setup dialogs, in three ways. The parsing
 * test passes argument lists straight to ParseAgentArguments. The dialog tests call EditMission in
 * this process: a handler that fills in the dialog and presses a button has to be queued first,
 * because the call returns once the dialog is closed. They then read the mission file back to see
 * what was stored. The last test starts the real agent program and judges it by its exit code and
 * the line it leaves in the history.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "ModalDriver.h"
#include "Screenshot.h"

#include "agents/headlines/Headlines.h"
#include "agents/kit/AgentProgram.h"
#include "agents/mailcheck/MailCheck.h"
#include "agents/webwatcher/WebWatcher.h"
#include "exec/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testsupport::TAgentFixture;

// QTest keeps the values of a data table by meta type, so the enum has to be known to Qt before it
// can be a column. The macro must stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(TAgentMode)

namespace {

// Types into the dialog's edits (key -> text), saves a screenshot, then presses the button.
void FillAndPress(const QMap<QString, QString> &texts, const QString &button,
                  const QString &shot = {})
{
    // Everything is captured by value: the handler runs when the dialog opens, after this function
    // has returned and its parameters are gone.
    testsupport::whenModal([texts, button, shot](QWidget *dialog) {
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            // The object name of an edit is its key plus "Edit", so "URL" finds "URLEdit".
            auto *edit = dialog->findChild<QLineEdit *>(it.key() + QStringLiteral("Edit"));
            QVERIFY(edit);
            edit->setText(it.value());
        }
        // The picture is taken between filling and pressing, while the dialog is still open and
        // shows the new texts.
        if (!shot.isEmpty())
            testsupport::saveScreenshot(dialog, shot);
        auto *press = dialog->findChild<QPushButton *>(button);
        // click() does nothing on a disabled button, which would leave the dialog open and the
        // caller waiting, so this is checked first.
        QVERIFY(press && press->isEnabled());
        press->click();
    });
}

} // namespace

class AgentSwitchesTest final : public QObject
{
    Q_OBJECT

private slots:
    void parsesTheSwitches_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TAgentMode>("mode");
        QTest::addColumn<QString>("mission");
        // The space is part of a single argument here, as when the shell was given a quoted path.
        QTest::newRow("run") << QStringList{"/SAGERUN:/m/My news.agm"} << TAgentMode::Run
                             << "/m/My news.agm";
        QTest::newRow("set, lower case")
            << QStringList{"/sageset:/m/a.agm"} << TAgentMode::Setup << "/m/a.agm";
        QTest::newRow("wizard") << QStringList{"/AUTOWIZ:/m/x.agm"} << TAgentMode::AutoWizard
                                << "/m/x.agm";
        // A switch with no path still chooses the mode. The empty mission is what
        // setupWithoutMissionMakesAFreeName passes on to EditMission.
        QTest::newRow("set, nothing") << QStringList{"/SAGESET:"} << TAgentMode::Setup << "";
        // Without quotes the shell splits the path, so the arguments are joined again with a
        // space: "/SAGERUN:/m/My" and "news.agm" give "/m/My news.agm".
        QTest::newRow("typed unquoted")
            << QStringList{"/SAGERUN:/m/My", "news.agm"} << TAgentMode::Run << "/m/My news.agm";
        // A path without a switch means setup, not a run.
        QTest::newRow("plain mission")
            << QStringList{"/m/a.agm"} << TAgentMode::Setup << "/m/a.agm";
        QTest::newRow("nothing") << QStringList{} << TAgentMode::Setup << "";
    }
    void parsesTheSwitches()
    {
        QFETCH(QStringList, arguments);
        QFETCH(TAgentMode, mode);
        QFETCH(QString, mission);
        const TAgentCommand command = ParseAgentArguments(arguments);
        QCOMPARE(command.mode, mode);
        QCOMPARE(command.mission, mission);
    }

    // "/AUTOWIZ:" makes the mission at the path it names; Cancel makes none.
    void wizardDialogMakesTheMission_data()
    {
        QTest::addColumn<int>("agent");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("section");
        QTest::newRow("Web Watcher") << 0 << "URL"
                                     << "WebWatch";
        QTest::newRow("News Headlines") << 1 << "Feed"
                                        << "Headlines";
        QTest::newRow("Mail Check") << 2 << "Account"
                                    << "MailCheck";
    }
    void wizardDialogMakesTheMission()
    {
        QFETCH(int, agent);
        QFETCH(QString, key);
        QFETCH(QString, section);
        // The table holds a number because the definitions come from functions: 0 is Web Watcher,
        // 1 is News Headlines and 2 falls through to Mail Check.
        const TAgentDef def = agent == 0   ? WebWatcherAgent()
                              : agent == 1 ? HeadlinesAgent()
                                           : MailCheckAgent();
        TAgentFixture fx;
        const QString mission = fx.Store().Missions() + QStringLiteral("New one.agm");

        // A value is typed before Cancel, so the check that no file exists also shows that typed
        // text is dropped.
        FillAndPress({{key, QStringLiteral("2")}}, QStringLiteral("CancelBtn"));
        QVERIFY(!EditMission(def, mission));
        QVERIFY(!QFileInfo::exists(mission));

        // The same address goes into each agent's field, even Mail Check's Account, since the test
        // is about the text reaching the right section and key. Spaces are taken out of the
        // agent's name to make the name of the screenshot.
        FillAndPress({{key, QStringLiteral("http://127.0.0.1/x")}}, QStringLiteral("SaveBtn"),
                     QStringLiteral("agent-dialog-") + QString(def.name).remove(u' '));
        QVERIFY(EditMission(def, mission));
        const TIniFile ini(mission);
        // EditMission records the running program as the mission's agent, and here that is the
        // test program itself.
        QCOMPARE(ini.ReadString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"), {}),
                 QCoreApplication::applicationFilePath());
        QCOMPARE(ini.ReadString(section, key, {}), QStringLiteral("http://127.0.0.1/x"));
    }

    // "/SAGESET:" shows the mission's own values and keeps the other settings of the file.
    void setupEditsTheMission()
    {
        TAgentFixture fx;
        const QString mission =
            fx.WriteMission(QStringLiteral("Old"), QStringLiteral("WebWatch"),
                            {{QStringLiteral("URL"), QStringLiteral("http://old/")},
                             {QStringLiteral("Extra"), QStringLiteral("kept")}});
        QString shown;
        // Capturing by reference works here because the handler runs inside EditMission below,
        // while shown is still alive.
        testsupport::whenModal([&shown](QWidget *dialog) {
            auto *url = dialog->findChild<QLineEdit *>(QStringLiteral("URLEdit"));
            // The old address is read before the edit is cleared, and compared after the dialog
            // has closed.
            shown = url->text();
            auto *save = dialog->findChild<QPushButton *>(QStringLiteral("SaveBtn"));
            url->clear();
            // An address is needed before the mission can be saved.
            QVERIFY(!save->isEnabled());
            // Typed as key presses, as a user would. Save has to become enabled again on the way,
            // or the click after it would do nothing.
            QTest::keyClicks(url, QStringLiteral("http://new/"));
            save->click();
        });
        QVERIFY(EditMission(WebWatcherAgent(), mission));
        QCOMPARE(shown, QStringLiteral("http://old/"));
        const TIniFile ini(mission);
        QCOMPARE(ini.ReadString(QStringLiteral("WebWatch"), QStringLiteral("URL"), {}),
                 QStringLiteral("http://new/"));
        // The rewrite must change the edited key and leave the rest of the section in place.
        QCOMPARE(ini.ReadString(QStringLiteral("WebWatch"), QStringLiteral("Extra"), {}),
                 QStringLiteral("kept"));
    }

    // "/SAGESET:" with nothing after it makes a new mission in the Missions folder.
    void setupWithoutMissionMakesAFreeName()
    {
        TAgentFixture fx;
        // Takes the name that a new Mail Check mission would get, so the next one has to become
        // "Mail Check(1).agm".
        fx.WriteMission(QStringLiteral("Mail Check"), QStringLiteral("MailCheck"), {});
        // No text is typed: unlike Web Watcher's dialog, which needs an address, this one can be
        // saved as it opens.
        FillAndPress({}, QStringLiteral("SaveBtn"));
        QVERIFY(EditMission(MailCheckAgent(), QString()));
        QVERIFY(QFileInfo::exists(fx.Store().Missions() + QStringLiteral("Mail Check(1).agm")));
    }

    // The agent cannot load its settings here, yet it must still write a history line, whose third
    // field holds the message.
    void runOfAMissingMissionIsAnErrorLine()
    {
        TAgentFixture fx;
        const auto run = fx.Run(QStringLiteral("Web Watcher"),
                                fx.Store().Missions() + QStringLiteral("gone.agm"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(fx.History().last().value(2).startsWith(QStringLiteral("Could not find Mission")));
    }
};
TOLVANE_TEST(AgentSwitchesTest)
#include "AgentSwitchesTest.moc"
