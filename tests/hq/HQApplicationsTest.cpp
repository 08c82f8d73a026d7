/*
 * Drives the applications tab of Headquarters against shortcuts kept in a real store, and checks
 * after each user action that the list view and the store agree. Tests put program files and
 * shortcuts in place first and then show the form, so the list they see is built from what was
 * stored. Only the test of the connection question starts the Schedule Manager, and it does so
 * before the form is shown. Started programs are read from the recording command layer, so nothing
 * is launched.
 */
#include "ConnectionsFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "ui/ListView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>

using namespace conntest;
using hqtest::captions;

namespace {

// The three fields of a stored shortcut that the tests compare, copied out so that they can be
// looked at apart from the store.
struct TStored
{
    QString name;
    QString folder;
    QString fileName;
};

QList<TStored> storedApps(TTVRegistry &store)
{
    QList<TStored> apps;
    // Shortcuts are numbered from 1 up to and including AppCount, unlike connections, which are
    // read from 0. The result keeps the stored order, which the tests rely on.
    for (qint32 n = 1; n <= store.AppCount(); ++n) {
        const TInternetApp app = store.GetApp(n);
        apps.append({app.Name, app.Folder, app.FileName});
    }
    return apps;
}

QStringList storedNames(TTVRegistry &store)
{
    QStringList names;
    for (const TStored &app : storedApps(store))
        names << app.name;
    return names;
}

} // namespace

class HQApplicationsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectionsFixture> m_fx;

    // A program file below the base folder; its folder ends with "/".
    QString program(const QString &relative)
    {
        // The relative path is appended as it stands, so base() has to end with a slash.
        const QString path = m_fx->base() + relative;
        QDir().mkpath(QFileInfo(path).path());
        hqtest::HQFixture::writeFile(path, 10);
        return path;
    }

    void addApp(const QString &name, const QString &path)
    {
        const int slash = path.lastIndexOf(u'/');
        // The slash stays with the folder: "/x/tools/calc.exe" is stored as "/x/tools/" and
        // "calc.exe". Joining the two parts again needs no separator.
        m_fx->store().AddApp({name, path.left(slash + 1), path.mid(slash + 1)});
    }

    TListView *showApps()
    {
        // A null result tells the caller that the form did not show; callers verify it before
        // using the view.
        if (!m_fx->showForm())
            return nullptr;
        showTab(m_fx->form(), THQForm::AppTab);
        return m_fx->form().View(THQForm::AppTab);
    }

