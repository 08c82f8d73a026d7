/*
 * Translates key paths and the currently open key into row ids of the shared store, and sends
 * value access either there or to the autostart entries. OpenKey resolves a path through BaseOf
 * and SplitPath, then records the id, the path and whether this is the Run key; later value calls
 * depend on that recorded state. Typed reads pass through ReadTyped and writes through WriteValue,
 * which keeps type checks and routing in one place. The INI layer sits on top: a section call
 * saves the open key, opens the section by its full path, does its work and lets KeyRestorer go
 * back.
 */
#include "platform/Registry.h"

#include "platform/Autostart.h"
#include "platform/Exceptions.h"
#include "platform/RegistryDatabase.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

const QChar Separator = QLatin1Char('\\');

// Key paths name one key per component; empty components (doubled or trailing "\") are dropped.
QStringList SplitPath(const QString &key)
{
    // For example "\Software\\App\" gives Software, App. An empty path or a lone "\" gives an
    // empty list, which stands for the starting key itself.
    return key.split(Separator, Qt::SkipEmptyParts);
}

// Puts the previously open key back when a section operation ends, however it ends.
class KeyRestorer final
{
public:
    explicit KeyRestorer(TRegistry &registry)
        : m_registry(registry)
        , m_wasOpen(registry.HasCurrentKey())
        , m_path(registry.CurrentPath())
    {
    }
    ~KeyRestorer()
    {
        // Closing first means that a failed reopening leaves no key open, rather than the section.
        m_registry.CloseKey();
        if (m_wasOpen) {
            // An exception leaving a destructor would end the process, so it stops here.
            try {
                // The leading "\" makes the saved path count from the root. With false, a key
                // deleted in the meantime is not made again; the registry then stays closed.
                m_registry.OpenKey(Separator + m_path, false);
            } catch (...) {
                // The operation's own failure, if any, is the one to report.
            }
        }
    }
    KeyRestorer(const KeyRestorer &) = delete;
    KeyRestorer &operator=(const KeyRestorer &) = delete;

private:
    TRegistry &m_registry;
    // Kept beside the path because an opened root also has an empty path and would otherwise look
    // like no open key.
    bool m_wasOpen;
    QString m_path;
};

} // namespace

TRegistry::TRegistry()
    : m_db(RegistryDatabase::ForFile(StoreFileName()))
    , m_currentKeyId(RegistryDatabase::RootId(m_root))
{
}

TRegistry::~TRegistry() = default;

QString TRegistry::StoreFileName()
{
    // A variable that is set but empty counts as not set.
    const QString overridden = qEnvironmentVariable("TOLVANE_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tolvane/registry.db");
}

QString TRegistry::RootKeyName(HKEY root)
{
    switch (root) {
    case HKEY::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    }
    return QString();
}

void TRegistry::SetRootKey(HKEY root)
{
    CloseKey();
    m_root = root;
    // CloseKey has just reset the id to the old root's, so it must be set again once m_root has
    // changed.
    m_currentKeyId = RegistryDatabase::RootId(root);
}

TRegistry::Base TRegistry::BaseOf(const QString &key) const
{
    // With "Software\App" open, "Sub" starts at that key, while "\Sub" starts at the root.
    if (key.startsWith(Separator) || !m_open)
        return {RegistryDatabase::RootId(m_root), {}};
    return {m_currentKeyId, m_currentComponents};
}

qint64 TRegistry::ValueKey() const
{
    return m_open ? m_currentKeyId : RegistryDatabase::RootId(m_root);
}

QString TRegistry::KeyName() const
{
    return m_currentPath.isEmpty() ? RootKeyName(m_root)
                                   : RootKeyName(m_root) + Separator + m_currentPath;
}

void TRegistry::Batch(const std::function<void()> &work)
{
    m_db->Batch(work);
}

void TRegistry::ForgetOverwritten()
{
    m_db->ForgetOverwritten();
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const Base base = BaseOf(key);
    const QStringList relative = SplitPath(key);
    const qint64 id =
        canCreate ? m_db->CreateKey(base.id, relative) : m_db->FindKey(base.id, relative);
    // Nothing has been changed up to here, so a failed open leaves the previously open key in use.
    if (id == 0)
        return false;
    m_open = true;
    m_currentKeyId = id;
    // The components keep the caller's spelling, which may differ in letter case from the stored
    // names.
    m_currentComponents = base.path + relative;
    m_currentPath = m_currentComponents.join(Separator);
    // Decided once per open; the value methods test this flag instead of comparing paths. Every
    // change of the open key must keep it in step, as CloseKey does.
    m_runKey = TAutostart::IsRunKey(m_root, m_currentComponents);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    return OpenKey(key, false);
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_currentKeyId = RegistryDatabase::RootId(m_root);
    m_currentPath.clear();
    m_currentComponents.clear();
    m_runKey = false;
}

bool TRegistry::KeyExists(const QString &key) const
{
    // An empty path yields the id of the starting key unchecked, so the answer is then true.
    return m_db->FindKey(BaseOf(key).id, SplitPath(key)) != 0;
}

