#pragma once

// A base folder with an AppList.ini written by the test, a tree of fake program files beside
// it, and a settings store of its own (HOME is the test's folder too). The desktop entries come
// from two data folders of its own: the data home and sysData() (XDG_DATA_DIRS).

#include "TestEnv.h"

#include "settings/TVRegistry.h"

#include <QString>

#include <memory>

namespace discoverytest {

class DiscoveryFixture final
{
public:
    DiscoveryFixture();
    ~DiscoveryFixture();
    DiscoveryFixture(const DiscoveryFixture &) = delete;
    DiscoveryFixture &operator=(const DiscoveryFixture &) = delete;

    testsupport::TestEnv &env() { return m_env; }
    TTVRegistry &store() { return *m_store; }
    QString base() const { return m_env.baseFolder(); }
    QString tree() const { return m_env.path() + QStringLiteral("/tree/"); }
    QString home() const { return m_env.path() + QStringLiteral("/home/"); }

    void writeAppList(const QByteArray &text) const;
    QString appList() const { return base() + QStringLiteral("AppList.ini"); }
    // A file below tree(); executable unless told otherwise. Returns its folder with "/".
    QString program(const QString &relative, bool executable = true) const;
    QString sysData() const { return m_env.path() + QStringLiteral("/sysdata/"); }
    // "applications/" + id below dataFolder, a "[Desktop Entry]" of lines; returns its path.
    QString desktopEntry(const QString &dataFolder, const QString &id,
                         const QByteArray &lines) const;
    // A file below the home folder.
    void homeFile(const QString &relative, const QByteArray &text) const;

private:
    testsupport::TestEnv m_env;
    std::unique_ptr<TTVRegistry> m_store;
    QByteArray m_oldDataDirs;
};

// "[Application #n]" sections made of (title, file name, extra lines).
QByteArray appListOf(const QList<QStringList> &definitions);

} // namespace discoverytest
