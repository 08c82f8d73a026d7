#pragma once

// The phonebook file rasphone.pbk in the Root folder: an INI file with one section per dial-up
// entry. Entries keep the order of their sections; names ignore letter case, as section names
// do. Passwords are kept as the settings store keeps its own: in the desktop's Secret Service
// where one runs (the file holds a marker), else scrambled; a phonebook read first with a
// service moves its scrambled passwords into it.

#include "schedmgr/PhoneEntry.h"

#include <QList>
#include <QString>

class TPhonebook final
{
public:
    // The phonebook of the Root folder; empty when no absolute Root folder is set.
    static QString DefaultFileName();
    // Whether a text can be an entry name (a section name that reads back as written).
    static bool ValidName(const QString &name);

    // Rereads the file (an empty file name or a missing file gives no entries). False when the
    // phonebook cannot be read: no Root folder, or a file that does not open.
    bool Load(const QString &fileName);
    bool Loaded() const { return m_loaded; }
    QString FileName() const { return m_fileName; }

    const QList<TPhoneEntry> &Entries() const { return m_entries; }
    int IndexOf(const QString &name) const; // from 0; -1 when there is none
    const TPhoneEntry *Find(const QString &name) const;
    // The entry's password in plain text, from the Secret Service when it is kept there. Throws
    // Exception when the service does not answer or the keyring stays locked.
    static QString PasswordOf(const TPhoneEntry &entry);

    // Adds the entry or replaces the one of that name, in the file and in the list. Throws
    // EInOutError when the file cannot be written.
    void Save(const TPhoneEntry &entry);
    // False when there is no such entry.
    bool Delete(const QString &name);
    // False when there is no entry oldName or newName is not valid or names another entry.
    bool Rename(const QString &oldName, const QString &newName);

private:
    // Writes the entry over the one at that index (renaming its section when the name differs),
    // or as a new section when the index is -1.
    void Write(TPhoneEntry stored, int existing);
    bool Protect() const;
    void MovePasswordsToSecretService();

    QString m_fileName;
    bool m_loaded = false;
    QList<TPhoneEntry> m_entries;
    bool m_moveTried = false;
};
