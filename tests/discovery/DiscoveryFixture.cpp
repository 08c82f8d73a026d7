/*
 * Lays out a private set of files for discovery tests and points the process at it. The
 * constructor roots the settings store in the test's base folder and swaps XDG_DATA_DIRS for
 * sysData(); the destructor puts the old value back. The variable belongs to the whole process, so
 * fixtures whose lifetimes overlap must end in reverse order of creation. desktopEntry() and
 * program() make missing parent folders and abort through qFatal when a file cannot be opened.
 */
#include "DiscoveryFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace discoverytest {

DiscoveryFixture::DiscoveryFixture()
    : m_store(std::make_unique<TTVRegistry>())
{
    m_store->SetRoot(m_env.baseFolder());
    m_store->SetFirstUse(false);
    QDir().mkpath(tree());
    m_oldDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", sysData().toUtf8());
}

DiscoveryFixture::~DiscoveryFixture()
{
    if (m_oldDataDirs.isEmpty())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", m_oldDataDirs);
}

QString DiscoveryFixture::desktopEntry(const QString &dataFolder, const QString &id,
                                       const QByteArray &lines) const
{
    const QString path = dataFolder + QStringLiteral("/applications/") + id;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write("[Desktop Entry]\n" + lines);
    return QFileInfo(path).absoluteFilePath();
}

void DiscoveryFixture::writeAppList(const QByteArray &text) const
{
    m_env.writeFile(QStringLiteral("base/AppList.ini"), text);
}

QString DiscoveryFixture::program(const QString &relative, bool executable) const
{
    const QString path = tree() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // The literal is in two pieces because a hex escape takes in every hex digit after it: the E
    // of "ELF" would become part of "\x7f".
    file.write("\x7f"
               "ELF fake program\n");
    file.close();
    QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        mode |= QFile::ExeOwner;
    file.setPermissions(mode);
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

void DiscoveryFixture::homeFile(const QString &relative, const QByteArray &text) const
{
    m_env.writeFile(QStringLiteral("home/") + relative, text);
}

QByteArray appListOf(const QList<QStringList> &definitions)
{
    QByteArray text;
    for (int i = 0; i < definitions.size(); ++i) {
        const QStringList &def = definitions[i];
        // Sections count from 1. {"Pan", "pan", "X=1"} in first place gives "[Application #1]",
        // "Title=Pan", "FileName=pan", "X=1" and a blank line; value() turns a missing title or
        // file name into an empty one.
        text += "[Application #" + QByteArray::number(i + 1) + "]\n";
        text += "Title=" + def.value(0).toUtf8() + "\nFileName=" + def.value(1).toUtf8() + "\n";
        for (const QString &line : def.mid(2))
            text += line.toUtf8() + "\n";
        text += "\n";
    }
    return text;
}

} // namespace discoverytest
