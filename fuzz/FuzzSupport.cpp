/*
 * Gives the fuzz harnesses one temporary folder per process, input files inside it and a way to
 * stop; WriteFile goes through Folder, so the environment is set before the first input is
 * written.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

QString Folder()
{
    // The initialiser runs on the first call only. A harness that creates a QGuiApplication has to
    // call this beforehand, because the platform is read at that point.
    static QTemporaryDir *folder = [] {
        auto *dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tolvane-fuzz-XXXXXX"));
        const QString path = dir->path();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TOLVANE_REGISTRY", QFile::encodeName(path + QStringLiteral("/registry.db")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path + QStringLiteral("/data")));
        qputenv("HOME", QFile::encodeName(path));
        return dir;
    }();
    return folder->path();
}

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = Folder() + QLatin1Char('/') + name;
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Broken("the input file could be written", path);
    return path;
}

QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

void Broken(const char *what, const QString &detail)
{
    std::fprintf(stderr, "PROPERTY BROKEN: %s\n%s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace fuzz
