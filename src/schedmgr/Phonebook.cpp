#include "schedmgr/Phonebook.h"

#include "platform/Exceptions.h"
#include "platform/IniProfile.h"
#include "settings/SafeRegIniFile.h"
#include "settings/SecretService.h"
#include "settings/TVRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kUserName = QStringLiteral("UserName");
const QString kPassword = QStringLiteral("Password");
const QString kAreaCode = QStringLiteral("AreaCode");
const QString kPhoneNumber = QStringLiteral("LocalPhoneNumber");
const QString kDeviceName = QStringLiteral("DeviceName");
const QString kTerminal = QStringLiteral("TerminalAfterDial");
const QString kUpCommand = QStringLiteral("UpCommand");
const QString kDownCommand = QStringLiteral("DownCommand");

// The profile reader drops one pair of matching quotes around a value; a value that has them of
// its own (a quoted command) gets an extra pair so that it reads back as written.
QString Quoted(const QString &value)
{
    // The command "a b" with its quotes is written as ""a b"", and 'x' as "'x'"; a lone quote
    // character is no pair and stays as it is.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

} // namespace

QString TPhonebook::DefaultFileName()
{
    const QString root = TVRegistry().Root();
    if (!QDir::isAbsolutePath(root))
        return {};
    // Nothing is put between the two parts, so Root has to end with a slash.
    return root + QStringLiteral("rasphone.pbk");
}

