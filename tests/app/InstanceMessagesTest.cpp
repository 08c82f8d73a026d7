// Instance messages: the command-code table, and messages posted over the test's private bus to
// the front end in this process, with the text in shared memory as tolvane-send leaves it.

#include "CommandsFixture.h"
#include "FrontendOnBus.h"
#include "ModalDriver.h"
#include "RecordingCommands.h"
#include "TestMain.h"

#include "app/InstanceMessages.h"
#include "contracts/CommandCodes.h"
#include "contracts/IOptionsDialog.h"
#include "hq/HQForm.h"
#include "platform/SharedText.h"

#include <QDialog>
#include <QDir>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using commandsfixture::Lines;
using frontendonbus::FrontendOnBus;

namespace {

// An Options dialog that only notes the pages it was opened on.
class PageLog final : public IOptionsDialogs
{
public:
    class Dialog final : public IOptionsDialog
    {
    public:
        explicit Dialog(PageLog &log)
            : m_log(log)
        {
        }
        void SelectPage(TPage page) override { m_log.pages.append(page); }
        void BringForward() override {}
        bool Run() override { return false; }

    private:
        PageLog &m_log;
    };
    IOptionsDialog *OpenDialog() override { return nullptr; }
    std::unique_ptr<IOptionsDialog> CreateDialog(QWidget *) override
    {
        return std::make_unique<Dialog>(*this);
    }
    QList<IOptionsDialog::TPage> pages;
};

// Shared memory under the real name with another mode (or owner) than a sender should give it.
bool PlantText(const QString &text, mode_t mode, uid_t owner)
{
    const QByteArray name = SharedTextName().toLocal8Bit();
    ::shm_unlink(name.constData());
    const int fd = ::shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    const QByteArray bytes = text.toUtf8() + '\0';
    const bool ok = fd >= 0 && ::fchmod(fd, mode) == 0 && ::fchown(fd, owner, gid_t(-1)) == 0 &&
                    ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The handling may already be over when the answer to the call has been waited for.
bool WaitHandled(QSignalSpy &handled)
{
    return !handled.isEmpty() || handled.wait(10000);
}

} // namespace

class InstanceMessagesTest final : public QObject
{
    Q_OBJECT

    // Posts message 1637 with the text in shared memory and waits until its command has run.
    static bool Post(FrontendOnBus &front, uint code, const QString &text, int number = 0)
    {
        QSignalSpy handled(front.Server().Messages(), &TInstanceMessages::Handled);
        const TSharedText shared(text);
        if (front.PostMessage(TInstanceMessages::Message, code, number).type() !=
            QDBusMessage::ReplyMessage)
            return false;
        // Messages posted meanwhile (inside a command that waits) are handled before this one ends.
        const auto seen = [&] {
            for (const QList<QVariant> &signal : std::as_const(handled)) {
                if (signal.first().toUInt() == code)
                    return true;
            }
            return false;
        };
        while (!seen()) {
            if (!handled.wait(10000))
                return false;
        }
        return true;
    }

private slots:
    void cleanup() { ::shm_unlink(SharedTextName().toLocal8Bit().constData()); }

    void eachCodeRunsItsCommand_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("call"); // "" for a code that is not in the table

