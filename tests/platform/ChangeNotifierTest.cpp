#include "TestEnv.h"
#include "TestMain.h"
#include "platform/ChangeNotifiers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// The worker sets up its watches on its own thread; a change made before that is not seen.
bool WaitUntilWatching(const TCustomChangeNotifier &notifier)
{
    // Polls while processing events, so hand-overs are also received during this wait. It gives
    // false after five seconds, which is why callers put it inside QVERIFY.
    return QTest::qWaitFor([&notifier] { return notifier.Watching(); }, 5000);
}

// After a report, the quiet time plus a margin with no further report.
constexpr int kMargin = 200;

// The signal carries the notifier as argument 0 and the item as argument 1. The report must
// already exist, since at() does not accept an index past the end.
TChangeNotifierItem *ReportedItem(const QSignalSpy &spy, int report)
{
    return spy.at(report).at(1).value<TChangeNotifierItem *>();
}

// Creates the file, or empties it if it exists; the destructor closes it on return. A failing
// QVERIFY leaves only this helper, not the test that called it.
void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// "mkdir a/b", "file a/b.agp", "move a b": relative to the watched folder; ".." leaves it.
void Apply(const QString &folder, const QString &step)
{
    // Splitting at each space means that the paths in a step cannot contain spaces.
    const QStringList words = step.split(QLatin1Char(' '));
    // Relative names are resolved against the watched folder, so "move sub ../gone" puts the
    // folder beside it. QDir::mkdir makes a single level, so the parent must exist from the setup
    // or an earlier step.
    QDir dir(folder);
    if (words[0] == QLatin1String("mkdir"))
        QVERIFY(dir.mkdir(words[1]));
    else if (words[0] == QLatin1String("file"))
        Touch(dir.filePath(words[1]));
    else if (words[0] == QLatin1String("move"))
        QVERIFY(dir.rename(words[1], words[2]));
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

} // namespace

