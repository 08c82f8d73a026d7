// The help in the user's language: the frame's help, opened by Help Topics and by F1 on a control,
// shows the page of the program's language at the control's topic, and the English page for a
// language the help has no page in.

#include "FrameWorld.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "hq/HQForm.h"
#include "ui/HelpContext.h"
#include "ui/HelpForm.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>

#include <memory>

namespace {

// The help window's page, as a path under the help folder ("index.de.html"), and its topic.
struct Shown
{
    QString page;
    QString topic;
};

Shown shownHelp()
{
    const QUrl source = THelpForm::Current()->Browser()->source();
    const QString folder = QStringLiteral("/share/tolvane/help/");
    const QString path = source.toLocalFile();
    return {path.mid(path.lastIndexOf(folder) + folder.size()), source.fragment()};
}

QAction *frameAction(const TMainForm &form, const QString &name)
{
    for (QAction *top : form.menuBar()->actions()) {
        if (!top->menu())
            continue;
        for (QAction *item : top->menu()->actions()) {
            if (item->objectName() == name)
                return item;
        }
    }
    return nullptr;
}

} // namespace

class LanguageHelpTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<FrameWorld> m_world;

private slots:
    void init()
    {
        m_world = std::make_unique<FrameWorld>();
        m_world->store.SetDesktopWindowPos(QStringLiteral("20;20;820;580;0"));
        QVERIFY(m_world->makeFolders());
        m_world->link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
        TApplication::ResetTerminated();
    }

    void cleanup()
    {
        if (THelpForm::Current())
            delete THelpForm::Current();
        QLocale::setDefault(QLocale::system());
        TApplication::ResetTerminated();
        m_world.reset();
    }

    // A German program reads the German page, one in a language the help has no page in the
    // English one (which page a language picks is HelpPageTest's).
    void opensThePageOfTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("germanTexts");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("picture");
        QTest::newRow("German") << "de_DE" << true << "index.de.html"
                                << "Tolvane-Hilfe"
                                << "images/de/headquarters.png";
        QTest::newRow("French, no page") << "fr_FR" << false << "index.html"
                                         << "Tolvane Help"
                                         << "images/headquarters.png";
    }
    void opensThePageOfTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(bool, germanTexts);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        QFETCH(QString, picture);
        QTranslator german;
        if (germanTexts) {
            QVERIFY(german.load(qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                                QStringLiteral("/share/tolvane/translations/tolvane_de.qm")));
            QCoreApplication::installTranslator(&german);
        }
        const auto untranslate =
            qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
        QLocale::setDefault(QLocale(locale));

        TMainForm form(m_world->link, QStringList{QStringLiteral("tolvane")});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.StartupDone());
        QVERIFY(form.Headquarters());
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // Help, Help Topics: the top of the page.
        QAction *topics = frameAction(form, QStringLiteral("HelpTopics1"));
        QVERIFY(topics);
        QCOMPARE(topics->text(),
                 germanTexts ? QStringLiteral("&Hilfethemen") : QStringLiteral("&Help Topics"));
        topics->trigger();
        QTRY_VERIFY(THelpForm::Current() && THelpForm::Current()->isVisible());
        QCOMPARE(shownHelp().page, page);
        QCOMPARE(shownHelp().topic, QString());
        QTextBrowser *browser = THelpForm::Current()->Browser();
        QVERIFY(browser->toPlainText().startsWith(heading));
        // Its pictures are those of its language.
        QVERIFY(browser->document()->toHtml().contains(picture));
        QVERIFY(
            browser->document()->resource(QTextDocument::ImageResource, QUrl(picture)).isValid());

        // F1 on the Missions tab's list: its topic, in the same page.
        auto *hq = qobject_cast<THQForm *>(form.Headquarters()->widget());
        hq->findChild<QTabWidget *>(QStringLiteral("PageControl"))
            ->setCurrentIndex(int(THQForm::MissionTab));
        QWidget *list = hq->CurrentView()->currentView();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F1);
        QTRY_COMPARE(shownHelp().topic, QStringLiteral("90"));
        QCOMPARE(shownHelp().page, page);
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);

        // A screen reader hears the topic from the same page as the reader of the help.
        QCOMPARE(HelpSummary(90).isEmpty(), false);
        QCOMPARE(HelpSummary(90).startsWith(QStringLiteral("Eine Mission")), germanTexts);

        QVERIFY(form.close());
    }
};

TOLVANE_TEST(LanguageHelpTest)
#include "LanguageHelpTest.moc"