        const char *const plain[][2] = {{"1", "New"},
                                        {"3", "Open"},
                                        {"4", "ShowScheduleManager"},
                                        {"5", "ShowAddressCenter"},
                                        {"6", "ShowConnectionManager"},
                                        {"9", "Quit"},
                                        {"10", "About"},
                                        {"26", "StartSmartConnect"},
                                        {"40", "NewAgent"},
                                        {"41", "NewMission"},
                                        {"42", "NewSched"},
                                        {"43", "NewDialUp"},
                                        {"44", "NewApp"},
                                        {"45", "NewAutomation"}};
        for (const auto &row : plain)
            QTest::newRow(row[1]) << QString::fromLatin1(row[0]).toUInt() << 7 << row[1];
        const char *const withText[][2] = {
            {"2", "OpenFile"},      {"20", "StartAgent"}, {"21", "SetupAgent"},
            {"22", "StartSched"},   {"23", "RunMission"}, {"24", "RunSched"},
            {"25", "StartConnect"}, {"27", "StartApp"},   {"60", "EditAgent"},
            {"61", "EditSched"},    {"62", "EditDialUp"}, {"63", "EditApp"}};
        for (const auto &row : withText)
            QTest::newRow(row[1]) << QString::fromLatin1(row[0]).toUInt() << 7
                                  << QStringLiteral("%1(T)").arg(row[1]);
        QTest::newRow("options, Networking") << 7u << 3 << "ShowOptions(3)";
        QTest::newRow("options, 0") << 7u << 0 << "ShowOptions(0)";
        QTest::newRow("detection, 256: lowest byte 0") << 8u << 256 << "LaunchDetection(false)";
        QTest::newRow("detection, 1") << 8u << 1 << "LaunchDetection(true)";
        QTest::newRow("detection, 0x102") << 8u << 0x102 << "LaunchDetection(true)";
        for (uint unknown : {0u, 11u, 19u, 28u, 46u, 64u, 1637u})
            QTest::newRow(qPrintable(QStringLiteral("unknown %1").arg(unknown)))
                << unknown << 7 << "";
    }

    void eachCodeRunsItsCommand()
    {
        QFETCH(uint, code);
        QFETCH(int, number);
        QFETCH(QString, call);
        hqtest::RecordingCommands commands;
        QCOMPARE(RunCommandCode(commands, code, QStringLiteral("T"), number), !call.isEmpty());
        QCOMPARE(commands.calls, call.isEmpty() ? QStringList() : QStringList{call});
        QCOMPARE(IsCommandCode(code), !call.isEmpty());
    }

