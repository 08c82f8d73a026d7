/*
 * Checks what ShellExecute does with programs, with documents, folders and web addresses, and with
 * targets it cannot start. The programs are small scripts that record how they were called, and
 * the tests poll for that record because a script finishes in its own time. Documents and
 * addresses reach an OpenRecorder through URL handlers, so no desktop application has to open. A
 * result above 32 counts as success, 32 or less as an error.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Process.h"
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

// A program that writes its argument count, its arguments and its working folder to a file.
QString recordingScript(const testsupport::TestEnv &env, const QString &name, const QString &out)
{
    // The record is written under a temporary name and then renamed, so once the final name exists
    // the content is complete. A waiting test could otherwise read half a record. One argument
    // /SAGESET: gives the lines "1", "</SAGESET:>" and the working folder.
    return env.writeScript(name, "{ echo \"$#\"; for a in \"$@\"; do printf '<%s>' \"$a\"; done; "
                                 "echo; pwd; } > '" +
                                     out.toUtf8() + ".tmp' && mv '" + out.toUtf8() + ".tmp' '" +
                                     out.toUtf8() + "'\n");
}

// Empty lines are dropped: a call without arguments prints "0", a blank line and the folder, and
// comes back as two items. An unreadable file gives an empty list.
QStringList recorded(const QString &out)
{
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Stands in for the desktop's opener.
class OpenRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class ShellTest : public QObject
{
    Q_OBJECT

private slots:
    void programGetsParametersAsOneArgument_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QStringList>("expected"); // count, then the arguments

        QTest::newRow("no parameters") << "" << QStringList{"0"};
        QTest::newRow("path with blanks stays whole")
            << "/SAGERUN:/home/u/My Missions/find it.agm"
            << QStringList{"1", "</SAGERUN:/home/u/My Missions/find it.agm>"};
        // Had a shell interpreted this text, touch would have left files in the working folder;
        // the check for an empty base folder at the end of the test looks for them.
        QTest::newRow("shell characters are plain text")
            << "$(touch pwned); `touch pwned2` 'q' \"dq\" | & > x *"
            << QStringList{"1", "<$(touch pwned); `touch pwned2` 'q' \"dq\" | & > x *>"};
    }
    void programGetsParametersAsOneArgument()
    {
        QFETCH(QString, parameters);
        QFETCH(QStringList, expected);
        testsupport::TestEnv env;
        const QString out = env.path() + "/out";
        const QString agent = recordingScript(env, QStringLiteral("agents/my agent"), out);
        QVERIFY(ShellExecute(agent, parameters, env.baseFolder()) > 32);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        const QStringList lines = recorded(out);
        // The last line is the working folder and is compared separately, in canonical form
        // because pwd may print a path with links resolved.
        QCOMPARE(lines.mid(0, lines.size() - 1), expected);
        QCOMPARE(lines.last(), QDir(env.baseFolder()).canonicalPath());
        QVERIFY(QDir(env.baseFolder()).isEmpty());
    }

    void scriptWithoutExecPermissionRunsThroughItsInterpreter()
    {
        testsupport::TestEnv env;
        const QString out = env.path() + "/out";
        const QString agent = recordingScript(env, QStringLiteral("plain.sh"), out);
        // Without the execute bit the file cannot be started directly, so the expected command
        // names the interpreter first, then the script, then the parameters as one argument.
        QFile::setPermissions(agent, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ProgramCommand(agent, QStringLiteral("/SAGESET:")),
                 QStringList({QStringLiteral("/bin/sh"), agent, QStringLiteral("/SAGESET:")}));
        QVERIFY(ShellExecute(agent, QStringLiteral("/SAGESET:"), QString()) > 32);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        // No working folder was passed, so the third recorded line is left out of the comparison.
        QCOMPARE(recorded(out).mid(0, 2), QStringList({"1", "</SAGESET:>"}));
    }

    void everythingElseGoesToTheOpener()
    {
        testsupport::TestEnv env;
        OpenRecorder opener;
        // The handler is called by its slot name, so "open" has to match the slot in OpenRecorder.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener, "open");
        const QString document = env.writeFile(QStringLiteral("notes.txt"), "#! not at the start");
        QFile::setPermissions(document, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString text = env.writeFile(QStringLiteral("readme.txt"), "hello");

        QCOMPARE(ShellExecute(text, QStringLiteral("ignored"), QString()), kShellSuccess);
        QCOMPARE(ShellExecute(env.path() + "/base", QString(), QString()), kShellSuccess);
        QCOMPARE(ShellExecute(QStringLiteral("https://example.org/a b"), QString(), QString()),
                 kShellSuccess);
        // URL handlers apply to the whole process; removing them keeps later tests from sending
        // their URLs to this recorder.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

        // The list also proves the order of the calls, and that the parameters given with a
        // document leave no trace in its URL.
        QCOMPARE(opener.urls,
                 QList<QUrl>({QUrl::fromLocalFile(text), QUrl::fromLocalFile(env.path() + "/base"),
                              QUrl(QStringLiteral("https://example.org/a b"))}));
    }

    void failuresAreAtMost32()
    {
        testsupport::TestEnv env;
        QCOMPARE(ShellExecute(env.path() + "/missing", QString(), QString()), 2);
        QCOMPARE(ShellExecute(QString(), QString(), QString()), 2);
        const QString agent = env.writeScript(QStringLiteral("a"), "exit 0\n");
        // The script itself is fine here; the missing working folder alone has to make the call
        // fail.
        QVERIFY(ShellExecute(agent, QString(), env.path() + "/no such folder") <= 32);
    }
};

TOLVANE_TEST(ShellTest)
#include "ShellTest.moc"
