#pragma once

// Runs one of our programs (or any other) to its end and keeps what it printed, for tests of the
// command-line tools and the programs that other programs start.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

struct TProgramRun
{
    int exitCode = -1; // -1: crashed, or did not finish in time
    QByteArray out;
    QByteArray err;
    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// The program <build>/bin/<name>.
QString programPath(const QString &name);

// environment: the program's own, the test's by default (a language, say).
TProgramRun
runProgram(const QString &program, const QStringList &args, const QByteArray &input = {},
           int timeoutMs = 60000,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// A file's bytes; the empty array when it cannot be read.
QByteArray fileBytes(const QString &path);

// The environment of a desktop session in German (the language and the locale, as a user sets
// them, with no LC_ALL above them), or in English, for a program a test starts.
QProcessEnvironment germanDesktop();
QProcessEnvironment englishDesktop();

} // namespace testsupport
