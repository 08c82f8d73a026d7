/*
 * Drives the new-shortcut dialog and the SmartConnect question through their widgets and checks
 * what the caller gets back. A test method fetches its row from the _data method of the same name.
 * Where a dialog runs modally, the clicks are handed to whenModal before exec() or Execute() is
 * called, because that call returns only once the dialog has closed. Message boxes and file
 * choosers are answered from ScriptedPrompts, so an expected prompt has to be registered before
 * the click that raises it, and AllAnswered() then shows that it really came up.
 */
#include "ModalDriver.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "options/AddApplication.h"
#include "options/AutoConnectForm.h"
#include "settings/TVRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using testsupport::ScriptedPrompts;
using testsupport::TestEnv;

namespace {
// Both texts are compared with what the dialog shows, so they have to change together with its
// wording.
const QString NoCommand = QStringLiteral("You must supply the command line for this new shortcut.");
const QString NoName = QStringLiteral("You must supply a name for this new shortcut.");
} // namespace

class AddApplicationTest final : public QObject
{
    Q_OBJECT

private slots:
    void okNeedsBothTexts_data();
    void okNeedsBothTexts();
    void browseFillsTheCommandLine_data();
    void browseFillsTheCommandLine();
};

void AddApplicationTest::okNeedsBothTexts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focused");

    // With both texts missing only the command line is complained about; this row pins the order
    // of the two checks.
    QTest::newRow("nothing") << ""
                             << "" << NoCommand << "Edit1";
    QTest::newRow("name only") << ""
                               << "Mail" << NoCommand << "Edit1";
    QTest::newRow("command only") << "/usr/bin/mailer"
                                  << "" << NoName << "Edit2";
    // An empty warning means that OK is accepted. The focus is then empty too, because it is read
    // only while the dialog is still open.
    QTest::newRow("both") << "/usr/bin/mailer"
                          << "Mail"
                          << ""
                          << "";
}

void AddApplicationTest::okNeedsBothTexts()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    QFETCH(QString, focused);
    TestEnv env;
    ScriptedPrompts prompts;

    TAddApplication dialog;
    dialog.SetCommandLine(command);
    dialog.SetShortcutName(name);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New Application Shortcut"));
    if (!warning.isEmpty())
        prompts.Expect(TMsgKind::Warning, TMsgButtons::Ok, warning, TMsgAnswer::Ok);
    QString focus;
    testsupport::whenModal([&](QWidget *dlg) {
        // The texts the caller put in are in the edits.
        QCOMPARE(dlg->findChild<QLineEdit *>("Edit1")->text(), command);
        QCOMPARE(dlg->findChild<QLineEdit *>("Edit2")->text(), name);
        QTest::mouseClick(dlg->findChild<QPushButton *>("OkBtn"), Qt::LeftButton);
        // A refused OK leaves the dialog open, so Cancel has to end exec() or the test would hang.
        // That is why the rows with a warning expect Rejected.
        if (dlg->isVisible()) {
            focus = dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString();
            QTest::mouseClick(dlg->findChild<QPushButton *>("CancelBtn"), Qt::LeftButton);
        }
    });
    const int result = dialog.exec();
    QCOMPARE(result, warning.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(focus, focused);
    // The texts are readable after Cancel as well as after OK.
    QCOMPARE(dialog.CommandLine(), command);
    QCOMPARE(dialog.ShortcutName(), name);
    QVERIFY(prompts.AllAnswered());
}

void AddApplicationTest::browseFillsTheCommandLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("nameAfter");

    // Only the last suffix is dropped for the name: mailer.v2.exe gives mailer.v2, not mailer.
    QTest::newRow("name from the file") << ""
                                        << "/opt/Mail Tool/mailer.v2.exe"
                                        << "/opt/Mail Tool/mailer.v2.exe"
                                        << "mailer.v2";
    QTest::newRow("name kept") << "My Mail"
                               << "/opt/Mail Tool/mailer.exe"
                               << "/opt/Mail Tool/mailer.exe"
                               << "My Mail";
    // An empty chosen path stands for a cancelled file prompt; the command line set before the
    // click has to survive it.
    QTest::newRow("cancelled") << ""
                               << ""
                               << "/usr/bin/old"
                               << "";
}

void AddApplicationTest::browseFillsTheCommandLine()
{
    QFETCH(QString, name);
    QFETCH(QString, chosen);
    QFETCH(QString, command);
    QFETCH(QString, nameAfter);
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.ExpectFile(TFilePrompt::Open, chosen);

    TAddApplication dialog;
    dialog.SetCommandLine("/usr/bin/old");
    dialog.SetShortcutName(name);
    // Shown without exec(), so the test can click directly and needs no whenModal.
    dialog.show();
    QTest::mouseClick(dialog.findChild<QToolButton *>("BrowseBtn"), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QLineEdit *>("Edit1")->text(), command);
    QCOMPARE(dialog.findChild<QLineEdit *>("Edit2")->text(), nameAfter);
    QVERIFY(prompts.AllAnswered());
}

class AutoConnectTest final : public QObject
{
    Q_OBJECT

private slots:
    void answersAndPermanentChoice_data();
    void answersAndPermanentChoice();
};

void AutoConnectTest::answersAndPermanentChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<TMsgAnswer>("answer");
    QTest::addColumn<int>("stored");

    QTest::newRow("yes") << "YesBtn" << false << TMsgAnswer::Yes << 0;
    QTest::newRow("no") << "NoBtn" << false << TMsgAnswer::No << 0;
    QTest::newRow("cancel") << "CancelBtn" << false << TMsgAnswer::Cancel << 0;
    // An empty button name makes the test press Escape, which has to count as Cancel.
    QTest::newRow("escape") << "" << false << TMsgAnswer::Cancel << 0;
    QTest::newRow("yes for ever") << "YesBtn" << true << TMsgAnswer::Yes << 1;
    QTest::newRow("no for ever") << "NoBtn" << true << TMsgAnswer::No << 2;
    // The ticked box is still reported by Permanent(), yet SaveChoice() leaves 0, whereas yes
    // gives 1 and no gives 2.
    QTest::newRow("cancel is never stored") << "CancelBtn" << true << TMsgAnswer::Cancel << 0;
}

void AutoConnectTest::answersAndPermanentChoice()
{
    QFETCH(QString, button);
    QFETCH(bool, permanent);
    QFETCH(TMsgAnswer, answer);
    QFETCH(int, stored);
    TestEnv env;
    TTVRegistry store;
    // The form is not handed this object; both work on the same settings. Starting from 0 makes a
    // stored 1 or 2 the result of this run.
    store.SetAutoConnect(0);

    TAutoConnectForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("SmartConnect"));
    testsupport::whenModal([&](QWidget *dlg) {
        if (permanent)
            QTest::mouseClick(dlg->findChild<QCheckBox *>("PermanentBox"), Qt::LeftButton);
        if (button.isEmpty())
            QTest::keyClick(dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(dlg->findChild<QPushButton *>(button), Qt::LeftButton);
    });
    QCOMPARE(form.Execute(), answer);
    QCOMPARE(form.Permanent(), permanent);
    form.SaveChoice();
    QCOMPARE(store.AutoConnect(), stored);
}

TOLVANE_TEST(AddApplicationTest)
TOLVANE_TEST(AutoConnectTest)
#include "ShortcutDialogsTest.moc"