private slots:
    // Qt Test runs this before each test and each data row, so no shortcut or recorded call
    // carries over from one to the next.
    void init() { m_fx = std::make_unique<ConnectionsFixture>(); }
    void cleanup() { m_fx.reset(); }

    void fillDropsShortcutsWhoseProgramHasGone()
    {
        const QString calc = program(QStringLiteral("tools/calc.exe"));
        // Two dead shortcuts stand side by side, so a pass that removed one and then stepped over
        // its neighbour would leave "Gone two" behind.
        addApp(QStringLiteral("Gone one"), m_fx->base() + QStringLiteral("gone/a.exe"));
        addApp(QStringLiteral("Gone two"), m_fx->base() + QStringLiteral("gone/b.exe"));
        addApp(QStringLiteral("Calculator"), calc);
        // The desktop's mail program is no file, and stays.
        addApp(QStringLiteral("Mail"), m_fx->base() + QStringLiteral("nowhere/1mailnews.dll"));
        // Of two shortcuts with one name the one whose program has gone is dropped.
        addApp(QStringLiteral("Calculator"), m_fx->base() + QStringLiteral("gone/calc.exe"));
        TListView *view = showApps();
        QVERIFY(view);

        QCOMPARE(captions(view), QStringList({"Calculator", "Mail"}));
        QCOMPARE(view->item(0)->subItems(), QStringList{calc});
        QCOMPARE(view->item(1)->subItem(0), m_fx->base() + QStringLiteral("nowhere/1mailnews.dll"));
        // Filling the tab also cleans the store: of five shortcuts two remain, still in their
        // stored order.
        QCOMPARE(storedNames(m_fx->store()), QStringList({"Calculator", "Mail"}));
        QCOMPARE(storedApps(m_fx->store()).first().folder, m_fx->base() + QStringLiteral("tools/"));
        QVERIFY(view->item(0)->imageIndex() >= 0);
    }

    void deleteAsksForEachShortcut()
    {
        for (const char *name : {"A", "B", "C"})
            addApp(QString::fromLatin1(name), program(QStringLiteral("bin/%1").arg(name)));
        TListView *view = showApps();
        QVERIFY(view);
        selectItems(view, {"A", "B", "C"});
        testsupport::ScriptedPrompts prompts;
        // Queues one expected question with its exact text and its answer. The order of the calls
        // is the order in which the questions must come.
        const auto expect = [&prompts](const char *name, TMsgAnswer answer) {
            prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                           QStringLiteral("Are you sure you want to delete the shortcut to '%1'?")
                               .arg(QString::fromLatin1(name)),
                           answer);
        };
        expect("A", TMsgAnswer::Yes);
        expect("B", TMsgAnswer::No);
        // Yes removes A, No keeps B and still lets the question for C follow, and Cancel keeps C.
        // This leaves B and C.
        expect("C", TMsgAnswer::Cancel);
        view->currentView()->setFocus();
        QTest::keyClick(view->currentView(), Qt::Key_Delete);
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(captions(view), QStringList({"B", "C"}));
        QCOMPARE(storedNames(m_fx->store()), QStringList({"B", "C"}));
    }

    void openAsksForAConnectionBeforeEachShortcut()
    {
        // The question needs a stored SmartConnect connection; without one the window would go on
        // without asking.
        writeBookWithoutDialing();
        for (const char *name : {"A", "B", "C"})
            addApp(QString::fromLatin1(name), program(QStringLiteral("bin/%1").arg(name)));
        QVERIFY(m_fx->startSchedMgr());
        TListView *view = showApps();
        QVERIFY(view);
        selectItems(view, {"A", "B", "C"});
        int asked = 0;
        // The answers have to be in place before the click, since the questions come up while
        // click() is still running. Each No starts its program without connecting, and Cancel ends
        // the run before C, which gives three questions but two starts.
        answerSmartConnect({"NoBtn", "NoBtn", "CancelBtn"}, false, &asked);
        m_fx->form().findChild<QAbstractButton *>(QStringLiteral("StartBtn"))->click();
        QCOMPARE(asked, 3);
        const QString bin = m_fx->base() + QStringLiteral("bin/");
        QCOMPARE(m_fx->commands().calls,
                 QStringList({"StartApp(" + bin + "A)", "StartApp(" + bin + "B)"}));
        // No choice was made permanent, so the stored setting still means "ask".
        QCOMPARE(m_fx->store().AutoConnect(), 0);
    }

    void renameChangesTheStoredName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("new name") << "Pocket calculator"
                                  << QStringList{"Calc", "Pocket calculator"};
        // An empty name is refused: the store keeps "Calc" and the caption goes back to it.
        QTest::newRow("empty text") << "" << QStringList{"Calc", "Calc"};
    }

    void renameChangesTheStoredName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        // Two shortcuts of one name: the one renamed is the one shown.
        addApp(QStringLiteral("Calc"), program(QStringLiteral("a/calc")));
        addApp(QStringLiteral("Calc"), program(QStringLiteral("b/calc")));
        TListView *view = showApps();
        QVERIFY(view);
        TListItem *second = nullptr;
        // Both captions read "Calc", so the wanted item is found by the path in its first column.
        for (int i = 0; i < view->count(); ++i) {
            if (view->item(i)->subItem(0).endsWith(QStringLiteral("b/calc")))
                second = view->item(i);
        }
        QVERIFY(second);
        view->clearSelection();
        second->setSelected(true);
        renameSelected(m_fx->form(), view, typed);
        // The renamed shortcut was added last, so its name is the last one stored. A lookup by
        // name alone would have changed the first "Calc" instead.
        QCOMPARE(storedNames(m_fx->store()), stored);
        QCOMPARE(second->caption(), stored.last());
    }

    void droppedFilesBecomeShortcuts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("program") << "tools/calc.exe"
                                 << "calc";
        // Only the last extension is cut off, so "backup.tar.gz" becomes "backup.tar".
        QTest::newRow("two dots") << "tools/backup.tar.gz"
                                  << "backup.tar";
        QTest::newRow("no extension") << "tools/xterm"
                                      << "xterm";
        // A leading dot does not begin an extension here; cutting there would leave an empty name.
        QTest::newRow("hidden name") << "tools/.profile"
                                     << ".profile";
    }

    void droppedFilesBecomeShortcuts()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        const QString path = program(file);
        addApp(name, path); // an existing shortcut of the same name is not looked for
        TListView *view = showApps();
        QVERIFY(view);
        QVERIFY(dropFiles(view, {path}));
        QCOMPARE(captions(view), QStringList({name, name}));
        const QList<TStored> apps = storedApps(m_fx->store());
        QCOMPARE(apps.size(), 2);
        // The new shortcut goes to the end of the store, behind the one that was there already.
        QCOMPARE(apps.last().name, name);
        QCOMPARE(apps.last().folder, m_fx->base() + QStringLiteral("tools/"));
        QCOMPARE(apps.last().fileName, QFileInfo(path).fileName());
    }

private:
    // One SmartConnect connection whose dialing would never be started in these tests.
    void writeBookWithoutDialing()
    {
        // The up command is the standard "false", which does nothing but fail, so even a dial
        // started by mistake could not connect.
        m_fx->writePhonebook(QStringLiteral("[Home ISP]\nUpCommand=false\n"));
        m_fx->store().AddConnection(QStringLiteral("Home ISP"));
    }
};

TOLVANE_TEST(HQApplicationsTest)
#include "HQApplicationsTest.moc"
