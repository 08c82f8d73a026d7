/*
 * Runs the detection of mail and proxy settings from end to end: definitions and configuration
 * files go into a DiscoveryFixture, detect() reads them, and the outcome is checked in the
 * InternetInfo() table, in the store or in the two dialogs. writeDefinitions() has to come before
 * detect(), since it also records the programs as found. The InternetInfo() table is shared
 * between the tests, so value() shows what the latest detection left. Tests of the information
 * form do not call detect(); the form fills its list itself.
 */
#include "DiscoveryFixture.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "TestMain.h"

#include "discovery/InfoDetectForm.h"
#include "discovery/InfoDetection.h"
#include "discovery/PrioritiesForm.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using discoverytest::DiscoveryFixture;

namespace {

// account_name stands beside name, and claws() refers to name, so the user expected is Claws User
// and not Work.
const QByteArray kAccountRc = "[Account: 1]\naccount_name=Work\nname=Claws User\n"
                              "address=claws@example.org\norganization=Brenlow Ltd\n"
                              "receive_server=pop.example.org\npop_port=995\n"
                              "smtp_server=smtp.example.org\nsmtp_port=587\nuser_id=cuser\n";
// The keys are indented by a tab and have spaces around the equals sign; the expected Git User
// holds only if these are trimmed.
const QByteArray kGitConfig = "[core]\n\teditor = vi\n[user]\n\tname = Git User\n"
                              "\temail = git@example.org\n";
const QByteArray kKioslaveRc = "[Proxy Settings]\nProxyType=1\nhttpProxy=proxy.example.org\n"
                               "ftpProxy=ftpproxy.example.org\n";

// Each value names a section and a key joined by a backslash: Account: 1\pop_port reads pop_port
// from [Account: 1]. The ~ leads to the folder that homeFile() writes to. A lower priority number
// ranks higher.
QByteArray claws(int priority)
{
    return "Title=Claws\nFileName=claws-mail\nPriority=" + QByteArray::number(priority) +
           "\nConfigType=INIFILE\nIniFile=~/.claws-mail/accountrc\n"
           "UserName=Account: 1\\name\nEMailAddress=Account: 1\\address\n"
           "Organization=Account: 1\\organization\nPOPServer=Account: 1\\receive_server\n"
           "POPPort=Account: 1\\pop_port\nSMTPServer=Account: 1\\smtp_server\n"
           "SMTPPort=Account: 1\\smtp_port\nLoginName=Account: 1\\user_id\n";
}

QByteArray git(int priority)
{
    return "Title=Git\nFileName=git\nPriority=" + QByteArray::number(priority) +
           "\nConfigType=INIFILE\nIniFile=~/.gitconfig\nUserName=user\\name\n"
           "EMailAddress=user\\email\n";
}

// Supplies proxies only, so it competes for no row with claws() or git().
QByteArray konqueror(int priority)
{
    return "Title=Konqueror\nFileName=konqueror\nPriority=" + QByteArray::number(priority) +
           "\nConfigType=INIFILE\nIniFile=~/.config/kioslaverc\n"
           "HTTPProxy=Proxy Settings\\httpProxy\nFTPProxy=Proxy Settings\\ftpProxy\n";
}

// Sections in order; every definition counts as found in /opt/<n>/.
void writeDefinitions(DiscoveryFixture &fx, const QList<QByteArray> &sections)
{
    QByteArray text;
    TTVRegistry &store = fx.store();
    const QString key = QStringLiteral("Detected Applications");
    // Without this, a shorter list would leave App keys of an earlier call behind.
    store.EraseSection(key);
    // Three numberings have to agree: the second section is [Application #2], its key is App2, and
    // its Ident is 1, the position counted from zero.
    for (int i = 0; i < sections.size(); ++i) {
        text += "[Application #" + QByteArray::number(i + 1) + "]\n" + sections[i] + "\n";
        const QString app = key + QStringLiteral("\\App%1").arg(i + 1);
        store.WriteString(app, QStringLiteral("Name"), QStringLiteral("App %1").arg(i + 1));
        store.WriteString(app, QStringLiteral("Folder"), QStringLiteral("/opt/%1/").arg(i + 1));
        store.WriteString(app, QStringLiteral("FileName"), QStringLiteral("prog"));
        store.WriteInteger(app, QStringLiteral("Ident"), i);
    }
    store.WriteInteger(key, QStringLiteral("DetectableApps"), int(sections.size()));
    fx.writeAppList(text);
}

void writeHome(DiscoveryFixture &fx)
{
    fx.homeFile(QStringLiteral(".claws-mail/accountrc"), kAccountRc);
    fx.homeFile(QStringLiteral(".gitconfig"), kGitConfig);
    fx.homeFile(QStringLiteral(".config/kioslaverc"), kKioslaveRc);
}

void detect(DiscoveryFixture &fx)
{
    TInfoDetection detection;
    // Has to come before Run(), which reads the settings of just those definitions recorded as
    // found.
    detection.ReadDetectedApps(fx.store());
    detection.Run(fx.store(), fx.appList());
}

QString value(int row)
{
    // Priority -1 marks a row that no source has filled. Its Value is not looked at, so leftover
    // text cannot pass for a result.
    return InternetInfo()[row].Priority == -1 ? QStringLiteral("<none>")
                                              : InternetInfo()[row].Value;
}

QString stored(TTVRegistry &store, const QString &path)
{
    const qsizetype at = path.indexOf(QLatin1Char('\\'));
    return store.ReadString(QStringLiteral("Detected Information\\") + path.left(at),
                            path.mid(at + 1), QStringLiteral("<none>"));
}

void writeUserValue(const QString &key, const QString &name, const QVariant &value)
{
    TRegistry registry;
    registry.SetRootKey(HKEY::CurrentUser);
    // A failing QVERIFY leaves this helper only; the calling test is marked as failed but runs on.
    QVERIFY(registry.OpenKey(QLatin1Char('\\') + key, true));
    // The type held by the QVariant picks the kind of registry value: 25 is written as an integer,
    // the bytes of fromHex() as binary data, a QString as text.
    if (value.typeId() == QMetaType::Int)
        registry.WriteInteger(name, value.toInt());
    else if (value.typeId() == QMetaType::QByteArray)
        registry.WriteBinaryData(name, value.toByteArray());
    else
        registry.WriteString(name, value.toString());
}

// "caption=value [x]" for each line of the list.
QStringList shownLines(QWidget &form)
{
    auto *list = form.findChild<QTreeWidget *>(QStringLiteral("PropertyLV"));
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        out.append(item->text(0) + QLatin1Char('=') + item->text(1) +
                   (item->checkState(0) == Qt::Checked ? QStringLiteral(" [x]") : QString()));
    }
    return out;
}

