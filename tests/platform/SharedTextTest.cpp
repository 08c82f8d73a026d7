// The text of instance messages in this user's shared memory: what the front end reads of an
// object the sender made, of a planted one and of none.

#include "TestMain.h"

#include "platform/SharedText.h"

#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name of this test's own, so a running front end's memory is never touched.
QString TestName()
{
    // User and process number make the name differ between test runs that go on at the same time.
    return QStringLiteral("/TVMsgDataMapTest.%1.%2").arg(::getuid()).arg(::getpid());
}

// Writes bytes into a new object of the given mode, as any other sender might.
bool Plant(const QString &name, const QByteArray &bytes, mode_t mode, uid_t owner = ::getuid())
{
    ::shm_unlink(name.toLocal8Bit().constData());
    // With O_EXCL the call fails if the name still exists, so the object is surely new and empty.
    const int fd = ::shm_open(name.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    // The mode is set afterwards because the umask cuts the one given to shm_open: with 022, 0666
    // would become 0644. A group of -1 leaves the group as it is.
    const bool ok = ::fchmod(fd, mode) == 0 && ::fchown(fd, owner, gid_t(-1)) == 0 &&
                    ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

// Gives the permission bits, or 0 if the object cannot be opened, which the last test uses as
// proof that it is gone.
mode_t ModeOf(const QString &name)
{
    const int fd = ::shm_open(name.toLocal8Bit().constData(), O_RDONLY, 0);
    struct stat info
    {
    };
    const bool ok = fd >= 0 && ::fstat(fd, &info) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok ? info.st_mode & 0777 : 0;
}

} // namespace

class SharedTextTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // no object is carried over.
    void cleanup() { ::shm_unlink(TestName().toLocal8Bit().constData()); }

    // A test environment names its own object, so that tests side by side never meet.
    void theNameIsThisUsers()
    {
        // Kept so that the variable can be restored; a null result means it was not set, which
        // differs from being set to nothing.
        const QByteArray isolated = qgetenv("TOLVANE_SHARED_TEXT");
        qunsetenv("TOLVANE_SHARED_TEXT");
        QCOMPARE(SharedTextName(), "/TVMsgDataMap." + QString::number(::getuid()));
        qputenv("TOLVANE_SHARED_TEXT", "/TVMsgDataMap.elsewhere");
        QCOMPARE(SharedTextName(), QStringLiteral("/TVMsgDataMap.elsewhere"));
        if (isolated.isNull())
            qunsetenv("TOLVANE_SHARED_TEXT");
        else
            qputenv("TOLVANE_SHARED_TEXT", isolated);
    }

    void readsWhatIsThere_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        const QString path = QStringLiteral("/home/ann/Tolvane/Missions/Morning news.agm");
        QTest::newRow("a path") << (path.toUtf8() + '\0') << 0600 << path;
        // The length is given because the literal holds a NUL: 5 + 1 + 5 = 11 bytes.
        QTest::newRow("up to the first NUL") << QByteArray("a.agm\0b.agm", 11) << 0600 << "a.agm";
        QTest::newRow("no NUL at all") << QByteArray("a.agm") << 0600 << "a.agm";
        QTest::newRow("read-only for others") << QByteArray("a.agm") << 0644 << "a.agm";
        QTest::newRow("300 characters, cut at 260")
            << QByteArray(300, 'x') << 0600 << QString(260, QLatin1Char('x'));
        // The limit counts characters, not bytes: 270 characters take 540 bytes, and 260 of them,
        // 520 bytes, must be read.
        QTest::newRow("260 characters of two bytes each")
            << QString(270, QChar(0x00e9)).toUtf8() << 0600 << QString(260, QChar(0x00e9));
        // Text that someone other than the owner could have changed reads as empty, while 0644
        // above is accepted because others can only read it.
        QTest::newRow("group may write: ignored") << QByteArray("a.agm") << 0620 << "";
        QTest::newRow("others may write: ignored") << QByteArray("a.agm") << 0602 << "";
        QTest::newRow("empty") << QByteArray() << 0600 << "";
    }

    void readsWhatIsThere()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QVERIFY(Plant(TestName(), bytes, mode_t(mode)));
        QCOMPARE(ReadSharedText(TestName()), text);
    }

    void noObjectReadsAsEmpty() { QCOMPARE(ReadSharedText(TestName()), QString()); }

    void anotherUsersObjectIsIgnored()
    {
        if (::geteuid() != 0)
            QSKIP("making an object of another user takes the right to change owners");
        // The mode is one that is accepted elsewhere, so only the foreign owner can make the text
        // read as empty.
        QVERIFY(Plant(TestName(), "/tmp/x.agm", 0600, 65534));
        QCOMPARE(ReadSharedText(TestName()), QString());
    }

    void theSenderWritesPrivatelyAndRemovesOnItsEnd()
    {
        // Leaves an object open to everyone under the name; the sender must end up with mode 0600
        // and its own text all the same.
        QVERIFY(Plant(TestName(), "stale", 0666));
        {
            // The object lasts as long as this variable, so the end of the block removes it.
            const TSharedText shared(QString(300, QLatin1Char('y')), TestName());
            QCOMPARE(ModeOf(TestName()), mode_t(0600));
            QCOMPARE(ReadSharedText(TestName()), QString(260, QLatin1Char('y')));
        }
        QCOMPARE(ModeOf(TestName()), mode_t(0));
        QCOMPARE(ReadSharedText(TestName()), QString());
    }
};
TOLVANE_TEST(SharedTextTest)
#include "SharedTextTest.moc"