    // The text reaches the command as one argument: the agent sees exactly the mission's path.
    void aMessageRunsItsCommandWithTheText_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("started");
        QTest::newRow("2: open a mission = its settings") << 2u << "1|/SAGESET:%1";
        QTest::newRow("21: set up") << 21u << "1|/SAGESET:%1";
        QTest::newRow("23: run") << 23u << "1|/SAGERUN:%1";
        QTest::newRow("20: start") << 20u << "1|%1";
    }

    void aMessageRunsItsCommandWithTheText()
    {
        QFETCH(uint, code);
        QFETCH(QString, started);
        FrontendOnBus front;
        front.Form().showMinimized();
        QVERIFY(Post(front, code, front.Mission()));
        QTRY_COMPARE_WITH_TIMEOUT(Lines(front.AgentLog()),
                                  QStringList{started.arg(front.Mission())}, 10000);
        QVERIFY(!front.Form().isMinimized());
    }

    void aMissionWithShellCharactersIsOnlyAPath()
    {
        FrontendOnBus front;
        const QString agent = front.Env().path() + QStringLiteral("/base/Agents/News.exe");
        const QString marker = front.Env().path() + QStringLiteral("/ran");
        const QString mission = commandsfixture::WriteMission(
            front.Env(), QStringLiteral("base/Missions/a; touch %1 $(touch %1).agm").arg(marker),
            agent);
        QVERIFY(Post(front, 23, mission));
        QTRY_COMPARE_WITH_TIMEOUT(Lines(front.AgentLog()), QStringList{"1|/SAGERUN:" + mission},
                                  10000);
        QVERIFY(!QFile::exists(marker));
    }

    // A text of 300 characters is cut at 260: here the 260 are a mission's path and the rest is
    // not, so only a cut text starts the agent.
    void aLongTextIsCutAt260()
    {
        FrontendOnBus front;
        const QString missions = front.Store().Missions();
        const QString folder = missions + QString(200 - missions.size(), QLatin1Char('f'));
        QVERIFY(QDir().mkpath(folder));
        const QString name = QStringLiteral("/") + QString(260 - folder.size() - 5, 'm') + ".agm";
        const QString mission = commandsfixture::WriteMission(
            front.Env(), (folder + name).mid(front.Env().path().size() + 1),
            front.Env().path() + QStringLiteral("/base/Agents/News.exe"));
        QCOMPARE(mission.size(), 260);
        QVERIFY(Post(front, 21, mission + QString(40, QLatin1Char('z'))));
        QTRY_COMPARE_WITH_TIMEOUT(Lines(front.AgentLog()), QStringList{"1|/SAGESET:" + mission},
                                  10000);
    }

    // Memory that others may write, or that another user owns, may have been planted: its text
    // is not used, but the message still brings the window forward.
    void aPlantedTextIsIgnored_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::newRow("group may write") << 0620 << false;
        QTest::newRow("others may write") << 0666 << false;
        QTest::newRow("another user's") << 0600 << true;
    }

    void aPlantedTextIsIgnored()
    {
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("making an object of another user takes the right to change owners");
        FrontendOnBus front;
        front.Form().hide();
        QVERIFY(PlantText(front.Mission(), mode_t(mode), otherOwner ? 65534 : ::getuid()));
        QSignalSpy handled(front.Server().Messages(), &TInstanceMessages::Handled);
        QCOMPARE(front.PostMessage(TInstanceMessages::Message, 23, 0).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(WaitHandled(handled));
        QVERIFY(front.Form().isVisible());
        // A run would have been started while the message was handled.
        QCOMPARE(Lines(front.AgentLog()), QStringList());
    }

    void otherMessagesAndUnknownCodes()
    {
        FrontendOnBus front;
        front.Form().hide();
        QSignalSpy handled(front.Server().Messages(), &TInstanceMessages::Handled);
        const TSharedText shared(front.Mission());
        QCOMPARE(front.PostMessage(1636, 23, 0).type(), QDBusMessage::ReplyMessage);
        QVERIFY(!front.Form().isVisible());
        // Handled in order: once the unknown code is through, the other message had its turn.
        QCOMPARE(front.PostMessage(TInstanceMessages::Message, 99, 0).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(WaitHandled(handled));
        QCOMPARE(handled.size(), 1);
        QCOMPARE(handled.first().first().toUInt(), 99u);
        QVERIFY(front.Form().isVisible());
        QCOMPARE(Lines(front.AgentLog()), QStringList());
    }

    void code7OpensTheOptionsOnItsPage()
    {
        FrontendOnBus front;
        PageLog dialogs;
        auto *hq = qobject_cast<THQForm *>(front.Form().Headquarters()->widget());
        hq->SetOptionsDialogs(&dialogs);
        QVERIFY(Post(front, 7, QString(), 3));
        QVERIFY(Post(front, 7, QString(), 0));
        QCOMPARE(dialogs.pages, (QList<IOptionsDialog::TPage>{IOptionsDialog::Networking,
                                                              IOptionsDialog::Connection}));
        hq->SetOptionsDialogs(nullptr);
    }

    // A message posted while a command waits (here the About box of an earlier message) is
    // handled inside that wait.
    void aMessageIsHandledWhileACommandWaits()
    {
        FrontendOnBus front;
        bool ranWhileOpen = false;
        testsupport::whenModal([&](QWidget *box) {
            const TSharedText shared(front.Mission());
            QCOMPARE(front.PostMessage(TInstanceMessages::Message, 23, 0).type(),
                     QDBusMessage::ReplyMessage);
            [&] { QTRY_COMPARE_WITH_TIMEOUT(Lines(front.AgentLog()).size(), 1, 10000); }();
            ranWhileOpen = box->isVisible();
            qobject_cast<QDialog *>(box)->accept();
        });
        QVERIFY(Post(front, 10, QString()));
        QVERIFY(ranWhileOpen);
        QCOMPARE(Lines(front.AgentLog()), QStringList{"1|/SAGERUN:" + front.Mission()});
    }
};
TOLVANE_TEST(InstanceMessagesTest)
#include "InstanceMessagesTest.moc"