QTreeWidgetItem *line(QWidget &form, const QString &caption)
{
    auto *list = form.findChild<QTreeWidget *>(QStringLiteral("PropertyLV"));
    // value(0) gives null when no caption matches exactly, so callers have to spell it as the list
    // shows it.
    const auto found = list->findItems(caption, Qt::MatchExactly, 0);
    return found.value(0);
}

} // namespace

class InfoDetectionTest final : public QObject
{
    Q_OBJECT
private slots:
    void theBetterRankedSourceWins_data()
    {
        QTest::addColumn<int>("clawsPriority");
        QTest::addColumn<int>("gitPriority");
        QTest::addColumn<bool>("clawsFirst");
        QTest::addColumn<QString>("name");
        // The lower number wins: with claws at 1 and git at 0 the name is Git User. On a tie the
        // later section replaces the earlier one, which the last two rows show by swapping the
        // sections.
        QTest::newRow("git ranked first") << 1 << 0 << true << "Git User";
        QTest::newRow("claws ranked first") << 0 << 1 << true << "Claws User";
        QTest::newRow("claws ranked first, later in the file") << 0 << 1 << false << "Claws User";
        QTest::newRow("equal: the later section") << 0 << 0 << true << "Git User";
        QTest::newRow("equal: the later section, swapped") << 0 << 0 << false << "Claws User";
    }
    void theBetterRankedSourceWins()
    {
        QFETCH(int, clawsPriority);
        QFETCH(int, gitPriority);
        QFETCH(bool, clawsFirst);
        QFETCH(QString, name);
        DiscoveryFixture fx;
        writeHome(fx);
        if (clawsFirst)
            writeDefinitions(fx, {claws(clawsPriority), git(gitPriority)});
        else
            writeDefinitions(fx, {git(gitPriority), claws(clawsPriority)});
        detect(fx);
        QCOMPARE(value(UserNameRow), name);
        QCOMPARE(stored(fx.store(), QStringLiteral("Mail\\UserName")), name);
        // What only one supplies comes from it whatever its rank.
        QCOMPARE(value(POPServerRow), QStringLiteral("pop.example.org"));
        QCOMPARE(stored(fx.store(), QStringLiteral("In\\Port")), QStringLiteral("995"));
        QCOMPARE(stored(fx.store(), QStringLiteral("Networking\\HTTPProxy")),
                 QStringLiteral("<none>"));
    }

