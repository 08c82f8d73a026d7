/*
 * Points the process at a fresh temporary folder by setting environment variables, and puts the
 * old values back at the end. Programs started meanwhile inherit the same variables and so share
 * the settings and folders of the test. The table of names drives both saving and restoring, while
 * the path functions derive from the one temporary folder. The remaining functions create and read
 * files for the tests.
 */
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iterator>
#include <sys/mman.h>

namespace testsupport {

namespace {
// A variable set in the constructor must be listed here, or its value would leak into the next
// test. The position in this table is also the index into m_oldEnv.
const char *const kVars[] = {
    "TOLVANE_REGISTRY", "XDG_CONFIG_HOME",    "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME",
    "XDG_STATE_HOME",   "TOLVANE_SHARED_TEXT"};
constexpr int kVarCount = int(std::size(kVars));
} // namespace

TestEnv::TestEnv()
{
    for (int i = 0; i < kVarCount; ++i)
        m_oldEnv.push_back(qgetenv(kVars[i]));
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("cache"));
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    QDir(m_dir.path()).mkpath(QStringLiteral("base"));
    qputenv("TOLVANE_REGISTRY", registryFile().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CACHE_HOME", (m_dir.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("HOME", (m_dir.path() + QStringLiteral("/home")).toUtf8());
    // The state folder is only named here; unlike the others it is not created.
    qputenv("XDG_STATE_HOME", (m_dir.path() + QStringLiteral("/state")).toUtf8());
    // Instance-message texts of tests running side by side never meet.
    qputenv("TOLVANE_SHARED_TEXT",
            QStringLiteral("/TVMsgDataMap.%1").arg(QFileInfo(m_dir.path()).fileName()).toUtf8());
}

TestEnv::~TestEnv()
{
    // The instance-message text of this world, under its own name, goes with it: unlinked after
    // the environment is restored, the name would be another one and the object would stay.
    ::shm_unlink(qgetenv("TOLVANE_SHARED_TEXT").constData());
    for (int i = 0; i < kVarCount; ++i) {
        // A null value means the variable did not exist, which differs from one set to the empty
        // text; the former is removed again, the latter restored as empty.
        if (m_oldEnv[i].isNull())
            qunsetenv(kVars[i]);
        else
            qputenv(kVars[i], m_oldEnv[i]);
    }
}

QString TestEnv::registryFile() const
{
    return m_dir.path() + QStringLiteral("/config/registry.db");
}
// The slash at the end lets a file name be appended directly; the other folder functions return
// none.
QString TestEnv::baseFolder() const
{
    return m_dir.path() + QStringLiteral("/base/");
}
QString TestEnv::configHome() const
{
    return m_dir.path() + QStringLiteral("/config");
}
QString TestEnv::dataHome() const
{
    return m_dir.path() + QStringLiteral("/data");
}

// An existing file is replaced. The path must be relative, because an absolute one would be used
// as it stands and lead out of the temporary folder. A file that cannot be opened ends the whole
// test program.
QString TestEnv::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString full = QDir(m_dir.path()).filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write test file %s", qPrintable(full));
    f.write(contents);
    return full;
}

QString TestEnv::writeScript(const QString &relative, const QByteArray &body) const
{
    const QString full = writeFile(relative, "#!/bin/sh\n" + body);
    // Adds the execute bits to the permissions the file already has. The file was closed when
    // writeFile() returned, so it can be run straight away.
    QFile::setPermissions(full, QFile::permissions(full) | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return full;
}

// Splits at line feeds only: "a\n\nb\n" gives "a" and "b", and a carriage return stays part of its
// line.
QStringList Lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace testsupport
