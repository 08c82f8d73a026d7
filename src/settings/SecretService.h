#pragma once

// The desktop's Secret Service (GNOME Keyring, KWallet) through libsecret: the passwords of the
// settings store are kept there, each under an id of its own, and the store holds only a marker
// naming that id. A password of a locked keyring is waited for: up to the time set with
// SetUnlockWait (a scheduled run's limit), else the service is asked to unlock, which shows the
// desktop's own prompt. The libsecret side is the module tolvane-secrets.so (SecretBackend.h),
// loaded at the first call that needs it; without it no service is available, and a password
// kept in one cannot be read.

#include <QString>

class TSecretService final
{
public:
    // True when a Secret Service answers on the session bus.
    static bool Available();

    // The text the store keeps in place of a password, and the id it names (empty when text is
    // no marker).
    static QString Marker(const QString &id);
    static QString IdOfMarker(const QString &text);
    static QString NewId();

    // Stores or replaces the password under id. Throws Exception.
    static void Store(const QString &id, const QString &label, const QString &password);
    // The password under id; empty when none is kept. Throws Exception when the service does not
    // answer or the keyring stays locked.
    static QString Lookup(const QString &id);
    // Forgets the password under id; failures are ignored (the marker is gone already).
    static void Remove(const QString &id);

    // The password a stored text stands for: a marker's secret, else the scrambled form undone
    // (hexadecimal digits). Throws Exception as Lookup does.
    static QString Reveal(const QString &stored);
    // The text to store for password in place of what was stored: a marker where the service
    // runs (keeping the old marker's id), else the scrambled form; the empty text for no
    // password, which also removes the old marker's secret. Throws Exception as Store does.
    static QString Seal(const QString &stored, const QString &password, const QString &label);

    // How long a lookup waits for a locked keyring without asking the user; 0: ask at once.
    static void SetUnlockWait(int ms);
};
