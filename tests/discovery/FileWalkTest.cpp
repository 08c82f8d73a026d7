/*
 * Checks the folder walk against real files, links, permissions and mounts, and the reading of
 * drives from a mount table. Most cases build a tree with DiscoveryFixture, run walk() over it and
 * compare the matches as an ordered list, so the order of visiting is tested along with the set of
 * files. The walk reports through the OnMatch callback, which has to be set before Walk() starts.
 * Two cases need more from the system: one takes on another user's file rights, one mounts a
 * tmpfs.
 */
#include "DiscoveryFixture.h"
#include "TestMain.h"

#include "discovery/FileWalk.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

using discoverytest::DiscoveryFixture;

namespace {

// Every match of a walk over root, as "folder relative to root" + file name.
QStringList walk(const QString &root, const std::vector<std::string> &names, bool asNobody = false)
{
    // Filled by the other thread without a lock; that holds because join() comes before the list
    // is read here.
    QStringList found;
    // root must end in "/", since its length is cut off the front of each folder: with root
    // "/t/tree/", a match in "/t/tree/a/" is listed as "a/" plus the file name.
    auto run = [&] {
        if (asNobody)
            ::setfsuid(65534); // this thread only: the others keep their rights
        TFileWalk walker;
        walker.SetNames(names);
        walker.OnMatch = [&](const std::string &folder, const std::string &name) {
            found.append(QString::fromStdString(folder).mid(root.size()) +
                         QString::fromStdString(name));
        };
        std::atomic<bool> searching{true};
        walker.Walk(root.toStdString(), searching);
    };
    // A new thread for each walk, so the changed file system user ends with it and cannot reach
    // later tests.
    std::thread(run).join();
    return found;
}

} // namespace

