#pragma once

// A real Secret Service on the test's private bus: gnome-keyring-daemon with a login keyring of
// its own in a temporary folder, unlocked with a password the test gives it. Running() is false
// (and Why() tells) when the daemon cannot start here; such a test skips.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TSecretServiceRun final
{
public:
    TSecretServiceRun();
    ~TSecretServiceRun();

    bool Running() const { return m_running; }
    QString Why() const { return m_why; }
    // Locks the login keyring, as the desktop does when the screen locks.
    bool Lock();
    // The passwords kept for the program: label and secret of each item of the login keyring.
    QStringList Secrets() const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    bool m_running = false;
    QString m_why;
};

} // namespace testsupport
