/*
 * Runs the search form for installed programs over made-up folder trees and follows the finds from
 * the list on screen into the settings. A search test writes definitions and fake programs through
 * DiscoveryFixture, sometimes with shortcuts or desktop entries as well, starts the search with
 * OkBtn and waits for its end. A second press of OkBtn stores the lines left in the list, as
 * shortcuts and, where they match a definition, as Detected Applications. The helpers turn both
 * stores and the list into strings joined with bars, so one comparison covers content and order.
 */
#include "DiscoveryFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "discovery/ApplicationSearchForm.h"
#include "exec/IniFile.h"
#include "platform/DesktopEntries.h"
#include "ui/ListView.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using discoverytest::appListOf;
using discoverytest::DiscoveryFixture;

namespace {

const QString kCancelQuestion =
    QStringLiteral("Pressing Cancel now would terminate the search process.\r\nCancel the search?");

// Looks a widget up by type and object name. A wrong name ends the whole test program at once
// through qFatal, so callers may use the result without a null check.
template<class T> T *part(QWidget &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

// Gives each line as name|folder|file, for example "Git|/usr/bin/|git", in the order the view
// holds at that moment; sorting or removing lines therefore changes the result.
QStringList lines(QWidget &form)
{
    QStringList out;
    TListView *view = part<TListView>(form, "FoundLV");
    for (int i = 0; i < view->count(); ++i) {
        const TListItem *item = view->item(i);
        out.append(item->caption() + QLatin1Char('|') + item->subItem(0) + QLatin1Char('|') +
                   item->subItem(1));
    }
    return out;
}

// Starts a search over roots and waits for its end.
bool search(TApplicationSearchForm &form, const QStringList &roots)
{
    // Sets the roots first, as the click starts the walk. wait() counts only a signal that arrives
    // while it runs, so this relies on the search ending in the event loop and not within click();
    // it gives false after 20 seconds.
    form.SetSearchRoots(roots);
    form.show();
    QSignalSpy ended(&form, &TApplicationSearchForm::SearchEnded);
    part<QPushButton>(form, "OkBtn")->click();
    return ended.wait(20000);
}

QStringList shortcuts(TTVRegistry &store)
{
    QStringList out;
    for (qint32 n = 1; n <= store.AppCount(); ++n) {
        const TInternetApp app = store.GetApp(n);
        out.append(app.Name + QLatin1Char('|') + app.Folder + QLatin1Char('|') + app.FileName);
    }
    return out;
}

// Detected Applications as "App<k>: name|folder|file|ident".
QStringList detected(TTVRegistry &store)
{
    QStringList out;
    const QString key = QStringLiteral("Detected Applications");
    // The sections App1, App2 and so on are read up to the first gap; an entry after a missing
    // number would not be seen. A missing Ident reads as -1, which no definition has.
    for (int k = 1; store.SectionExists(key + QStringLiteral("\\App%1").arg(k)); ++k) {
        const QString app = key + QStringLiteral("\\App%1").arg(k);
        out.append(store.ReadString(app, QStringLiteral("Name"), {}) + QLatin1Char('|') +
                   store.ReadString(app, QStringLiteral("Folder"), {}) + QLatin1Char('|') +
                   store.ReadString(app, QStringLiteral("FileName"), {}) + QLatin1Char('|') +
                   QString::number(store.ReadInteger(app, QStringLiteral("Ident"), -1)));
    }
    return out;
}

const QList<QStringList> kDefinitions = {
    {QStringLiteral("Pan Reader"), QStringLiteral("pan"), QStringLiteral("Priority=4")},
    {QStringLiteral("Claws"), QStringLiteral("claws-mail")},
    {QStringLiteral("Internet Mail and News"), QStringLiteral("MAILNEWS.DLL")},
    {QStringLiteral("Git"), QStringLiteral("git")},
};

// Names nothing on a real system has, for searches that also walk /usr.
const QList<QStringList> kFixtureOnly = {
    {QStringLiteral("Pan Reader"), QStringLiteral("tolvane-fixture-pan")},
};

} // namespace

class ApplicationSearchTest final : public QObject
{
    Q_OBJECT
private slots:
    void findsReviewsAndStoresTheApplications()
    {
        DiscoveryFixture fx;
        fx.writeAppList(appListOf(kDefinitions));
        const QString a = fx.program(QStringLiteral("a/pan"));
        const QString b = fx.program(QStringLiteral("b/pan"));
        const QString c = fx.program(QStringLiteral("c/claws-mail"));
        fx.program(QStringLiteral("d/git"));                   // already a shortcut
        const QString e = fx.program(QStringLiteral("e/Pan")); // letter case is no matter
        // The name differs from the definition's "Git", but the file name is the same. That is
        // enough for the list to show this line in place of the copy found in d.
        fx.store().AddApp(
            {QStringLiteral("My Git"), QStringLiteral("/opt/git/"), QStringLiteral("git")});
        // No definition has the file name 1mailnews.dll, so this shortcut stays out of the list;
        // it must still be in the store afterwards.
        fx.store().AddApp({QStringLiteral("Internet Mail"), QStringLiteral("/x/"),
                           QStringLiteral("1mailnews.dll")});

        TApplicationSearchForm form;
        QVERIFY(search(form, {fx.tree()}));
        // The stored shortcut leads, and the finds follow in the order of the walk, folders a to
        // e. Both copies of pan and the Pan in e get a line of their own, which makes five.
        QCOMPARE(lines(form), QStringList({"My Git|/opt/git/|git", "Pan Reader|" + a + "|pan",
                                           "Pan Reader|" + b + "|pan", "Claws|" + c + "|claws-mail",
                                           "Pan Reader|" + e + "|Pan"}));
        QCOMPARE(part<QLabel>(form, "Panel1")->text(), QStringLiteral("Search is complete"));
        QCOMPARE(part<QLabel>(form, "Panel2")->text(), QStringLiteral("5 applications found"));
        QCOMPARE(part<QPushButton>(form, "StopBtn")->text(), QStringLiteral("New &Search"));
        QCOMPARE(part<QLabel>(form, "DoingWhatLbl")->text(),
                 QStringLiteral("You can now select New Search to restart, or select Next to "
                                "continue."));
        QVERIFY(part<QPushButton>(form, "RemoveBtn")->isEnabled());
        QVERIFY(!part<QPushButton>(form, "BackBtn")->isEnabled());
        testsupport::saveScreenshot(&form, QStringLiteral("discovery-search-fixture"));

        // The same button that started the search now goes on to the next step: it stores the list
        // and closes the dialog with Accepted.
        part<QPushButton>(form, "OkBtn")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        TTVRegistry &store = fx.store();
        // Counts the definitions read, not the programs found: four, although only three of them
        // have a match.
        QCOMPARE(store.ReadInteger(QStringLiteral("Detected Applications"),
                                   QStringLiteral("DetectableApps"), -1),
                 4);
        // The later of two lines wins; a program that is a shortcut takes its folder.
        QCOMPARE(detected(store),
                 QStringList({"Pan Reader|" + e + "|Pan|0", "Claws|" + c + "|claws-mail|1",
                              "Git|/opt/git/|git|3"}));
        // Git is added next to My Git, because an existing shortcut is recognized here by its
        // name. The two older shortcuts keep their places and the new ones follow in the order of
        // the definitions.
        QCOMPARE(shortcuts(store),
                 QStringList({"My Git|/opt/git/|git", "Internet Mail|/x/|1mailnews.dll",
                              "Pan Reader|" + e + "|Pan", "Claws|" + c + "|claws-mail",
                              "Git|/opt/git/|git"}));
        // Every search sets a present priority to 0.
        QCOMPARE(TIniFile(fx.appList())
                     .ReadString(QStringLiteral("Application #1"), QStringLiteral("Priority"), {}),
                 QStringLiteral("0"));
        QCOMPARE(TIniFile(fx.appList())
                     .ReadString(QStringLiteral("Application #2"), QStringLiteral("Priority"),
                                 QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void theMailAndNewsPair_data()
    {
        QTest::addColumn<QString>("definition"); // the FileName of AppList.ini
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("added");
        // One file on disk stands for two programs: the digit 1 or 2 before the file name tells
        // the mail shortcut from the news one.
        QTest::newRow("no shortcuts yet")
            << "MAILNEWS.DLL" << QStringList()
            << QStringList({"Internet Mail|1MAILNEWS.DLL", "Internet News|2MAILNEWS.DLL"});
        QTest::newRow("news already there") << "MAILNEWS.DLL" << QStringList({"Internet News"})
                                            << QStringList({"Internet Mail|1MAILNEWS.DLL"});
        // File names are compared with no regard to letter case.
        QTest::newRow("a definition in lower case")
            << "mailnews.dll" << QStringList()
            << QStringList({"Internet Mail|1MAILNEWS.DLL", "Internet News|2MAILNEWS.DLL"});
    }
    void theMailAndNewsPair()
    {
        QFETCH(QString, definition);
        QFETCH(QStringList, before);
        QFETCH(QStringList, added);
        DiscoveryFixture fx;
        QList<QStringList> definitions = kDefinitions;
        // Works on a copy of kDefinitions; index 2 is the mail and news entry and index 1 within
        // it the file name.
        definitions[2][1] = definition;
        fx.writeAppList(appListOf(definitions));
        const QString folder = fx.program(QStringLiteral("browser/MAILNEWS.DLL"), false);
        for (const QString &name : before)
            fx.store().AddApp({name, QStringLiteral("/old/"), QStringLiteral("2mailnews.dll")});
        TApplicationSearchForm form;
        QVERIFY(search(form, {fx.tree()}));
        // The list and the detected programs show the pair as one line with Ident 2; it is split
        // only when shortcuts are made.
        QCOMPARE(lines(form), QStringList({"Internet Mail and News|" + folder + "|MAILNEWS.DLL"}));
        part<QPushButton>(form, "OkBtn")->click();
        QCOMPARE(detected(fx.store()),
                 QStringList({"Internet Mail and News|" + folder + "|MAILNEWS.DLL|2"}));
        QStringList made;
        // New shortcuts come after the stored ones, so skipping before.size() leaves those this
        // search made. The folder is cut out: "Internet Mail|/x/|1MAILNEWS.DLL" becomes "Internet
        // Mail|1MAILNEWS.DLL".
        for (const QString &line : shortcuts(fx.store()).mid(before.size()))
            made.append(line.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
                        line.section(QLatin1Char('|'), 2));
        QCOMPARE(made, added);
    }

    void desktopEntriesComeFirst()
    {
        DiscoveryFixture fx;
        fx.writeAppList(appListOf({{QStringLiteral("Browser"), QStringLiteral("fixture-browser")},
                                   {QStringLiteral("Claws"), QStringLiteral("claws-mail")}}));
        // Matches the definition Browser and is also the program behind browser.desktop, so it can
        // be found in two ways but must be listed once.
        const QString bin = fx.program(QStringLiteral("bin/fixture-browser"));
        const QString claws = fx.program(QStringLiteral("c/claws-mail"));
        const QString home = fx.env().dataHome();
        const QString browser = fx.desktopEntry(
            home, QStringLiteral("browser.desktop"),
            "Type=Application\nName=Fixture Browser\nExec=\"" + bin.toUtf8() +
                "fixture-browser\" %U\nIcon=fixture-browser\nCategories=Network;WebBrowser;\n");
        const QString mailer =
            fx.desktopEntry(home, QStringLiteral("mailer.desktop"),
                            "Type=Application\nName=Fixture Mail\nExec=fixture-mutt %F\n"
                            "Terminal=true\nCategories=Email;Network;\n");
        // Has the Network category, so NoDisplay alone keeps it out; the editor below is left out
        // for its category.
        fx.desktopEntry(home, QStringLiteral("menus-only.desktop"),
                        "Type=Application\nName=Helper\nExec=helper\nNoDisplay=true\n"
                        "Categories=Network;\n");
        fx.desktopEntry(home, QStringLiteral("editor.desktop"),
                        "Type=Application\nName=Editor\nExec=editor\nCategories=Utility;\n");
        // Lower precedence: the same id loses, a new one is listed.
        fx.desktopEntry(fx.sysData(), QStringLiteral("browser.desktop"),
                        "Type=Application\nName=Old Browser\nExec=old\nCategories=Network;\n");
        const QString chat = fx.desktopEntry(
            fx.sysData(), QStringLiteral("chat.desktop"),
            "Type=Application\nName=Fixture Chat\nExec=chat\nCategories=Network;Chat;\n");

        TApplicationSearchForm form;
        QVERIFY(search(form, {fx.tree()}));
        // For a desktop entry the folder and file are those of the .desktop file itself, not of
        // the program it runs. The text has the same form as that of lines().
        const auto line = [](const QString &name, const QString &file) {
            return name + QLatin1Char('|') + QFileInfo(file).absolutePath() + "/|" +
                   QFileInfo(file).fileName();
        };
        // The walk's own find of the browser's program is not listed twice.
        const QStringList expected = {line(QStringLiteral("Fixture Browser"), browser),
                                      line(QStringLiteral("Fixture Chat"), chat),
                                      line(QStringLiteral("Fixture Mail"), mailer),
                                      "Claws|" + claws + "|claws-mail"};
        QCOMPARE(lines(form), expected);
        testsupport::saveScreenshot(&form, QStringLiteral("discovery-search-desktop-entries"));
        part<QPushButton>(form, "OkBtn")->click();
        QCOMPARE(shortcuts(fx.store()), expected);
        // Only finds that match a definition are recorded as detected; the three desktop entries
        // become shortcuts alone.
        QCOMPARE(detected(fx.store()), QStringList({"Claws|" + claws + "|claws-mail|1"}));

        // A second search shows the stored shortcuts once.
        TApplicationSearchForm again;
        QVERIFY(search(again, {fx.tree()}));
        QCOMPARE(lines(again), expected);
    }

    void terminalEntriesRunInTheUsersTerminal_data()
    {
        QTest::addColumn<bool>("terminal");   // x-terminal-emulator on the PATH
        QTest::addColumn<bool>("inTerminal"); // Terminal=true
        QTest::addColumn<QStringList>("started");
        QTest::addColumn<QString>("error");
        // The Exec line used below goes through several rules here: the quotes are removed, %%
        // becomes one percent sign, and %u disappears as there is no address to pass.
        QTest::newRow("in the terminal")
            << true << true << QStringList({"terminal", "-e", "fixture-mutt", "-s", "100%"})
            << QString();
        QTest::newRow("no terminal")
            << false << true << QStringList()
            << "\"Fixture Mail\" runs in a terminal, and no terminal program "
               "(x-terminal-emulator) is installed.";
        QTest::newRow("a window of its own")
            << true << false << QStringList({"mutt", "-s", "100%"}) << QString();
    }
    void terminalEntriesRunInTheUsersTerminal()
    {
        QFETCH(bool, terminal);
        QFETCH(bool, inTerminal);
        QFETCH(QStringList, started);
        QFETCH(QString, error);
        DiscoveryFixture fx;
        const QString out = fx.env().path() + QStringLiteral("/started");
        // Each fake program writes its name and arguments, one a line; the PATH holds only them.
        const auto recorder = [&out](const QByteArray &name) {
            // The script writes to a side file and renames it, so the waiting test never reads
            // half the lines. mv is given with its full path because PATH holds only the fakes.
            return "printf '%s\\n' " + name + " \"$@\" > " + out.toUtf8() + ".new && /bin/mv " +
                   out.toUtf8() + ".new " + out.toUtf8() + "\n";
        };
        if (terminal)
            fx.env().writeScript(QStringLiteral("bin/x-terminal-emulator"), recorder("terminal"));
        fx.env().writeScript(QStringLiteral("bin/mutt"), recorder("mutt"));
        const QByteArray exec = inTerminal ? "fixture-mutt" : "mutt";
        const QString entry =
            fx.desktopEntry(fx.env().dataHome(), QStringLiteral("mailer.desktop"),
                            "Type=Application\nName=Fixture Mail\nExec=" + exec +
                                " -s \"100%%\" %u\nTerminal=" + (inTerminal ? "true" : "false") +
                                "\nCategories=Network;\n");
        const QByteArray path = qgetenv("PATH");
        // PATH is narrowed just for the launch and put back before the first comparison, since a
        // failing QCOMPARE would leave the function with the short PATH still set.
        qputenv("PATH", (fx.env().path() + QStringLiteral("/bin")).toUtf8());
        const QString failed = LaunchDesktopEntry(entry);
        qputenv("PATH", path);
        QCOMPARE(failed, error);
        if (!started.isEmpty())
            QTRY_COMPARE(testsupport::Lines(out), started);
    }

    void removingLines()
    {
        DiscoveryFixture fx;
        fx.writeAppList(appListOf(kDefinitions));
        fx.program(QStringLiteral("a/pan"));
        fx.program(QStringLiteral("c/claws-mail"));
        TApplicationSearchForm form;
        QVERIFY(search(form, {fx.tree()}));
        TListView *view = part<TListView>(form, "FoundLV");
        QPushButton *remove = part<QPushButton>(form, "RemoveBtn");
        view->item(1)->setSelected(true);
        remove->click();
        QCOMPARE(lines(form).size(), 1);
        QVERIFY(lines(form).first().startsWith(QLatin1String("Pan Reader|")));
        // The last line goes without a selection, and Remove with it; the count stays.
        view->clearSelection();
        remove->click();
        QCOMPARE(view->count(), 0);
        QVERIFY(!remove->isEnabled());
        QCOMPARE(part<QLabel>(form, "Panel2")->text(), QStringLiteral("2 applications found"));
        // Only lines still in the list are stored, so an emptied list leaves both the detected
        // programs and the shortcuts empty.
        part<QPushButton>(form, "OkBtn")->click();
        QCOMPARE(detected(fx.store()), QStringList());
        QCOMPARE(fx.store().AppCount(), 0);
    }

    void stopThenNextStoresWhatWasFound()
    {
        DiscoveryFixture fx;
        fx.writeAppList(appListOf(kFixtureOnly));
        const QString a = fx.program(QStringLiteral("a/tolvane-fixture-pan"));
        TApplicationSearchForm form;
        // The second root is large enough to be still walking when Stop comes.
        form.SetSearchRoots({fx.tree(), QStringLiteral("/")});
        form.show();
        QSignalSpy ended(&form, &TApplicationSearchForm::SearchEnded);
        part<QPushButton>(form, "OkBtn")->click();
        // OkBtn stays disabled while the walk runs, so a half-filled list cannot be stored before
        // Stop.
        QVERIFY(!part<QPushButton>(form, "OkBtn")->isEnabled());
        // Stop must come after the find in the first root, or there would be nothing to store.
        QTRY_COMPARE(lines(form).size(), 1);
        part<QPushButton>(form, "StopBtn")->click();
        QVERIFY(ended.wait(5000));
        QCOMPARE(part<QLabel>(form, "Panel1")->text(), QStringLiteral("Search stopped"));
        QCOMPARE(part<QPushButton>(form, "StopBtn")->text(), QStringLiteral("New &Search"));
        part<QPushButton>(form, "OkBtn")->click();
        QCOMPARE(detected(fx.store()), QStringList({"Pan Reader|" + a + "|tolvane-fixture-pan|0"}));
    }

    void newSearchStartsAgain()
    {
        DiscoveryFixture fx;
        fx.writeAppList(appListOf(kDefinitions));
        fx.program(QStringLiteral("a/pan"));
        TApplicationSearchForm form;
        QVERIFY(search(form, {fx.tree()}));
        fx.program(QStringLiteral("b/claws-mail"));
        QSignalSpy ended(&form, &TApplicationSearchForm::SearchEnded);
        // After a finished search the Stop button starts a new one over the same roots. The list
        // is built afresh: the earlier pan counts once and, with claws-mail, makes two lines.
        part<QPushButton>(form, "StopBtn")->click();
        QVERIFY(ended.wait(20000));
        QCOMPARE(lines(form).size(), 2);
        QCOMPARE(part<QLabel>(form, "Panel1")->text(), QStringLiteral("Search is complete"));
    }

    void cancelAsksDuringASearch_data()
    {
        QTest::addColumn<TMsgAnswer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Yes ends it") << TMsgAnswer::Yes << true;
        QTest::newRow("No goes on") << TMsgAnswer::No << false;
        QTest::newRow("Cancel goes on") << TMsgAnswer::Cancel << false;
    }
    void cancelAsksDuringASearch()
    {
        QFETCH(TMsgAnswer, answer);
        QFETCH(bool, closed);
        DiscoveryFixture fx;
        fx.writeAppList(appListOf(kFixtureOnly));
        fx.program(QStringLiteral("a/tolvane-fixture-pan"));
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel, kCancelQuestion, answer);
        TApplicationSearchForm form;
        form.SetSearchRoots({fx.tree(), QStringLiteral("/")});
        form.show();
        part<QPushButton>(form, "OkBtn")->click();
        // Waits for a find, so that the walk is surely under way and there is a line that Yes must
        // throw away.
        QTRY_COMPARE(lines(form).size(), 1);
        part<QPushButton>(form, "CancelBtn")->click();
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(form.isVisible(), !closed);
        QCOMPARE(form.Searching(), !closed);
        if (closed) {
            QCOMPARE(form.result(), int(QDialog::Rejected));
            QVERIFY(!fx.store().SectionExists(QStringLiteral("Detected Applications")));
            QCOMPARE(fx.store().AppCount(), 0);
        } else {
            // No and Cancel leave the walk over / running; it is stopped and waited for before the
            // form is destroyed.
            part<QPushButton>(form, "StopBtn")->click();
            QTRY_VERIFY(!form.Searching());
        }
    }

    void readsAtMost31Definitions()
    {
        DiscoveryFixture fx;
        QList<QStringList> many;
        // Of the 35 definitions only the first 31 count: prog31 is found, while prog32, though on
        // disk as well, is not listed.
        for (int i = 1; i <= 35; ++i)
            many.append({QStringLiteral("App %1").arg(i), QStringLiteral("prog%1").arg(i)});
        fx.writeAppList(appListOf(many));
        fx.program(QStringLiteral("a/prog31"));
        fx.program(QStringLiteral("a/prog32"));
        TApplicationSearchForm form;
        QVERIFY(search(form, {fx.tree()}));
        QCOMPARE(lines(form).size(), 1);
        part<QPushButton>(form, "OkBtn")->click();
        QCOMPARE(fx.store().ReadInteger(QStringLiteral("Detected Applications"),
                                        QStringLiteral("DetectableApps"), -1),
                 31);
    }

    void detailsAndSorting()
    {
        DiscoveryFixture fx;
        fx.writeAppList(appListOf(kDefinitions));
        fx.program(QStringLiteral("a/pan"));
        fx.program(QStringLiteral("b/claws-mail"));
        TApplicationSearchForm form;
        QVERIFY(search(form, {fx.tree()}));
        TListView *view = part<TListView>(form, "FoundLV");
        QPushButton *details = part<QPushButton>(form, "DetailsBtn");
        details->click();
        QCOMPARE(view->viewStyle(), int(TListView::Details));
        QCOMPARE(details->text(), QStringLiteral("No &Details"));
        // The finds arrive as Pan Reader, then Claws, so the first click has to sort to put Claws
        // on top; a second click on the same column turns the order round.
        form.FoundLVColumnClick(0);
        QCOMPARE(view->item(0)->caption(), QStringLiteral("Claws"));
        form.FoundLVColumnClick(0);
        QCOMPARE(view->item(0)->caption(), QStringLiteral("Pan Reader"));
        testsupport::saveScreenshot(&form, QStringLiteral("discovery-search-details"));
        details->click();
        QCOMPARE(view->viewStyle(), int(TListView::SmallIcons));
        QCOMPARE(details->text(), QStringLiteral("&Details >>"));
    }

    void theDeliveredListFindsThisSystemsPrograms()
    {
        DiscoveryFixture fx;
        QFile delivered(qEnvironmentVariable("TOLVANE_SOURCE_DIR") +
                        QStringLiteral("/resources/AppList.ini"));
        QVERIFY(delivered.open(QIODevice::ReadOnly));
        // The list from the source tree's resources replaces the made-up one here, and the real
        // /usr/bin is walked. What is installed differs between machines, so just Git is checked,
        // and only where it exists.
        fx.writeAppList(delivered.readAll());
        TApplicationSearchForm form;
        QVERIFY(search(form, {QStringLiteral("/usr/bin/")}));
        part<QPushButton>(form, "DetailsBtn")->click();
        testsupport::saveScreenshot(&form, QStringLiteral("discovery-search-usr-bin"));
        if (QFileInfo(QStringLiteral("/usr/bin/git")).isExecutable())
            QVERIFY(lines(form).contains(QStringLiteral("Git|/usr/bin/|git")));
    }
};
TOLVANE_TEST(ApplicationSearchTest)
#include "ApplicationSearchTest.moc"
