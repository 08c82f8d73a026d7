#pragma once

// A private world for one test: a temporary settings store, XDG folders and base folder, so no
// test ever touches the user's home. Construct it before anything reads the settings.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace testsupport {

class TestEnv final
{
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString path() const { return m_dir.path(); }
    QString registryFile() const; // the TOLVANE_REGISTRY file
    QString baseFolder() const;   // an existing empty folder, with a trailing "/"
    QString configHome() const;   // XDG_CONFIG_HOME
    QString dataHome() const;     // XDG_DATA_HOME

    // Writes a file (creating its folders) and returns its full path.
    QString writeFile(const QString &relative, const QByteArray &contents) const;
    // Writes an executable shell script; the body follows a "#!/bin/sh" line.
    QString writeScript(const QString &relative, const QByteArray &body) const;

private:
    QTemporaryDir m_dir;
    std::vector<QByteArray> m_oldEnv;
};

// The lines of a text file, empty ones left out; none when it does not exist.
QStringList Lines(const QString &path);

} // namespace testsupport
