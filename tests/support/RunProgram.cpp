/*
 * Starts a child program, feeds it its whole input, waits for its end and returns exit code and
 * output in one value. Failures to start or to finish come back in that same value, with exit code
 * -1 and the reason in err, so a caller has no second error path to check. The two desktop
 * functions build environments to hand to runProgram(); they change a copy and leave the test's
 * own environment alone.
 */
#include "RunProgram.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

QString programPath(const QString &name)
{
    return qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/bin/") + name;
}

TProgramRun runProgram(const QString &program, const QStringList &args, const QByteArray &input,
                       int timeoutMs, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    TProgramRun run;
    // The time limit applies to the start and to the finish separately, so a call can take up to
    // about twice timeoutMs.
    if (!process.waitForStarted(timeoutMs)) {
        run.err = "did not start: " + process.errorString().toUtf8();
        return run;
    }
    process.write(input);
    // Closing the channel gives the child its end of input; a program that reads to the end would
    // otherwise wait until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish in time";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// An unreadable file and an empty one give the same result.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QProcessEnvironment germanDesktop()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES outrank LANG, so an inherited value would hide the language set
    // below.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    return env;
}

QProcessEnvironment englishDesktop()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    // An inherited LANGUAGE could still pick another language for the texts, so here it is
    // removed, not replaced.
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return env;
}

} // namespace testsupport
