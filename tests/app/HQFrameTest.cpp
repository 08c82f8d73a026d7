// Headquarters inside the real frame: the tool buttons and status line it lends while it is the
// active child, the view styles and placement that outlive a restart, and pictures of the whole
// main window on every tab.

#include "FakeSchedMgrLink.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/Logo.h"
#include "app/Main.h"
#include "hq/HQ.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace {

const QStringList kHQButtons = {"NewBtn2",       "OpenBtn",       "SpeedButton1", "SmartConnectBtn",
                                "SchedMgrBtn",   "AddrCenterBtn", "ConnMgrBtn",   "OptionsBtn",
                                "UpOneLevelBtn", "NewFolderBtn",  "DeleteBtn",    "SpeedButton6",
                                "LargeIconsBtn", "SmallIconsBtn", "ListBtn",      "DetailsBtn"};

// The View menu's caption of each view style, in style order.
const QStringList kStyleCaptions = {"Lar&ge Icons", "S&mall Icons", "&List", "&Details"};

// The tool buttons on a panel, left to right as its layout holds them.
QStringList buttonsOn(QWidget *panel)
{
    QStringList names;
    auto *layout = qobject_cast<QBoxLayout *>(panel->layout());
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget()))
            names.append(button->objectName());
    }
    return names;
}

QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *action : bar->actions())
        titles.append(action->text());
    return titles;
}

// The item of the frame's merged menu bar, as the user reaches it.
QAction *menuItem(QMenuBar *bar, const QString &menuTitle, const QString &itemText)
{
    for (QAction *top : bar->actions()) {
        if (top->text() != menuTitle || !top->menu())
            continue;
        for (QAction *item : top->menu()->actions()) {
            if (item->text() == itemText)
                return item;
        }
    }
    return nullptr;
}

void writeFile(const QString &path, qint64 size, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(size, 'x')) == size);
    // Written out first, so the close does not stamp the file again.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class HQFrameTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_store;
    FakeSchedMgrLink m_link;

    std::unique_ptr<TMainForm> shownForm()
    {
        auto form = std::make_unique<TMainForm>(m_link, QStringList{QStringLiteral("tolvane")});
        form->show();
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QTRY_VERIFY(form->StartupDone());
            QVERIFY(form->Headquarters());
        }();
        return form;
    }

    static THQForm *hqOf(const TMainForm &form)
    {
        return qobject_cast<THQForm *>(form.Headquarters()->widget());
    }

    static void showTab(THQForm *hq, int tab)
    {
        hq->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(tab);
        QCOMPARE(hq->CurrentTab(), tab);
    }

    // Closes the frame as the user does; closing ends the program, which a test outlives.
    static void closeForm(std::unique_ptr<TMainForm> &form)
    {
        QVERIFY(form->close());
        form.reset();
        TApplication::ResetTerminated();
    }