class ChangeNotifierTest : public QObject
{
    Q_OBJECT
private slots:
    void setDirectory_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::newRow("final slash dropped") << "/home/u/Agents/"
                                             << "/home/u/Agents";
        QTest::newRow("no final slash") << "/home/u/Agents"
                                        << "/home/u/Agents";
        // Just the last character goes: "/home/u//" is stored as "/home/u/", not as "/home/u".
        QTest::newRow("only one slash dropped") << "/home/u//"
                                                << "/home/u/";
        // Dropping the slash here would leave an empty path, and "C:/" would become "C:", which on
        // Windows means the drive's current folder rather than its root.
        QTest::newRow("root kept") << "/"
                                   << "/";
        QTest::newRow("drive root kept") << "C:/"
                                         << "C:/";
        QTest::newRow("drive folder") << "C:/Agents/"
                                      << "C:/Agents";
        QTest::newRow("empty") << ""
                               << "";
    }
    void setDirectory()
    {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        // The notifier is not started, so these paths need not exist and drive paths can be
        // checked on any platform.
        TChangeNotifier notifier;
        TChangeNotifierItem *item = notifier.Items()->Add();
        item->SetDirectory(path);
        QCOMPARE(item->Directory(), stored);
    }

    void itemsAreNumberedOwnedAndCleared()
    {
        TChangeNotifier notifier;
        TChangeNotifierItems *items = notifier.Items();
        TChangeNotifierItem *first = items->Add();
        TChangeNotifierItem *second = items->Add();
        QCOMPARE(first->Index(), 0);
        QCOMPARE(second->Index(), 1);
        QCOMPARE(second->Owner(), &notifier);
        QVERIFY(!second->WatchSubtree());
        QVERIFY(!second->WatchLastWrite());
        QVERIFY(!second->Timer()->isActive());
        QCOMPARE((*items)[1], second);
        // Item gives null for an index outside the list: with two items, both -1 and 2 are out of
        // range.
        QCOMPARE(items->Item(-1), nullptr);
        QCOMPARE(items->Item(2), nullptr);
        QCOMPARE(notifier.NotifyDelay(), 1000u);
        QCOMPARE(notifier.PauseDelay(), 5000u);
        // Stop clears the items even when the notifier was never started.
        notifier.Stop();
        QCOMPARE(items->Count(), 0);
    }

    // Ten files, 50 ms apart: one report, a quiet time after the last of them.
    void burstGivesOneReport()
    {
        testsupport::TestEnv env;
        const QString folder = env.path() + QStringLiteral("/Missions");
        QVERIFY(QDir().mkpath(folder));
        TChangeNotifier notifier;
        // The burst lasts about 9 x 50 = 450 ms, longer than this delay. A quiet time that was not
        // restarted by each change would end in mid-burst, at about 300 ms.
        notifier.SetNotifyDelay(300);
        TChangeNotifierItem *item = notifier.Items()->Add();
        item->SetDirectory(folder);
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        QElapsedTimer sinceLast;
        // Stays at -1 if the handler does not run, which fails the lower bound below.
        qint64 reportedAfter = -1;
        connect(&notifier, &TCustomChangeNotifier::OnChangeNotify, this,
                [&] { reportedAfter = sinceLast.elapsed(); });
        notifier.Start();
        QVERIFY(WaitUntilWatching(notifier));

        for (int i = 0; i < 10; ++i) {
            // The wait comes before each file but the first, so nothing delays the spy after the
            // last one. qWait processes events, which lets changes be handed over during the
            // burst.
            if (i > 0)
                QTest::qWait(50);
            Touch(folder + QStringLiteral("/m%1.agm").arg(i));
            // Restarted for each file, so the handler measures from the last change and not from
            // the start of the burst.
            sinceLast.start();
        }
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<TCustomChangeNotifier *>(), &notifier);
        QCOMPARE(ReportedItem(spy, 0), item);
        // The timer may fire a little early; the bound above is generous.
        QVERIFY2(reportedAfter >= 270 && reportedAfter < 4000,
                 qPrintable(QString::number(reportedAfter)));
        // Silence for 300 + 200 = 500 ms shows that no second quiet time was left running.
        QVERIFY(!spy.wait(300 + kMargin));
        QCOMPARE(spy.count(), 1);
    }

    // Each step must give a report for the item, each quiet step none.
    void subtreeWatching_data()
    {
        QTest::addColumn<bool>("subtree");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("quiet");
        QTest::newRow("subtree: folder in a subfolder")
            << true << QStringList{"sub"} << QStringList{"mkdir sub/new"} << QStringList{};
        QTest::newRow("subtree: file in a subfolder")
            << true << QStringList{"sub"} << QStringList{"file sub/a.agp"} << QStringList{};
        // Each folder is made inside the one from the step before. The second and third reports
        // can come only if new folders are added to the watch while it runs.
        QTest::newRow("subtree: subfolders made later")
            << true << QStringList{}
            << QStringList{"mkdir later", "mkdir later/deeper", "mkdir later/deeper/deepest"}
            << QStringList{};
        // The watch must follow the folder to its new name, and so must the watch on "inner" below
        // it, which was not itself renamed.
        QTest::newRow("subtree: renamed subfolder")
            << true << QStringList{"sub/inner"}
            << QStringList{"move sub renamed", "mkdir renamed/new", "mkdir renamed/inner/new"}
            << QStringList{};
        // The tree arrives with "leaf" already in it. Watching just the moved folder would miss
        // the change in tree/leaf, so the whole tree has to be added.
        QTest::newRow("subtree: tree moved in")
            << true << QStringList{"../outside/tree/leaf"}
            << QStringList{"move ../outside/tree tree", "mkdir tree/leaf/new"} << QStringList{};
        // The move itself changes the watched folder and is reported. After it, the folders that
        // left must no longer count, although they still exist under "../gone".
        QTest::newRow("subtree: tree moved out")
            << true << QStringList{"sub/inner"} << QStringList{"move sub ../gone"}
            << QStringList{"mkdir ../gone/new", "mkdir ../gone/inner/new"};
        // Making "top" changes the watched folder itself and is reported; making "top/new" changes
        // only "top" and is not.
        QTest::newRow("flat: folder in a subfolder")
            << false << QStringList{"sub"} << QStringList{"mkdir top"}
            << QStringList{"mkdir sub/new", "file sub/a.agm", "mkdir top/new"};
    }
    void subtreeWatching()
    {
        QFETCH(bool, subtree);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, quiet);
        testsupport::TestEnv env;
        const QString folder = env.path() + QStringLiteral("/Items");
        QVERIFY(QDir().mkpath(folder));
        // mkpath also makes the missing parents, so one entry such as "sub/inner" gives both
        // levels. This happens before the start, so the folders are part of the tree the worker
        // first finds.
        for (const QString &path : setup)
            QVERIFY(QDir(folder).mkpath(path));

        TChangeNotifier notifier;
        notifier.SetNotifyDelay(200);
        TChangeNotifierItem *item = notifier.Items()->Add();
        item->SetDirectory(folder);
        item->SetWatchSubtree(subtree);
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        notifier.Start();
        QVERIFY(WaitUntilWatching(notifier));

        for (const QString &step : steps) {
            Apply(folder, step);
            // A failed check inside Apply returns from Apply alone. Without this test the loop
            // would go on and wait for a report of a step that did not happen.
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(spy.wait(5000), qPrintable(step));
            QCOMPARE(ReportedItem(spy, 0), item);
            // A step's late events (a moved tree's watches being added) may give one more.
            spy.wait(200 + kMargin);
            // Empties the spy so that index 0 is the next step's report.
            spy.clear();
        }
        for (const QString &step : quiet) {
            Apply(folder, step);
            if (QTest::currentTestFailed())
                return;
            // A wrongly reported change would show up after the 200 ms quiet time, so 400 ms
            // without a report is enough to decide.
            QVERIFY2(!spy.wait(200 + kMargin), qPrintable(step));
        }
    }

    // A pause drops the changes made during it, cancels a quiet time already running, gives no
    // report at its end, and the next change after it is reported again.
    void pauseSwallowsChanges_data()
    {
        QTest::addColumn<bool>("changeBeforePause");
        QTest::newRow("change during the pause") << false;
        QTest::newRow("quiet time running when the pause begins") << true;
    }
    void pauseSwallowsChanges()
    {
        QFETCH(bool, changeBeforePause);
        testsupport::TestEnv env;
        const QString folder = env.path() + QStringLiteral("/Schedules");
        QVERIFY(QDir().mkpath(folder));
        // The source lies outside the watched folder, so the copy into that folder is the only
        // change made during the pause.
        const QString source = env.writeFile(QStringLiteral("elsewhere/a.ags"), "[Schedule]\n");
        TChangeNotifier notifier;
        // The pause outlasts the copy's events even on a loaded machine.
        notifier.SetNotifyDelay(300);
        notifier.SetPauseDelay(1500);
        TChangeNotifierItem *item = notifier.Items()->Add();
        item->SetDirectory(folder);
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        notifier.Start();
        QVERIFY(WaitUntilWatching(notifier));

        if (changeBeforePause) {
            Touch(folder + QStringLiteral("/before.ags"));
            // An active timer proves that the change was handed over and its quiet time is
            // running. Pausing earlier would test a change arriving during the pause instead.
            QTRY_VERIFY_WITH_TIMEOUT(item->Timer()->isActive(), 5000);
        }
        item->Pause();
        QVERIFY(item->Paused());
        QVERIFY(QFile::copy(source, folder + QStringLiteral("/a.ags")));
        // Covers the 1500 ms pause, a full 300 ms quiet time that might wrongly start at its end,
        // and the margin: 2000 ms in all. The pause must also end by itself in this time, as the
        // next check shows.
        QVERIFY(!spy.wait(1500 + 300 + kMargin));
        QVERIFY(!item->Paused());

        Touch(folder + QStringLiteral("/after.ags"));
        QElapsedTimer sinceChange;
        sinceChange.start();
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        // The report must follow a new quiet time of 300 ms begun by this change. The clock starts
        // just after the file is made, so slightly less than 300 is accepted.
        QVERIFY(sinceChange.elapsed() >= 250);
    }

    void lastWriteChanges_data()
    {
        QTest::addColumn<bool>("watchLastWrite");
        QTest::addColumn<QString>("rewrite");
        QTest::addColumn<bool>("reported");
        // Without WatchLastWrite only changes of names count, so rewriting a file that stays in
        // place gives no report, whatever happens to its size or time.
        QTest::newRow("names only: same size") << false << "same" << false;
        QTest::newRow("names only: longer") << false << "longer" << false;
        QTest::newRow("names only: emptied") << false << "empty" << false;
        QTest::newRow("names only: time set") << false << "time" << false;
        QTest::newRow("last write: longer") << true << "longer" << true;
        QTest::newRow("last write: time set") << true << "time" << true;
    }
    void lastWriteChanges()
    {
        QFETCH(bool, watchLastWrite);
        QFETCH(QString, rewrite);
        QFETCH(bool, reported);
        testsupport::TestEnv env;
        const QString file = env.writeFile(QStringLiteral("Missions/a.agm"), "0123456789");
        const QString folder = QFileInfo(file).path();
        TChangeNotifier notifier;
        notifier.SetNotifyDelay(200);
        TChangeNotifierItem *item = notifier.Items()->Add();
        item->SetDirectory(folder);
        item->SetWatchLastWrite(watchLastWrite);
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        notifier.Start();
        QVERIFY(WaitUntilWatching(notifier));

        if (rewrite == QLatin1String("time")) {
            QFile f(file);
            // ReadWrite keeps the contents, where WriteOnly would empty the file. The modification
            // time is then the only thing set, three days back so that it clearly differs.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                  QFileDevice::FileModificationTime));
        } else {
            // "same" replaces ten bytes with ten others, "longer" writes 20000, and the remaining
            // case, "empty", writes none.
            const QByteArray contents = rewrite == QLatin1String("same") ? "abcdefghij"
                                        : rewrite == QLatin1String("longer")
                                            ? QByteArray(20000, 'x')
                                            : QByteArray();
            env.writeFile(QStringLiteral("Missions/a.agm"), contents);
        }
        if (reported)
            QVERIFY(spy.wait(5000));
        else
            QVERIFY(!spy.wait(200 + kMargin));
    }

    // Stopping or destroying the notifier while its worker is blocked handing a change over
    // returns, and that change is never reported. Only the hand-over is taken in meanwhile:
    // other work waiting in the queue (a timer of the window being destroyed) runs later.
    void stopWhileHandOverPending_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("stop") << false;
        QTest::newRow("destroy") << true;
    }
    void stopWhileHandOverPending()
    {
        QFETCH(bool, destroy);
        testsupport::TestEnv env;
        const QString folder = env.path() + QStringLiteral("/Agents");
        QVERIFY(QDir().mkpath(folder));
        auto notifier = std::make_unique<TChangeNotifier>();
        notifier->SetNotifyDelay(200);
        notifier->Items()->Add()->SetDirectory(folder);
        QSignalSpy spy(notifier.get(), &TCustomChangeNotifier::OnChangeNotify);
        int reports = 0;
        connect(notifier.get(), &TCustomChangeNotifier::OnChangeNotify, this, [&] { ++reports; });
        notifier->Start();
        QVERIFY(WaitUntilWatching(*notifier));
        reports = 0;

        // Without processing events here, the worker stays blocked in its hand-over.
        Touch(folder + QStringLiteral("/new.agp"));
        QDeadlineTimer deadline(10000);
        while (!notifier->HandOverPending() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        QVERIFY(notifier->HandOverPending());
        QObject other;
        bool otherRan = false;
        QTimer::singleShot(0, &other, [&otherRan] { otherRan = true; });

        if (destroy) {
            notifier.reset();
        } else {
            notifier->Stop();
            QVERIFY(!notifier->Running());
            QVERIFY(!notifier->HandOverPending());
            QCOMPARE(notifier->Items()->Count(), 0);
        }
        QVERIFY(!otherRan);
        QVERIFY(!spy.wait(200 + kMargin));
        QCOMPARE(reports, 0);
    }

    // Start and stop over and over while another thread keeps changing the folder, so that
    // stops meet hand-overs at every stage.
    void stopRacesChanges()
    {
        testsupport::TestEnv env;
        const QString folder = env.path() + QStringLiteral("/Agents");
        QVERIFY(QDir().mkpath(folder));
        std::atomic<bool> writing{true};
        // No check that could return early stands between here and join(), because destroying a
        // std::thread that is still joinable ends the program.
        std::thread writer([&] {
            for (int i = 0; writing.load(); ++i) {
                // Going round 50 names makes a file on one pass and removes it on the next.
                // Changes keep coming while the folder stays small.
                QFile f(folder + QStringLiteral("/f%1.agp").arg(i % 50));
                if (f.exists())
                    f.remove();
                else if (f.open(QIODevice::WriteOnly))
                    f.close();
            }
        });
        int reports = 0;
        for (int round = 0; round < 60; ++round) {
            TChangeNotifier notifier;
            // A minute is far longer than a round lasts, so no quiet time can end properly and
            // even one report is an error.
            notifier.SetNotifyDelay(60000);
            notifier.Items()->Add()->SetDirectory(folder);
            connect(&notifier, &TCustomChangeNotifier::OnChangeNotify, this, [&] { ++reports; });
            // There is no wait for the watch here, so a stop may also meet a worker that is still
            // setting up.
            notifier.Start();
            // At once; once the worker is blocked handing over; or amid hand-overs.
            QDeadlineTimer deadline(round % 3 == 0 ? 0 : 20);
            // With round % 3 == 0 the deadline has already passed and the loop is skipped. With 1
            // it spins without processing events until a hand-over is pending, and with 2 it
            // accepts hand-overs; both give up after 20 ms.
            while (!deadline.hasExpired()) {
                if (round % 3 == 2)
                    QCoreApplication::processEvents();
                else if (notifier.HandOverPending())
                    break;
                else
                    QThread::yieldCurrentThread();
            }
            notifier.Stop();
        }
        writing.store(false);
        writer.join();
        QCOMPARE(reports, 0);
    }

    // Stopping clears the items; the next start watches the items added since.
    void restartWatchesNewItems()
    {
        testsupport::TestEnv env;
        const QString first = env.path() + QStringLiteral("/First");
        const QString second = env.path() + QStringLiteral("/Second");
        QVERIFY(QDir().mkpath(first));
        QVERIFY(QDir().mkpath(second));
        TChangeNotifier notifier;
        notifier.SetNotifyDelay(200);
        notifier.Items()->Add()->SetDirectory(first);
        notifier.Start();
        notifier.Start(); // already running: nothing happens
        QVERIFY(notifier.Running());
        // The second Start must not have left another worker behind: one Stop ends both running
        // and watching.
        notifier.Stop();
        QVERIFY(!notifier.Running());
        QVERIFY(!notifier.Watching());
        QCOMPARE(notifier.Items()->Count(), 0);

        TChangeNotifierItem *item = notifier.Items()->Add();
        item->SetDirectory(second);
        // Numbering begins again at 0 after the items were cleared.
        QCOMPARE(item->Index(), 0);
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        notifier.Start();
        QVERIFY(WaitUntilWatching(notifier));
        // The first folder still exists but its item is gone, so a report here would mean that its
        // watch outlived the stop.
        Touch(first + QStringLiteral("/old.agm"));
        QVERIFY(!spy.wait(200 + kMargin));
        Touch(second + QStringLiteral("/new.agm"));
        QVERIFY(spy.wait(5000));
        QCOMPARE(ReportedItem(spy, 0), item);
    }

    // A folder that cannot be watched only loses its own reports.
    void unwatchableFolderLeavesOthersWatched_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a file") << "file.txt";
        QTest::newRow("empty path") << "";
    }
    void unwatchableFolderLeavesOthersWatched()
    {
        QFETCH(QString, bad);
        testsupport::TestEnv env;
        env.writeFile(QStringLiteral("file.txt"), "not a folder");
        const QString folder = env.path() + QStringLiteral("/Schedules");
        QVERIFY(QDir().mkpath(folder));
        TChangeNotifier notifier;
        notifier.SetNotifyDelay(200);
        // The bad item is added first, so the good one has index 1. If a failed folder shifted the
        // numbering, the report would name the wrong item.
        TChangeNotifierItem *badItem = notifier.Items()->Add();
        // The empty path is passed on as it is. Joined to the test folder it would name that
        // folder, which exists and can be watched.
        badItem->SetDirectory(bad.isEmpty() ? bad : env.path() + QLatin1Char('/') + bad);
        badItem->SetWatchSubtree(true);
        TChangeNotifierItem *good = notifier.Items()->Add();
        good->SetDirectory(folder);
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        notifier.Start();
        // Watching must become true even though one of the two folders could not be watched.
        QVERIFY(WaitUntilWatching(notifier));
        Touch(folder + QStringLiteral("/a.ags"));
        QVERIFY(spy.wait(5000));
        QCOMPARE(ReportedItem(spy, 0), good);
        notifier.Stop();
    }

    // Deleting a watched folder with its subfolders is a change of it; nothing breaks after.
    void deletedFolderIsReported()
    {
        testsupport::TestEnv env;
        const QString folder = env.path() + QStringLiteral("/Agents");
        // Gives three levels below the watched folder, so several subfolder watches lose their
        // folders during the deletion.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/a/b/c")));
        env.writeFile(QStringLiteral("Agents/a/b/x.agp"), "x");
        TChangeNotifier notifier;
        notifier.SetNotifyDelay(200);
        TChangeNotifierItem *item = notifier.Items()->Add();
        item->SetDirectory(folder);
        item->SetWatchSubtree(true);
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        notifier.Start();
        QVERIFY(WaitUntilWatching(notifier));
        // Removes the watched folder itself as well as its contents, so the Stop below has to cope
        // with watches whose folders no longer exist.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(spy.wait(5000));
        QCOMPARE(ReportedItem(spy, 0), item);
        notifier.Stop();
        QVERIFY(!notifier.Running());
    }

    // The handler may stop the notifier that is reporting to it.
    void handlerMayStopTheNotifier()
    {
        testsupport::TestEnv env;
        const QString folder = env.path() + QStringLiteral("/Agents");
        QVERIFY(QDir().mkpath(folder));
        TChangeNotifier notifier;
        notifier.SetNotifyDelay(100);
        notifier.Items()->Add()->SetDirectory(folder);
        // Keeps the handler from stopping the notifier on a report that comes during the wait for
        // the watch, since Watching would then turn false.
        bool armed = false;
        int reports = 0;
        connect(&notifier, &TCustomChangeNotifier::OnChangeNotify, this,
                [&](TCustomChangeNotifier *sender, TChangeNotifierItem *item) {
                    if (!armed)
                        return;
                    ++reports;
                    // The item is read before Stop, which clears the items, this one included. A
                    // failure here leaves only the handler; Stop is then not called and the
                    // Running check below fails too.
                    QVERIFY(item->InHandler());
                    sender->Stop();
                });
        // Connected after the handler, so the same emission goes on to this spy once Stop has
        // already cleared the items. The notifier must bear that as well as the return from the
        // handler.
        QSignalSpy spy(&notifier, &TCustomChangeNotifier::OnChangeNotify);
        notifier.Start();
        QVERIFY(WaitUntilWatching(notifier));
        armed = true;
        Touch(folder + QStringLiteral("/a.agp"));
        // The handler runs on this thread, so by the time the count is seen as 1 it has returned
        // and Stop has finished.
        QTRY_COMPARE_WITH_TIMEOUT(reports, 1, 10000);
        QVERIFY(!notifier.Running());
        QCOMPARE(notifier.Items()->Count(), 0);
    }
};

// The class is declared in a source file, so the moc output for its Q_OBJECT is included below,
// where the full class is known.
TOLVANE_TEST(ChangeNotifierTest)
#include "ChangeNotifierTest.moc"
