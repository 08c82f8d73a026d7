// Making a schedule with the keyboard alone: real key events to whatever has the focus, from the
// new editor to the saved file, through the mission selection dialog.

#include "EditorFixture.h"
#include "FocusName.h"
#include "ModalDriver.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "editor/SchedEditForm.h"
#include "settings/TVRegistry.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

using namespace editortest;

using testsupport::focusedName;

namespace {

// A key as the user presses it: to the widget that has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the keyboard focus");
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

void pressTimes(int key, int times)
{
    for (int i = 0; i < times; ++i)
        press(key);
}

} // namespace

class KeyboardWalkTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<EditorFixture>(); }
    void cleanup() { m_fx.reset(); }

    void makesAScheduleWithKeysAlone()
    {
        const QString mission = m_fx->writeMission("News");
        TSchedEditForm *editor = m_fx->newEditor();
        m_fx->frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_fx->frame()));
        // A new editor has its first control focused, not its window frame.
        auto *agents = editor->findChild<QWidget *>(QStringLiteral("AgentsView"));
        QTRY_VERIFY(agents->isAncestorOf(QApplication::focusWidget()));

        // Alt+C: the missions and agents; Tab to "<<" (all of the Missions page), Space, then Tab
        // to OK and Space.
        bool chosen = false;
        testsupport::whenModal([&chosen](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TAgentSelectForm"));
            // Keys go where the focus is: into the dialog once it has taken it.
            QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
            press(Qt::Key_Tab);
            QCOMPARE(focusedName(), QStringLiteral("AddAllBtn"));
            press(Qt::Key_Space);
            for (int i = 0; i < 8 && focusedName() != QLatin1String("OKBtn"); ++i)
                press(Qt::Key_Tab);
            QCOMPARE(focusedName(), QStringLiteral("OKBtn"));
            press(Qt::Key_Space);
            chosen = true;
        });
        press(Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(chosen);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The desktop gives the frame back its activation (the headless platform leaves that to
        // the test); the focus returns to where it was.
        m_fx->frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_fx->frame()));
        QTRY_VERIFY(agents->isAncestorOf(QApplication::focusWidget()));
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // Tab to the frequencies, the arrows to "Repetition interval". The editor has fewer
        // controls than this; a tab chain that never gets there fails here instead of looping.
        for (int i = 0; i < 60 && focusedName() != QLatin1String("FrequencyOneTime") &&
                        focusedName() != QString();
             ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("FrequencyOneTime"));
        pressTimes(Qt::Key_Down, 2);
        QCOMPARE(focusedName(), QStringLiteral("FrequencyRepeated"));

        testsupport::ScriptedPrompts prompts;
        const QString file = TVRegistry().Schedules() + QStringLiteral("ByKeys.ags");
        prompts.ExpectFile(TFilePrompt::Save, file);
        press(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFile::exists(file));
        QVERIFY(prompts.AllAnswered());
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY2(text.contains(QFileInfo(mission).fileName().toUtf8()), text.constData());
        QCOMPARE(editor->FileName(), file);
    }

    // Escape closes a dialog opened by its mnemonic, and leaves the schedule as it was.
    void escapeClosesTheEditorsDialogs_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Advanced") << int(Qt::Key_V) << "TAdvSchedForm";
        QTest::newRow("missions and agents") << int(Qt::Key_C) << "TAgentSelectForm";
    }
    void escapeClosesTheEditorsDialogs()
    {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        TSchedEditForm *editor = m_fx->newEditor();
        m_fx->frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_fx->frame()));
        QString seen;
        testsupport::whenModal([&seen](QWidget *shown) {
            seen = shown->objectName();
            QTRY_VERIFY(shown->isAncestorOf(QApplication::focusWidget()));
            press(Qt::Key_Escape);
        });
        press(key, Qt::AltModifier);
        QTRY_COMPARE(seen, dialog);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!editor->Changed());
    }
};
TOLVANE_TEST(KeyboardWalkTest)
#include "KeyboardWalkTest.moc"