bool TRegistry::CreateKey(const QString &key)
{
    // Also true when the key was already there; the open key does not change.
    return m_db->CreateKey(BaseOf(key).id, SplitPath(key)) != 0;
}

bool TRegistry::DeleteKey(const QString &key)
{
    const Base base = BaseOf(key);
    const QStringList relative = SplitPath(key);
    if (relative.isEmpty())
        return false; // never the root or the open key itself
    const qint64 id = m_db->FindKey(base.id, relative);
    if (id == 0)
        return false;
    const bool deleted = m_db->DeleteKey(id);
    // The Run key's values are not rows, so deleting the tree does not reach them. The test needs
    // the path from the root, hence base.path in front of the relative part.
    if (TAutostart::ContainsRunKey(m_root, base.path + relative))
        TAutostart::RemoveAll();
    return deleted;
}

QStringList TRegistry::GetKeyNames() const
{
    // Subkeys come from the store even when the Run key is open; only its values live elsewhere.
    return m_db->SubKeyNames(ValueKey());
}

QStringList TRegistry::GetValueNames() const
{
    return m_runKey ? TAutostart::ValueNames() : m_db->ValueNames(ValueKey());
}

bool TRegistry::HasSubKeys() const
{
    return m_db->HasSubKeys(ValueKey());
}

std::optional<RegistryValue> TRegistry::ReadValue(const QString &name) const
{
    return m_runKey ? TAutostart::Read(name) : m_db->ReadValue(ValueKey(), name);
}

void TRegistry::ReadValues(std::span<RegistryRead> reads) const
{
    // The Run key's values are autostart files, not rows of the store.
    if (m_root == HKEY::LocalMachine) {
        // The paths here count from the root, not from the open key, so m_runKey says nothing
        // about them and each path is tested.
        bool anyRun = false;
        for (RegistryRead &read : reads) {
            if (TAutostart::IsRunKey(m_root, SplitPath(read.key))) {
                read.value = TAutostart::Read(read.name);
                anyRun = true;
            }
        }
        if (anyRun) {
            for (RegistryRead &read : reads) {
                // The store takes a contiguous span, which autostart reads may interrupt, so the
                // others go one at a time. Each span points at the caller's own element, so the
                // result lands in place.
                if (!TAutostart::IsRunKey(m_root, SplitPath(read.key)))
                    m_db->ReadValues(RegistryDatabase::RootId(m_root), {&read, 1});
            }
            return;
        }
    }
    m_db->ReadValues(RegistryDatabase::RootId(m_root), reads);
}

QString TRegistry::TextOf(const RegistryRead &read) const
{
    if (read.value && (read.value->type == TRegDataType::String ||
                       read.value->type == TRegDataType::ExpandString))
        return read.value->text;
    // KeyName would name the open key, which has no part in these reads. A key given as "\A\\B" is
    // shown as "HKEY_CURRENT_USER\A\B" under that root.
    const QString key = RootKeyName(m_root) + Separator + SplitPath(read.key).join(Separator);
    const QString message =
        read.value
            ? QCoreApplication::translate("TRegistry", "Invalid data type for \"%1\" in %2 (%3)")
            : QCoreApplication::translate("TRegistry",
                                          "The value \"%1\" does not exist in %2 (%3)");
    // The arguments are filled in by one call, so a "%2" inside a value's name is not taken for a
    // placeholder.
    throw ERegistryException(message.arg(read.name, key, m_db->FileName()));
}

bool TRegistry::ValueExists(const QString &name) const
{
    return ReadValue(name).has_value();
}

TRegDataType TRegistry::GetDataType(const QString &name) const
{
    const auto value = ReadValue(name);
    // Unknown also stands for a stored type code that is not recognised; ValueExists tells the two
    // apart.
    return value ? value->type : TRegDataType::Unknown;
}

int TRegistry::GetDataSize(const QString &name) const
{
    const auto value = ReadValue(name);
    if (!value)
        return -1;
    switch (value->type) {
    case TRegDataType::String:
    case TRegDataType::ExpandString:
        // The size is in UTF-8 bytes, not characters: "é" takes 2 bytes plus the end mark, so 3.
        return int(value->text.toUtf8().size()) + 1;
    case TRegDataType::Integer:
        return 4;
    case TRegDataType::Binary:
    case TRegDataType::Unknown:
        break;
    }
    return int(value->bytes.size());
}

bool TRegistry::DeleteValue(const QString &name)
{
    return m_runKey ? TAutostart::Remove(name) : m_db->DeleteValue(ValueKey(), name);
}

// Accepts either of two types, so that text reads take both kinds of string; callers wanting one
// type pass it twice.
RegistryValue TRegistry::ReadTyped(const QString &name, TRegDataType a, TRegDataType b) const
{
    auto value = ReadValue(name);
    if (!value)
        throw ERegistryException(
            QCoreApplication::translate("TRegistry", "The value \"%1\" does not exist in %2 (%3)")
                .arg(name, KeyName(), m_db->FileName()));
    if (value->type != a && value->type != b)
        throw ERegistryException(
            QCoreApplication::translate("TRegistry", "Invalid data type for \"%1\" in %2 (%3)")
                .arg(name, KeyName(), m_db->FileName()));
    // The explicit move is needed because the result is a part of the optional, which would
    // otherwise be copied.
    return std::move(*value);
}