private slots:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_store = std::make_unique<TTVRegistry>();
        m_store->SetRoot(m_env->baseFolder());
        m_store->SetFirstUse(false);
        m_store->SetDesktopWindowPos(QStringLiteral("20;20;820;580;0"));
        for (const QString &folder : {m_store->Agents(), m_store->Missions(), m_store->Schedules()})
            QVERIFY(QDir().mkpath(folder));
        m_link = FakeSchedMgrLink();
        m_link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
        TApplication::ResetTerminated();
    }

    void cleanup()
    {
        TApplication::ResetTerminated();
        m_store.reset();
        m_env.reset();
    }

    void toolButtonsAndStatusLineFollowTheActiveChild()
    {
        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        auto *frameBar = form->findChild<QWidget *>(QStringLiteral("ToolBar"));
        auto *bottom = form->findChild<QWidget *>(QStringLiteral("BottomPanel"));
        auto *ownBar = hq->findChild<QWidget *>(QStringLiteral("Toolbar"));
        auto *status = form->findChild<QStatusBar *>(QStringLiteral("StatusBar"));
        QVERIFY(frameBar && bottom && ownBar && status);

        const auto expectLentToFrame = [&] {
            QCOMPARE(buttonsOn(frameBar), kHQButtons);
            QVERIFY(buttonsOn(ownBar).isEmpty());
            QCOMPARE(status->parentWidget(), bottom);
            QVERIFY(status->isVisible());
            QVERIFY(menuTitles(form->menuBar()).contains(QStringLiteral("&View")));
        };
        expectLentToFrame();

        QMdiSubWindow *editor = form->MdiArea()->addSubWindow(new QWidget);
        editor->setWindowTitle(QStringLiteral("Schedule Editor - Untitled"));
        editor->show();
        form->MdiArea()->setActiveSubWindow(editor);
        QCOMPARE(form->MdiArea()->activeSubWindow(), editor);
        QVERIFY(buttonsOn(frameBar).isEmpty());
        QVERIFY(frameBar->findChildren<QToolButton *>().isEmpty());
        QCOMPARE(buttonsOn(ownBar), kHQButtons);
        QVERIFY(!status->isVisible());
        QVERIFY(status->parentWidget() != bottom);
        QCOMPARE(menuTitles(form->menuBar()), QStringList{"&Window"});

        form->MdiArea()->setActiveSubWindow(form->Headquarters());
        expectLentToFrame();
        // A lent button still does its work from the frame's bar.
        showTab(hq, THQForm::MissionTab);
        frameBar->findChild<QToolButton *>(QStringLiteral("DetailsBtn"))->click();
        QCOMPARE(hq->ViewStyle(THQForm::MissionTab), int(THQForm::Details));
    }

    void viewStylesAndPlacementReturnAfterARestart_data()
    {
        QTest::addColumn<QList<int>>("styles"); // by tab
        QTest::addColumn<QRect>("placement");
        QTest::addColumn<bool>("maximized");
        // Each tab leaves the first style; the two rows pair the tabs differently, so a style
        // stored under the wrong tab shows in one of them.
        QTest::newRow("placed") << QList<int>{1, 2, 3, 1, 2} << QRect(24, 16, 560, 380) << false;
        QTest::newRow("maximized") << QList<int>{2, 3, 1, 3, 1} << QRect(40, 30, 520, 340) << true;
    }

    void viewStylesAndPlacementReturnAfterARestart()
    {
        QFETCH(QList<int>, styles);
        QFETCH(QRect, placement);
        QFETCH(bool, maximized);
        testsupport::ScriptedPrompts prompts;

        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            showTab(hq, tab);
            QAction *item = menuItem(form->menuBar(), QStringLiteral("&View"),
                                     kStyleCaptions.at(styles.at(tab)));
            QVERIFY(item);
            item->trigger();
            QCOMPARE(hq->ViewStyle(tab), styles.at(tab));
        }
        form->Headquarters()->setGeometry(placement);
        if (maximized)
            form->Headquarters()->showMaximized();
        closeForm(form);
        QCOMPARE(m_store->AgentViewStyle(), styles.at(THQForm::AgentTab));
        QCOMPARE(m_store->AppViewStyle(), styles.at(THQForm::AppTab));

        form = shownForm();
        hq = hqOf(*form);
        QCOMPARE(form->Headquarters()->isMaximized(), maximized);
        // A maximised window comes back to its own place when it is restored.
        if (maximized)
            form->Headquarters()->showNormal();
        QCOMPARE(form->Headquarters()->geometry(), placement);
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            showTab(hq, tab);
            QCOMPARE(hq->View(tab)->viewStyle(), styles.at(tab));
            // The View menu and the style buttons show the tab's style.
            QAction *item = menuItem(form->menuBar(), QStringLiteral("&View"),
                                     kStyleCaptions.at(styles.at(tab)));
            QVERIFY(item && item->isChecked());
            const QString button =
                kHQButtons.at(kHQButtons.indexOf("LargeIconsBtn") + styles.at(tab));
            QVERIFY(form->findChild<QToolButton *>(button)->isChecked());
        }
        QVERIFY(prompts.AllAnswered());
    }

    void theWholeWindowOnEveryTab()
    {
        const QDateTime when(QDate(2024, 12, 28), QTime(22, 58, 58));
        QVERIFY(QDir().mkdir(m_store->Agents() + QStringLiteral("/News")));
        QVERIFY(QDir().mkdir(m_store->Agents() + QStringLiteral("/Shopping")));
        for (const char *name : {"Headlines.agp", "Weather.agp", "Stock Quotes.agp",
                                 "Web Watch.agp", "Mail Fetch.agp", "Setup.agd"})
            writeFile(m_store->Agents() + QLatin1Char('/') + QString::fromLatin1(name), 2300, when);
        for (const char *name :
             {"Morning news.agm", "Rain alert.agm", "Portfolio.agm", "Site changes.agm"})
            writeFile(m_store->Missions() + QLatin1Char('/') + QString::fromLatin1(name), 640,
                      when);
        for (const char *name : {"Daily.ags", "&Weekend.ags", "Hourly check.ags"})
            writeFile(m_store->Schedules() + QLatin1Char('/') + QString::fromLatin1(name), 410,
                      when);
        const std::pair<const char *, const char *> apps[] = {{"Web Browser", "bin/browser"},
                                                              {"Mail Reader", "bin/mailer"}};
        for (const auto &[caption, file] : apps) {
            const QFileInfo program(m_env->writeScript(QString::fromLatin1(file), ""));
            m_store->AddApp(
                {QString::fromLatin1(caption), program.absolutePath() + u'/', program.fileName()});
        }
        // One phonebook entry, as the Schedule Manager reports it.
        const QHash<QString, QVariant> entry = {
            {"EntryCount", 1},   {"Entries", "Office"},           {"EntryName", "Office"},
            {"AreaCode", "030"}, {"LocalPhoneNumber", "5550123"}, {"DeviceName", "Standard Modem"}};
        m_link.Answers.insert(entry);
        m_store->SetHQWindowPos(QStringLiteral("8;8;760;430;0"));
        // The program's mark, as the start-up sets it, on the child window's title.
        const QIcon previousIcon = QApplication::windowIcon();
        QApplication::setWindowIcon(LogoIcon());
        const auto restoreIcon = qScopeGuard([&] { QApplication::setWindowIcon(previousIcon); });

        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        const char *const names[] = {"agents", "missions", "schedules", "dialup", "applications"};
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            showTab(hq, tab);
            for (int style : {int(THQForm::LargeIcons), int(THQForm::Details)}) {
                hq->SetViewStyle(style);
                QCOMPARE(hq->ViewStyle(tab), style);
                if (style == THQForm::Details && tab <= THQForm::SchedTab) {
                    // The date and time of every item fit the Modified column.
                    TListView *view = hq->View(tab);
                    QVERIFY(view->count() > 0);
                    QVERIFY2(view->columnWidth(2) >= view->currentView()->sizeHintForColumn(2),
                             qPrintable(view->item(0)->subItem(1)));
                }
                QCoreApplication::processEvents();
                testsupport::saveScreenshot(form.get(), QStringLiteral("frame-hq-%1-%2")
                                                            .arg(QString::fromLatin1(names[tab]),
                                                                 style == THQForm::LargeIcons
                                                                     ? QStringLiteral("large")
                                                                     : QStringLiteral("details")));
            }
        }
    }

    // The Options dialog, reached the ways a user and the command layer reach it, opens on the
    // page asked for.
    void optionsOpenOnTheirPage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("page");
        QTest::newRow("View menu") << "menu" << 0;
        QTest::newRow("tool button") << "button" << 0;
        QTest::newRow("command layer, page 3") << "command" << 2;
        QTest::newRow("command layer, page 5") << "command 5" << 4;
        QTest::newRow("asked again while open: the same dialog, page 4") << "again" << 3;
    }
    void optionsOpenOnTheirPage()
    {
        QFETCH(QString, way);
        QFETCH(int, page);
        auto form = shownForm();
        QString title;
        int shownPage = -1;
        testsupport::whenModal([&](QWidget *dialog) {
            title = dialog->windowTitle();
            if (way == "again") {
                form->ShowOptions(4);
                QCOMPARE(QApplication::activeModalWidget(), dialog);
            }
            shownPage =
                dialog->findChild<QTabWidget *>(QStringLiteral("PageControl"))->currentIndex();
            dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        if (way == "menu") {
            QAction *item =
                menuItem(form->menuBar(), QStringLiteral("&View"), QStringLiteral("&Options..."));
            QVERIFY(item);
            item->trigger();
        } else if (way == "button") {
            QToolButton *button = form->findChild<QToolButton *>(QStringLiteral("OptionsBtn"));
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            form->ShowOptions(way.endsWith('5') ? 5 : 3);
        }
        QCOMPARE(title, QStringLiteral("Options"));
        QCOMPARE(shownPage, page);
        closeForm(form);
    }
};

TOLVANE_TEST(HQFrameTest)
#include "HQFrameTest.moc"
