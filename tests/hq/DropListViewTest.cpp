// Files and folders dropped from a file manager onto the drop list view.

#include "HQFixture.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "hq/DropListView.h"

#include <QAbstractItemView>
#include <QDir>
#include <QUrl>

using hqtest::DropResult;
using hqtest::dropUrls;

// Every test shows its own view and waits until the window is exposed, because the drop is
// delivered to a real window. dropUrls reports whether the drag's entry and the drop itself were
// accepted; what the view announces is counted separately through OnFileDrop.
class DropListViewTest final : public QObject
{
    Q_OBJECT
private slots:
    void filesAndFoldersArriveOnceInDropOrder()
    {
        testsupport::TestEnv env;
        const QString mail = env.writeFile(QStringLiteral("drop/Mail Checker.agp"), "x");
        const QString news = env.writeFile(QStringLiteral("drop/news.agm"), "x");
        const QString daily = env.writeFile(QStringLiteral("drop/&Daily.ags"), "x");
        const QString folder = env.path() + QStringLiteral("/drop/Sub folder");
        QVERIFY(QDir().mkpath(folder));

        TDropListView view;
        // One item is there beforehand, so the count of 1 at the end shows that the drop neither
        // added a row nor cleared the list.
        view.addItem(QStringLiteral("already here"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy dropped(&view, &TDropListView::OnFileDrop);

        // A folder given with a trailing slash, and web addresses that no file manager drops
        // as files, mixed in.
        const DropResult result = dropUrls(
            view, {QUrl::fromLocalFile(news), QUrl(QStringLiteral("https://example.org/a.agp")),
                   QUrl::fromLocalFile(folder + QLatin1Char('/')), QUrl::fromLocalFile(mail),
                   QUrl(QStringLiteral("ftp://example.org/b.ags")), QUrl::fromLocalFile(daily)});
        QVERIFY(result.enterAccepted);
        QVERIFY(result.dropAccepted);
        QCOMPARE(dropped.count(), 1);
        // Six addresses go in and four paths come out in one signal, in the order dropped: the
        // https and ftp ones are skipped and the folder loses its trailing slash.
        QCOMPARE(dropped.at(0).at(0).toStringList(), (QStringList{news, folder, mail, daily}));
        QCOMPARE(view.count(), 1); // what a drop means is the owner's business
    }

    void dropsWithoutLocalFilesAreRefused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("listening");
        QTest::newRow("web addresses only")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.org/x.agp")),
                           QUrl(QStringLiteral("smb://server/share/y.agm"))}
            << true;
        QTest::newRow("no addresses") << QList<QUrl>{} << true;
        // The address would be acceptable here; the refusal comes from OnFileDrop having no
        // receiver.
        QTest::newRow("nobody listening")
            << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/some.agp"))} << false;
    }
    void dropsWithoutLocalFilesAreRefused()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, listening);
        testsupport::TestEnv env;
        TDropListView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int drops = 0;
        // This connection is what makes the view count as listened to, so it has to exist before
        // the drop.
        if (listening)
            connect(&view, &TDropListView::OnFileDrop, &view, [&drops] { ++drops; });
        const DropResult result = dropUrls(view, urls);
        QVERIFY(!result.enterAccepted);
        QVERIFY(!result.dropAccepted);
        QCOMPARE(drops, 0);
    }

    void everyStyleTakesDrops()
    {
        testsupport::TestEnv env;
        const QString file = env.writeFile(QStringLiteral("one.agm"), "x");
        TDropListView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy dropped(&view, &TDropListView::OnFileDrop);
        for (int style = TListView::LargeIcons; style <= TListView::Details; ++style) {
            view.setViewStyle(style);
            dropUrls(view, {QUrl::fromLocalFile(file)});
            // The spy adds up over the loop, so this relies on the styles being numbered from 0
            // without gaps: after style 0 one drop is counted, after style 1 two.
            QCOMPARE(dropped.count(), style + 1);
        }
    }
};

TOLVANE_TEST(DropListViewTest)
#include "DropListViewTest.moc"