void TRegistry::WriteValue(const RegistryValue &value)
{
    if (!m_runKey) {
        // With no key open, the value is written on the root key itself.
        m_db->WriteValue(ValueKey(), value);
        return;
    }
    if (value.type != TRegDataType::String && value.type != TRegDataType::ExpandString)
        throw ERegistryException(
            QCoreApplication::translate(
                "TRegistry", "Failed to set data for \"%1\": %2 holds command lines only")
                .arg(value.name, KeyName()));
    // Only the name and text are handed on, so the difference between String and ExpandString ends
    // here.
    TAutostart::Write(value.name, value.text);
}

QString TRegistry::ReadString(const QString &name) const
{
    return ReadTyped(name, TRegDataType::String, TRegDataType::ExpandString).text;
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    RegistryValue v;
    v.name = name;
    v.type = TRegDataType::String;
    v.text = value;
    WriteValue(v);
}

void TRegistry::WriteExpandString(const QString &name, const QString &value)
{
    RegistryValue v;
    v.name = name;
    v.type = TRegDataType::ExpandString;
    v.text = value;
    WriteValue(v);
}

qint32 TRegistry::ReadInteger(const QString &name) const
{
    return ReadTyped(name, TRegDataType::Integer, TRegDataType::Integer).number;
}

void TRegistry::WriteInteger(const QString &name, qint32 value)
{
    RegistryValue v;
    v.name = name;
    v.type = TRegDataType::Integer;
    v.number = value;
    WriteValue(v);
}

QByteArray TRegistry::ReadBinaryData(const QString &name) const
{
    return ReadTyped(name, TRegDataType::Binary, TRegDataType::Binary).bytes;
}

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    RegistryValue v;
    v.name = name;
    v.type = TRegDataType::Binary;
    v.bytes = value;
    WriteValue(v);
}

// ---- TRegIniFile

TRegIniFile::TRegIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    if (!OpenKey(Separator + fileName, true))
        throw ERegistryException(
            QCoreApplication::translate("TRegistry", "Failed to create key %1 (%2)")
                .arg(fileName, StoreFileName()));
}

bool TRegIniFile::OpenIniSection(const QString &section, bool canCreate)
{
    // Moves the open key, so callers create a KeyRestorer beforehand. With "Software\App" as the
    // file name, section "Main" opens "\Software\App\Main"; an empty section opens the file's own
    // key.
    CloseKey();
    return OpenKey(Separator + (SplitPath(m_fileName) + SplitPath(section)).join(Separator),
                   canCreate);
}

QString TRegIniFile::ReadString(const QString &section, const QString &ident, const QString &def)
{
    KeyRestorer restore(*this);
    // The default covers a missing section or value only; a value that is not text makes the read
    // below throw.
    if (!OpenIniSection(section, false) || !ValueExists(ident))
        return def;
    return TRegistry::ReadString(ident);
}

void TRegIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    KeyRestorer restore(*this);
    if (!OpenIniSection(section, true))
        throw ERegistryException(
            QCoreApplication::translate("TRegistry", "Failed to create key %1 (%2)")
                .arg(section, StoreFileName()));
    TRegistry::WriteString(ident, value);
}

qint32 TRegIniFile::ReadInteger(const QString &section, const QString &ident, qint32 def)
{
    KeyRestorer restore(*this);
    if (!OpenIniSection(section, false) || !ValueExists(ident))
        return def;
    // Accepts a real integer value as well as the decimal text that WriteInteger stores.
    if (GetDataType(ident) == TRegDataType::Integer)
        return TRegistry::ReadInteger(ident);
    bool ok = false;
    // " 42 " gives 42, while "abc", an empty text or 3000000000, which exceeds 32 bits, gives the
    // default. A binary value throws in ReadString.
    const qint32 value = TRegistry::ReadString(ident).trimmed().toInt(&ok);
    return ok ? value : def;
}

void TRegIniFile::WriteInteger(const QString &section, const QString &ident, qint32 value)
{
    WriteString(section, ident, QString::number(value));
}

bool TRegIniFile::ReadBool(const QString &section, const QString &ident, bool def)
{
    // Any number but 0 is true. Text that is no number, such as "true", falls back to the default.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteInteger(section, ident, value ? 1 : 0);
}

void TRegIniFile::EraseSection(const QString &section)
{
    if (SplitPath(section).isEmpty())
        return; // the root key path itself is not a section
    // If the key open before lies inside the erased section, it cannot be reopened and no key is
    // open afterwards.
    KeyRestorer restore(*this);
    CloseKey();
    TRegistry::DeleteKey(Separator + (SplitPath(m_fileName) + SplitPath(section)).join(Separator));
}

void TRegIniFile::DeleteKey(const QString &section, const QString &ident)
{
    KeyRestorer restore(*this);
    // Removes a value, not a key, despite the inherited one-argument DeleteKey. A missing section
    // is not created just to delete from it.
    if (OpenIniSection(section, false))
        DeleteValue(ident);
}