    void theDeliveredDefinitionsReadTheseSettingsFiles()
    {
        DiscoveryFixture fx;
        writeHome(fx);
        QFile delivered(qEnvironmentVariable("TOLVANE_SOURCE_DIR") +
                        QStringLiteral("/resources/AppList.ini"));
        QVERIFY(delivered.open(QIODevice::ReadOnly));
        fx.writeAppList(delivered.readAll());
        // As a search leaves it: Git, Konqueror and Claws Mail found.
        const QString key = QStringLiteral("Detected Applications");
        const QList<std::pair<int, QString>> found = {
            {0, "Git"}, {1, "Konqueror"}, {4, "Claws Mail"}};
        // The App keys run 1, 2, 3 without a gap, while Ident is the zero-based place in the
        // delivered file: App3 has Ident 4, the fifth section. Moving a section in that file
        // therefore changes what this test reads.
        for (int k = 0; k < found.size(); ++k) {
            const QString app = key + QStringLiteral("\\App%1").arg(k + 1);
            fx.store().WriteString(app, QStringLiteral("Name"), found[k].second);
            fx.store().WriteString(app, QStringLiteral("Folder"), QStringLiteral("/usr/bin/"));
            fx.store().WriteInteger(app, QStringLiteral("Ident"), found[k].first);
        }
        // The count is higher than the three entries written; the numbers without an App key have
        // to be passed over as not found.
        fx.store().WriteInteger(key, QStringLiteral("DetectableApps"), 28);
        detect(fx);
        // With equal priorities the mail program, listed later, wins over git.
        QCOMPARE(value(UserNameRow), QStringLiteral("Claws User"));
        QCOMPARE(value(EMailAddressRow), QStringLiteral("claws@example.org"));
        QCOMPARE(value(SMTPPortRow), QStringLiteral("587"));
        QCOMPARE(value(LoginNameRow), QStringLiteral("cuser"));
        QCOMPARE(value(HTTPProxyRow), QStringLiteral("proxy.example.org"));
        QCOMPARE(value(FTPProxyRow), QStringLiteral("ftpproxy.example.org"));
    }

    void onlyFoundApplicationsAreRead()
    {
        DiscoveryFixture fx;
        writeHome(fx);
        writeDefinitions(fx, {claws(0)});
        // The definition, the accountrc file and a DetectableApps of 1 all stay in place; the
        // missing App1 entry alone has to keep the file from being read.
        fx.store().EraseSection(QStringLiteral("Detected Applications\\App1"));
        detect(fx);
        QCOMPARE(value(UserNameRow), QStringLiteral("<none>"));
    }

