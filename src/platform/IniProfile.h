#pragma once

// The profile functions: reading and writing INI files the way the program's files and its agents
// expect them. Section and key names ignore letter case, blanks around names and values are
// trimmed, a value in matching quotes loses them, lines starting with ";" are comments, and a value
// is cut at 1023 characters. Files with LF or CR LF line ends are read; writes keep every other
// byte of the file as it was, use the file's own line ends (CR LF for a new file) and create the
// file and the section when they are missing. Files are UTF-8.
//
// Reads never fail: a missing or unreadable file reads as empty. Writes return false when the file
// cannot be written, or when a name or value would not survive as one line of the file (a line
// break anywhere, "=" in a key, "]" in a section name); the file is then left untouched. Each
// write replaces the file whole, at once, and writers of one file (in any process) take turns
// from their read to their replacement, so no change is lost.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

inline constexpr int kProfileValueMax = 1023;

// The value of key in section, or def when the file, the section or the key is missing.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def,
                                const QString &fileName);

// Sets key in section to value, adding the key (after the section's last key) or the section (at
// the end of the file) when missing.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName);

// Several keys of one section in one replacement of the file, each set as
// WritePrivateProfileString sets it. When renamedFrom names a section, that section first moves to
// the end of the file under the new name, with all its keys; letter case alone may change.
bool WritePrivateProfileKeys(const QString &section,
                             const QList<std::pair<QString, QString>> &values,
                             const QString &fileName, const QString &renamedFrom = {});

// Section names in file order, each once (the first spelling wins).
QStringList GetPrivateProfileSectionNames(const QString &fileName);

// Key names of the section in file order, each once; empty when the section is missing.
QStringList GetPrivateProfileKeyNames(const QString &section, const QString &fileName);

// Removes the key's line; a missing key or file is not an error.
bool DeletePrivateProfileKey(const QString &section, const QString &key, const QString &fileName);

// Removes the section's header and every line up to the next section (each occurrence of it); a
// missing section or file is not an error.
bool DeletePrivateProfileSection(const QString &section, const QString &fileName);

// Removes the temporary copies that writes of the file left behind when their process was killed.
void RemoveProfileLeftovers(const QString &fileName);