bool TPhonebook::ValidName(const QString &name)
{
    // IndexOf trims the name it is asked for, so a stored name with blanks at its ends could never
    // be found again. Brackets and control characters such as a line break would spoil the section
    // header.
    if (name.isEmpty() || name != name.trimmed())
        return false;
    for (const QChar c : name) {
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool TPhonebook::Load(const QString &fileName)
{
    m_fileName = fileName;
    m_entries.clear();
    const QFileInfo info(fileName);
    m_loaded = !fileName.isEmpty() && info.absoluteDir().exists() &&
               (!info.exists() || (info.isFile() && info.isReadable()));
    if (!m_loaded)
        return false;
    if (info.exists()) {
        Protect(); // a phonebook left readable by others is closed again
        RemoveProfileLeftovers(fileName);
    }

    for (const QString &section : GetPrivateProfileSectionNames(fileName)) {
        if (!ValidName(section) || IndexOf(section) >= 0)
            continue;
        auto read = [&](const QString &key) {
            return GetPrivateProfileString(section, key, QString(), fileName);
        };
        TPhoneEntry entry;
        entry.EntryName = section;
        entry.UserName = read(kUserName);
        const QString password = read(kPassword);
        if (TSecretService::IdOfMarker(password).isEmpty())
            entry.Password = TSecretService::Reveal(password); // the scrambled form
        else
            entry.KeptPassword = password;
        entry.AreaCode = read(kAreaCode);
        entry.LocalPhoneNumber = read(kPhoneNumber);
        entry.DeviceName = read(kDeviceName);
        entry.TerminalAfterDial = TSafeRegIniFile::DecodeInteger(read(kTerminal), 0) != 0;
        entry.UpCommand = read(kUpCommand);
        entry.DownCommand = read(kDownCommand);
        m_entries.append(entry);
    }
    MovePasswordsToSecretService();
    return true;
}

void TPhonebook::MovePasswordsToSecretService()
{
    // Once for the phonebook: without a service every later read would ask for one again.
    const bool scrambled = std::any_of(m_entries.begin(), m_entries.end(),
                                       [](const TPhoneEntry &e) { return !e.Password.isEmpty(); });
    if (m_moveTried || !scrambled)
        return;
    m_moveTried = true;
    try {
        if (!TSecretService::Available())
            return;
        const QList<TPhoneEntry> entries = m_entries;
        for (const TPhoneEntry &entry : entries) {
            if (!entry.Password.isEmpty())
                Save(entry);
        }
    } catch (const Exception &) {
        // What did not move stays scrambled, readable as before.
    }
}

QString TPhonebook::PasswordOf(const TPhoneEntry &entry)
{
    if (!entry.Password.isEmpty() || entry.KeptPassword.isEmpty())
        return entry.Password;
    return TSecretService::Reveal(entry.KeptPassword);
}

int TPhonebook::IndexOf(const QString &name) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).EntryName.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TPhoneEntry *TPhonebook::Find(const QString &name) const
{
    const int i = IndexOf(name);
    // Points into m_entries, so it must not be used after a Load, Save, Delete or Rename.
    return i < 0 ? nullptr : &m_entries.at(i);
}

void TPhonebook::Save(const TPhoneEntry &entry)
{
    const int existing = IndexOf(entry.EntryName);
    TPhoneEntry stored = entry;
    if (existing >= 0)
        stored.EntryName = m_entries.at(existing).EntryName; // the section keeps its spelling
    Write(stored, existing);
}

void TPhonebook::Write(TPhoneEntry stored, int existing)
{
    if (!m_loaded || !ValidName(stored.EntryName))
        throw EInOutError(
            QCoreApplication::translate("TPhonebook", "Unable to write to %1").arg(m_fileName));
    // A kept password that was never read stays where it is; a typed one (or none) replaces
    // what the entry had.
    QString password = stored.KeptPassword;
    if (!stored.Password.isEmpty() || stored.KeptPassword.isEmpty())
        password = TSecretService::Seal(
            existing >= 0 ? m_entries.at(existing).KeptPassword : QString(), stored.Password,
            QCoreApplication::translate("TPhonebook", "Tolvane dial-up password (%1)")
                .arg(stored.EntryName));
    const bool kept = !TSecretService::IdOfMarker(password).isEmpty();
    stored.KeptPassword = kept ? password : QString();
    if (kept)
        stored.Password.clear();
    const QString renamedFrom =
        existing >= 0 && stored.EntryName != m_entries.at(existing).EntryName
            ? m_entries.at(existing).EntryName
            : QString();
    const QList<std::pair<QString, QString>> values = {
        {kUserName, Quoted(stored.UserName)},
        {kPassword, password},
        {kAreaCode, Quoted(stored.AreaCode)},
        {kPhoneNumber, Quoted(stored.LocalPhoneNumber)},
        {kDeviceName, Quoted(stored.DeviceName)},
        {kTerminal, stored.TerminalAfterDial ? QStringLiteral("1") : QStringLiteral("0")},
        {kUpCommand, Quoted(stored.UpCommand)},
        {kDownCommand, Quoted(stored.DownCommand)},
    };
    // Private before the first key goes in; the replacement keeps the file's mode. The whole
    // entry, renamed or not, goes in with one replacement of the file, so a kill at any moment
    // leaves either the old entry or the new one.
    if (!Protect() || !WritePrivateProfileKeys(stored.EntryName, values, m_fileName, renamedFrom))
        throw EInOutError(
            QCoreApplication::translate("TPhonebook", "Unable to write to %1").arg(m_fileName));
    if (existing >= 0 && renamedFrom.isEmpty()) {
        m_entries[existing] = stored;
        return;
    }
    if (existing >= 0)
        m_entries.removeAt(existing); // a renamed entry comes last, as its section does
    m_entries.append(stored);
}

bool TPhonebook::Delete(const QString &name)
{
    const int i = IndexOf(name);
    if (i < 0 || !DeletePrivateProfileSection(m_entries.at(i).EntryName, m_fileName))
        return false;
    try {
        TSecretService::Seal(m_entries.at(i).KeptPassword, QString(), QString());
    } catch (const Exception &) {
        // The entry is gone; a secret left behind names nothing.
    }
    m_entries.removeAt(i);
    return true;
}

bool TPhonebook::Rename(const QString &oldName, const QString &newName)
{
    const int i = IndexOf(oldName);
    if (i < 0 || !ValidName(newName))
        return false;
    const int other = IndexOf(newName);
    if (other >= 0 && other != i)
        return false;
    if (m_entries.at(i).EntryName == newName)
        return true;
    TPhoneEntry renamed = m_entries.at(i);
    renamed.EntryName = newName;
    Write(renamed, i);
    return true;
}

bool TPhonebook::Protect() const
{
    // The file holds the entries' passwords: readable by its owner only, from its first byte.
    const QByteArray name = QFile::encodeName(m_fileName);
    // The mode 0600 applies only to a file created here; an existing one is corrected below.
    // O_NOFOLLOW makes the open fail when the file name itself is a symbolic link.
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    // The mask 077 picks the group and other bits: 0644 leaves 044 and is changed to 0600, while
    // 0600 leaves 0 and is not touched. Working on the descriptor checks and changes the very file
    // that was opened.
    const bool ok = ::fstat(fd, &st) == 0 && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return ok;
}
