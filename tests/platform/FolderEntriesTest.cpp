/*
 * Builds real folders in a temporary directory and checks what the listing reports for files,
 * folders, hidden entries and symbolic links, including the parent entry. A folder that cannot be
 * listed has to give an empty result.
 */
#include "TestMain.h"

#include "platform/FolderEntries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

class FolderEntriesTest final : public QObject
{
    Q_OBJECT

private slots:
    void eachEntryAsAFileManagerSeesIt()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        QFile file(root + QStringLiteral("plain.agm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12345");
        file.close();
        const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
        {
            // The time is set after the content has been written and closed, so no later write
            // moves it. ReadWrite keeps the five bytes, where WriteOnly would empty the file.
            QFile touch(root + QStringLiteral("plain.agm"));
            QVERIFY(touch.open(QIODevice::ReadWrite));
            QVERIFY(touch.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir().mkdir(root + QStringLiteral("folder")));
        QVERIFY(QFile(root + QStringLiteral("plain.agm")).copy(root + QStringLiteral(".hidden")));
        QVERIFY(QFile::link(root + QStringLiteral("plain.agm"), root + QStringLiteral("link.agm")));
        QVERIFY(QFile::link(root + QStringLiteral("folder"), root + QStringLiteral("linkdir")));
        QVERIFY(QFile::link(root + QStringLiteral("gone"), root + QStringLiteral("dangling")));

        // The map sorts by name, so the checks do not depend on the order of the listing.
        std::map<QString, TFolderEntry> seen;
        for (const TFolderEntry &entry : FolderEntries(dir.path()))
            seen[entry.name] = entry;
        QStringList names;
        for (const auto &[name, entry] : seen)
            names << name;
        // The link to the missing target is left out, and so is the folder's own "." entry. This
        // check comes first because looking up an absent name in the map below would create an
        // empty entry.
        QCOMPARE(names,
                 (QStringList{"..", ".hidden", "folder", "link.agm", "linkdir", "plain.agm"}));
        QCOMPARE(seen["plain.agm"].size, 5);
        QCOMPARE(seen["plain.agm"].modifiedMs, stamp.toMSecsSinceEpoch());
        QVERIFY(!seen["plain.agm"].isDir);
        // A link counts as what it points to.
        QCOMPARE(seen["link.agm"].size, 5);
        QCOMPARE(seen["link.agm"].modifiedMs, stamp.toMSecsSinceEpoch());
        QVERIFY(seen["linkdir"].isDir);
        QVERIFY(seen["folder"].isDir);
        QVERIFY(seen[".."].isDir);
    }

    void unreadableFolderHasNoEntries()
    {
        QTemporaryDir dir;
        QVERIFY(FolderEntries(dir.path() + QStringLiteral("/missing")).empty());
        QFile file(dir.path() + QStringLiteral("/file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(FolderEntries(file.fileName()).empty()); // a file, not a folder
    }
};
TOLVANE_TEST(FolderEntriesTest)
#include "FolderEntriesTest.moc"