    void zeroFromTheStoreIsNothingFromAFileItIsKept()
    {
        DiscoveryFixture fx;
        fx.homeFile(QStringLiteral("mail.ini"), "[Server]\nport=0\n");
        writeUserValue(QStringLiteral("Software\\Fixture Mail\\Server"), QStringLiteral("Port"),
                       QStringLiteral("0"));
        writeUserValue(QStringLiteral("Software\\Fixture Mail\\Server"), QStringLiteral("Host"),
                       QStringLiteral("pop.fixture.net"));
        writeUserValue(QStringLiteral("Software\\Fixture Mail\\Server"), QStringLiteral("Out"), 25);
        // ConfigType is in lower case here and in upper case elsewhere; both have to work. The
        // second definition maps port to SMTPServer, so its 0 lands in a row that the first one
        // leaves alone.
        writeDefinitions(fx, {"Title=Store Mail\nFileName=sm\nPriority=0\nConfigType=registry\n"
                              "RegistryPath=Software\\Fixture Mail\\\nPOPPort=Server\\Port\n"
                              "POPServer=Server\\Host\nSMTPPort=Server\\Out\n",
                              "Title=File Mail\nFileName=fm\nPriority=0\nConfigType=INIFILE\n"
                              "IniFile=~/mail.ini\nSMTPServer=Server\\port\n"});
        detect(fx);
        QCOMPARE(value(POPPortRow), QStringLiteral("<none>"));
        QCOMPARE(value(POPServerRow), QStringLiteral("pop.fixture.net"));
        QCOMPARE(value(SMTPPortRow), QStringLiteral("25"));
        QCOMPARE(value(SMTPServerRow), QStringLiteral("0"));
    }

    void theSystemProxyList_data()
    {
        QTest::addColumn<int>("goProxy");
        QTest::addColumn<QString>("http");
        QTest::addColumn<QString>("ftp");
        QTest::newRow("proxies on") << 1 << "hp:8080"
                                    << "fp:21";
        QTest::newRow("proxies off") << 0 << "<none>:<none>"
                                     << "<none>:<none>";
    }
    void theSystemProxyList()
    {
        QFETCH(int, goProxy);
        QFETCH(QString, http);
        QFETCH(QString, ftp);
        DiscoveryFixture fx;
        const QString key = QStringLiteral("Software\\Fixture Net\\Internet Settings");
        // One text holds both protocols and fills four rows: it is split at the semicolon, the
        // equals sign and the colon, so http=hp:8080 gives host hp and port 8080.
        writeUserValue(key, QStringLiteral("ProxyServer"),
                       QStringLiteral("ftp=fp:21;http=hp:8080"));
        // The switch is stored as four binary bytes, low byte first, and not as an integer;
        // 01000000 means 1. When it is 0 the whole list is ignored, hosts and ports alike.
        writeUserValue(key, QStringLiteral("ProxyEnable"),
                       QByteArray::fromHex(goProxy ? "01000000" : "00000000"));
        writeDefinitions(fx, {"Title=Net\nFileName=net\nPriority=2\nConfigType=REGISTRY\n"
                              "RegistryPath=Software\\Fixture Net\\\n"
                              "IExploreProxies=Internet Settings\\ProxyServer\n"
                              "IExploreGoProxy=Internet Settings\\ProxyEnable\n"});
        detect(fx);
        QCOMPARE(value(HTTPProxyRow) + QLatin1Char(':') + value(HTTPProxyPortRow), http);
        QCOMPARE(value(FTPProxyRow) + QLatin1Char(':') + value(FTPProxyPortRow), ftp);
    }