class FileWalkTest final : public QObject
{
    Q_OBJECT
private slots:
    void isProgramFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("program");
        // The mode carries the file type as well as the permission bits. With 0644 no execute bit
        // helps, so those rows are decided by the name alone; the last row has execute bits but is
        // a folder.
        QTest::newRow("executable") << "claws-mail" << int(S_IFREG | 0755) << true;
        QTest::newRow("not executable") << "claws-mail" << int(S_IFREG | 0644) << false;
        QTest::newRow("*.exe") << "MAIL.EXE" << int(S_IFREG | 0644) << true;
        QTest::newRow("*.dll any case") << "MailNews.Dll" << int(S_IFREG | 0644) << true;
        QTest::newRow("*.so") << "libmail.so" << int(S_IFREG | 0644) << true;
        QTest::newRow("*.so.N.M") << "libmail.so.2.1" << int(S_IFREG | 0644) << true;
        QTest::newRow("*.so-ish text") << "libmail.so.txt" << int(S_IFREG | 0644) << false;
        QTest::newRow("a folder") << "claws-mail" << int(S_IFDIR | 0755) << false;
    }
    void isProgramFile()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(bool, program);
        QCOMPARE(TFileWalk::IsProgramFile(name.toStdString(), unsigned(mode)), program);
    }

    // Names match with no regard to letter case, as the definitions' file names are compared.
    void findsProgramsByNameInEveryFolder()
    {
        DiscoveryFixture fx;
        fx.program(QStringLiteral("a/claws-mail"));
        fx.program(QStringLiteral("b/deep/claws-mail"));
        fx.program(QStringLiteral("b/Claws-Mail"));        // the same name in other letters
        fx.program(QStringLiteral("c/claws-mail"), false); // a document, not a program
        // Not executable, yet expected: the library name with its version number makes it a
        // program.
        fx.program(QStringLiteral("d/libmail.so.1"), false);
        fx.program(QStringLiteral("zz/other"));
        // Begins with a wanted name but is longer, so it shows that the whole name has to match.
        fx.program(QStringLiteral("zz/claws-mailx"));
        QCOMPARE(
            walk(fx.tree(), {"claws-mail", "libmail.so.1"}),
            QStringList({"a/claws-mail", "b/Claws-Mail", "b/deep/claws-mail", "d/libmail.so.1"}));
    }

    void filesOfAFolderComeBeforeItsSubfolders()
    {
        DiscoveryFixture fx;
        // The deeper file is made first, so the expected order cannot come from the order of
        // creation.
        fx.program(QStringLiteral("a/sub/pan"));
        fx.program(QStringLiteral("a/pan"));
        QCOMPARE(walk(fx.tree(), {"pan"}), QStringList({"a/pan", "a/sub/pan"}));
    }

    void followsNoLinkToAFolder()
    {
        DiscoveryFixture fx;
        // With the link below in place, a walk that followed links would find this file again as
        // a/loop/pan, a/loop/loop/pan and so on.
        fx.program(QStringLiteral("a/pan"));
        // A loop back up, and a link to a folder elsewhere with a program in it.
        QVERIFY(QFile::link(fx.tree() + QStringLiteral("a"), fx.tree() + QStringLiteral("a/loop")));
        const QString outside = fx.env().path() + QStringLiteral("/outside/");
        QDir().mkpath(outside);
        QFile::copy(fx.tree() + QStringLiteral("a/pan"), outside + QStringLiteral("pan"));
        // The copy has to count as a program itself; its absence from the result then shows that
        // the link "b" was not entered.
        QFile::setPermissions(outside + QStringLiteral("pan"), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(QFile::link(outside, fx.tree() + QStringLiteral("b")));
        // A link to a program counts where the link is.
        QDir().mkpath(fx.tree() + QStringLiteral("c-pan"));
        // Unlike a link to a folder, this one is expected in the result, under its own path and
        // not that of its target.
        QVERIFY(QFile::link(fx.tree() + QStringLiteral("a/pan"),
                            fx.tree() + QStringLiteral("c-pan/pan")));
        QCOMPARE(walk(fx.tree(), {"pan"}), QStringList({"a/pan", "c-pan/pan"}));
    }

    void skipsAFolderThatCannotBeListed()
    {
        DiscoveryFixture fx;
        fx.program(QStringLiteral("a/pan"));
        fx.program(QStringLiteral("locked/pan"));
        fx.program(QStringLiteral("z/pan"));
        // The walk runs as another user, who needs a way in to the tree.
        ::chmod(fx.env().path().toLocal8Bit().constData(), 0755);
        const QByteArray locked = (fx.tree() + QStringLiteral("locked")).toLocal8Bit();
        ::chmod(locked.constData(), 0);
        // Root may list a folder of mode 0, so the walk gives up those rights. The result is kept
        // and the mode restored before the comparison, because a failed QCOMPARE returns at once
        // and would leave the folder locked.
        const QStringList found = walk(fx.tree(), {"pan"}, true);
        ::chmod(locked.constData(), 0755);
        QCOMPARE(found, QStringList({"a/pan", "z/pan"}));
    }

    void staysOnItsFileSystem()
    {
        DiscoveryFixture fx;
        fx.program(QStringLiteral("a/pan"));
        const QString mountPoint = fx.tree() + QStringLiteral("mounted");
        QDir().mkpath(mountPoint);
        if (::mount("tolvane-test", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=1m") !=
            0)
            QSKIP("this test may not mount a tmpfs (needs CAP_SYS_ADMIN); not run");
        // Unmounts on every way out, a failed QCOMPARE included. Being declared after fx it is
        // destroyed first, so the mount is detached before the fixture goes. MNT_DETACH works even
        // if something still has the mount in use.
        struct Unmount
        {
            QByteArray path;
            ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
        } unmount{mountPoint.toLocal8Bit()};
        // Written after the mount so that it lands on the tmpfs; a file put there earlier would be
        // hidden beneath it.
        fx.program(QStringLiteral("mounted/pan"));
        QCOMPARE(walk(fx.tree(), {"pan"}), QStringList({"a/pan"}));
        // Walked as a drive of its own, it is found.
        QCOMPARE(walk(mountPoint + QLatin1Char('/'), {"pan"}), QStringList({"pan"}));
    }

    void stopsAtTheNextEntry()
    {
        DiscoveryFixture fx;
        // Folders f00 to f19 with one match each: a walk that ignored the flag would count 20.
        for (int i = 0; i < 20; ++i)
            fx.program(QStringLiteral("f%1/pan").arg(i, 2, 10, QLatin1Char('0')));
        TFileWalk walker;
        walker.SetNames({"pan"});
        std::atomic<bool> searching{true};
        int matches = 0;
        walker.OnMatch = [&](const std::string &, const std::string &) {
            ++matches;
            // Cleared from inside the callback, while the walk is under way; no second match may
            // follow.
            searching = false;
        };
        walker.Walk(fx.tree().toStdString(), searching);
        QCOMPARE(matches, 1);
    }

    void drivesFromTheMountTable()
    {
        // Eight mounts, five drives. proc and the tmpfs are left out, and so is /srv/bound, which
        // shows the folder /user of device 8:2, already covered by /home. In this table a space in
        // a path is written as octal \040, so the expected path has a real space.
        const QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                 "23 22 0:5 / /proc rw - proc proc rw\n"
                                 "24 22 0:21 / /run rw - tmpfs tmpfs rw\n"
                                 "25 22 8:2 / /home rw - xfs /dev/sda2 rw\n"
                                 "26 22 8:2 /user /srv/bound rw - xfs /dev/sda2 rw\n"
                                 "27 22 0:40 / /mnt/nas rw - nfs4 nas:/export rw\n"
                                 "28 22 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
                                 "29 22 0:41 / /mnt/remote rw - fuse.sshfs me@host: rw\n";
        const QList<TDrive> drives = DrivesFromMountInfo(table);
        QStringList seen;
        // Path and network flag are joined into one string, so a single comparison covers both,
        // along with the order.
        for (const TDrive &drive : drives)
            seen.append(drive.path + (drive.network ? QStringLiteral(" net") : QString()));
        QCOMPARE(seen, QStringList({"/", "/home/", "/mnt/nas/ net", "/media/usb stick/",
                                    "/mnt/remote/ net"}));
    }
};
// Q_OBJECT stands in a .cpp file here, so the moc output has to be included below, after the
// class.
TOLVANE_TEST(FileWalkTest)
#include "FileWalkTest.moc"
