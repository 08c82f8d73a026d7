#pragma once

// The desktop's Secret Service as the module tolvane-secrets.so hands it out: libsecret and the
// GLib stack under it load with that module, when a password is first kept or read, rather than
// with every program that links the settings store. Its one entry, TolvaneSecretBackend(),
// returns the table; each call returns false with the reason in error.

#include <QString>

struct TSecretBackend
{
    // True when a Secret Service answers on the session bus and can list its keyrings.
    bool (*Available)();
    bool (*Store)(const QString &id, const QString &label, const QString &password, QString &error);
    // The password under id, empty when none is kept. A locked keyring is waited for up to
    // unlockWaitMs, or (0) unlocked through the desktop's own prompt.
    bool (*Lookup)(const QString &id, int unlockWaitMs, QString &password, QString &error);
    // Failures are ignored.
    void (*Remove)(const QString &id);
};

using TSecretBackendEntry = const TSecretBackend *();
inline constexpr char kSecretBackendEntry[] = "TolvaneSecretBackend";
inline constexpr char kSecretBackendFile[] = "tolvane-secrets.so";