    void anAccountTextGivesAccountAndServer_data()
    {
        QTest::addColumn<int>("clawsPriority");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("server");
        QTest::newRow("no better source") << 5 << "jdoe"
                                          << "pop.mailer.net";
        QTest::newRow("a better source") << 0 << "cuser"
                                         << "pop.example.org";
    }
    void anAccountTextGivesAccountAndServer()
    {
        QFETCH(int, clawsPriority);
        QFETCH(QString, account);
        QFETCH(QString, server);
        DiscoveryFixture fx;
        writeHome(fx);
        fx.homeFile(QStringLiteral("mailer.ini"), "[Settings]\nPOPAccount=jdoe@pop.mailer.net\n");
        writeDefinitions(fx, {claws(clawsPriority),
                              "Title=Mailer\nFileName=mailer\nPriority=3\nConfigType=INIFILE\n"
                              "IniFile=~/mailer.ini\nEudoraPOPAccount=Settings\\POPAccount\n"});
        detect(fx);
        QCOMPARE(value(LoginNameRow), account);
        QCOMPARE(value(POPServerRow), server);
    }

    void aTokenNamesAnotherProperty_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("known name, any case") << "Account: %loginname%"
                                              << "Account: cuser";
        // An unknown name loses its percent signs and stays as text, whereas a lone % has no
        // partner and is left as it is.
        QTest::newRow("unknown name") << "A%Nobody%B"
                                      << "ANobodyB";
        QTest::newRow("only the first token") << "%LoginName%-%LoginName%"
                                              << "cuser-%LoginName%";
        QTest::newRow("a single %") << "50% off"
                                    << "50% off";
    }
    void aTokenNamesAnotherProperty()
    {
        QFETCH(QString, section);
        QFETCH(QString, expanded);
        // Names are looked up in the shared table, so filling the row is enough and no detection
        // has to run.
        InternetInfo()[LoginNameRow].Value = QStringLiteral("cuser");
        QCOMPARE(TInfoDetection::ExpandToken(section), expanded);
    }

    void aLongValueIsCut()
    {
        DiscoveryFixture fx;
        // Of the 3000 characters 1023 are kept: a value that is too long is shortened, not
        // dropped.
        fx.homeFile(QStringLiteral(".gitconfig"), "[user]\nname=" + QByteArray(3000, 'n') + "\n");
        writeDefinitions(fx, {git(0)});
        detect(fx);
        QCOMPARE(value(UserNameRow).size(), 1023);
    }

    void thePrioritiesDialogOffers()
    {
        DiscoveryFixture fx;
        QList<QByteArray> sections;
        // Twelve registry definitions of priority 0, three of which are replaced below: index 2 is
        // section 3, index 4 is section 5 and index 6 is section 7.
        for (int i = 1; i <= 12; ++i)
            sections.append("Title=Reg " + QByteArray::number(i) +
                            "\nFileName=r\nPriority=0\nConfigType=REGISTRY\n"
                            "RegistryPath=Software\\Fixture Reg\\\n");
        sections[2] = git(1);
        sections[4] = claws(0);
        sections[6] = konqueror(2); // no shortcut: not offered
        writeDefinitions(fx, sections);
        // All the registry definitions share the file name r, yet Reg 2 is the only one offered
        // through its shortcut, so the title matters to the match.
        fx.store().AddApp(
            {QStringLiteral("Git"), QStringLiteral("/usr/bin/"), QStringLiteral("git")});
        fx.store().AddApp(
            {QStringLiteral("Claws"), QStringLiteral("/usr/bin/"), QStringLiteral("claws-mail")});
        fx.store().AddApp(
            {QStringLiteral("Reg 2"), QStringLiteral("/usr/bin/"), QStringLiteral("r")});
        // Reads the store and the AppList.ini afresh on each call, so the last check sees what the
        // dialog has written.
        auto titles = [&] {
            QStringList out;
            for (const TAppDef &def : PriorityOrder(PriorityDefinitions(fx.store(), fx.appList())))
                out.append(def.Title);
            return out;
        };
        // A registry definition needs its key; then section 12 needs no shortcut.
        QCOMPARE(titles(), QStringList({"Claws", "Git"}));
        // Creating the key is what counts; no definition refers to the value x. Reg 1 and the
        // others below 12 still stay out for want of a shortcut.
        writeUserValue(QStringLiteral("Software\\Fixture Reg"), QStringLiteral("x"),
                       QStringLiteral("1"));
        // Equal priorities keep the file order.
        QCOMPARE(titles(), QStringList({"Reg 2", "Claws", "Reg 12", "Git"}));

        // Moving a line and confirming writes the new order; the last line goes no lower.
        TPrioritiesForm dialog;
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("AppListBox"));
        auto *down = dialog.findChild<QToolButton *>(QStringLiteral("DownBtn"));
        // Row 1 is Claws. Two clicks take it to row 3 and the third has no effect; up and down
        // then lead to row 2 and back. Reg 12 and Git have each moved up by one.
        list->setCurrentRow(1);
        down->click();
        down->click();
        down->click();
        dialog.findChild<QToolButton *>(QStringLiteral("UpBtn"))->click();
        down->click();
        QCOMPARE(list->currentRow(), 3);
        testsupport::saveScreenshot(&dialog, QStringLiteral("discovery-priorities"));
        dialog.findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        QCOMPARE(titles(), QStringList({"Reg 2", "Reg 12", "Git", "Claws"}));
    }

    void theDialogSuggestsAndWritesTheTickedValues()
    {
        DiscoveryFixture fx;
        writeHome(fx);
        writeDefinitions(fx, {claws(1), git(0), konqueror(0)});
        TTVRegistry &store = fx.store();
        store.SetAccountName(QStringLiteral("Set Before"));
        store.SetOutPort(0); // a port counts as empty at 0; the incoming one keeps its default
        TInfoDetectForm form;
        form.show();
        // A line is ticked when the store has no value for it yet. Name is not, because of Set
        // Before, nor is the incoming port, because of its default 110; the outgoing port was set
        // to 0 and is. Rows for which nothing was found, such as the proxy ports, get no line.
        QCOMPARE(shownLines(form),
                 QStringList(
                     {"Name=Git User", "Organization=Brenlow Ltd [x]",
                      "Email Address=git@example.org [x]",
                      "Incoming Mail (POP3)=pop.example.org [x]", "Incoming Port (POP3)=995",
                      "Outgoing Mail (SMTP)=smtp.example.org [x]", "Outgoing Port (SMTP)=587 [x]",
                      "POP3 Account=cuser [x]", "Proxy Server (HTTP)=proxy.example.org [x]",
                      "Proxy Server (FTP)=ftpproxy.example.org [x]"}));
        testsupport::saveScreenshot(&form, QStringLiteral("discovery-information"));

        // Untick the organisation, edit the account, type a password.
        auto *list = form.findChild<QTreeWidget *>(QStringLiteral("PropertyLV"));
        line(form, QStringLiteral("Organization"))->setCheckState(0, Qt::Unchecked);
        list->setCurrentItem(line(form, QStringLiteral("POP3 Account")));
        // F2 opens the editor of the current item. This QLineEdit does not exist below the list
        // until then, so it has to be looked up after the key press; Return commits the text.
        QTest::keyClick(list, Qt::Key_F2);
        auto *editor = list->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("edited"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(line(form, QStringLiteral("POP3 Account"))->text(1), QStringLiteral("edited"));
        form.findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->setText(QStringLiteral("pw"));
        form.findChild<QPushButton *>(QStringLiteral("NextBtn"))->click();

        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Lines without a tick leave the store as it was: the name stays, the organisation is
        // empty and 995 does not replace 110. Ticked lines are written with the text shown, hence
        // edited and not the detected cuser.
        QCOMPARE(store.AccountName(), QStringLiteral("Set Before"));
        QCOMPARE(store.AccountOrganisation(), QString());
        QCOMPARE(store.AccountEmail(), QStringLiteral("git@example.org"));
        QCOMPARE(store.InServer(), QStringLiteral("pop.example.org"));
        QCOMPARE(store.InPort(), 110);
        QCOMPARE(store.OutServer(), QStringLiteral("smtp.example.org"));
        QCOMPARE(store.OutPort(), 587);
        QCOMPARE(store.InAccount(), QStringLiteral("edited"));
        QCOMPARE(store.InPassword(), QStringLiteral("pw"));
        // No line of the list stands for this switch; it has to be on once the proxy hosts are
        // taken over.
        QVERIFY(store.ProxyEnabled());
        QCOMPARE(store.HttpProxy(), QStringLiteral("proxy.example.org"));
        QCOMPARE(store.FtpProxyHost(), QStringLiteral("ftpproxy.example.org"));
    }

    void aPortThatIsNoNumberStopsTheWriting()
    {
        DiscoveryFixture fx;
        // replace() changes the array in place, so it works on a copy of the constant.
        fx.homeFile(QStringLiteral(".claws-mail/accountrc"),
                    QByteArray(kAccountRc).replace("pop_port=995", "pop_port=abc"));
        writeDefinitions(fx, {claws(0)});
        // At 0 the port counts as empty, so its line is ticked and abc reaches the conversion.
        // With the default of 110 it would be left out and nothing would be thrown.
        fx.store().SetInPort(0);
        TInfoDetectForm form;
        form.show();
        // Called directly so that the exception reaches the macro; a click would send it through
        // Qt's signal delivery, which does not support that.
        QVERIFY_THROWS_EXCEPTION(EConvertError, form.NextBtnClick());
        QVERIFY(form.isVisible());
        // Values are written in the order of the list and not rolled back: the incoming server
        // precedes the bad port and is stored, the outgoing server follows it and is not.
        QCOMPARE(fx.store().InServer(), QStringLiteral("pop.example.org"));
        QCOMPARE(fx.store().OutServer(), QString());
    }

    void thePrioritiesButtonDetectsAgainAndBackLeaves()
    {
        DiscoveryFixture fx;
        writeHome(fx);
        writeDefinitions(fx, {claws(0), git(1)});
        // Without shortcuts the priorities dialog would not offer these two definitions, and there
        // would be no row 1 to move.
        fx.store().AddApp(
            {QStringLiteral("Git"), QStringLiteral("/opt/2/"), QStringLiteral("git")});
        fx.store().AddApp(
            {QStringLiteral("Claws"), QStringLiteral("/opt/1/"), QStringLiteral("claws-mail")});
        TInfoDetectForm form;
        form.show();
        QCOMPARE(line(form, QStringLiteral("Name"))->text(1), QStringLiteral("Claws User"));
        // Has to be set up before the click, which does not return until the modal dialog is
        // closed. Row 1 is Git; moving it up ranks it before Claws, so the second detection takes
        // the name from git.
        testsupport::whenModal([](QWidget *dialog) {
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("AppListBox"));
            list->setCurrentRow(1);
            dialog->findChild<QToolButton *>(QStringLiteral("UpBtn"))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        });
        form.findChild<QPushButton *>(QStringLiteral("PrioritiesBtn"))->click();
        QCOMPARE(line(form, QStringLiteral("Name"))->text(1), QStringLiteral("Git User"));
        form.findChild<QPushButton *>(QStringLiteral("BackBtn"))->click();
        // Back ends the form with a result of its own, and the name it showed does not reach the
        // store.
        QCOMPARE(form.result(), kModalBack);
        QCOMPARE(fx.store().AccountName(), QString());
    }
};
TOLVANE_TEST(InfoDetectionTest)
#include "InfoDetectionTest.moc"
