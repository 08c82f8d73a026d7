#pragma once

// The settings store of the platform: a hierarchical store of keys with typed values, in one
// SQLite file per user ($XDG_CONFIG_HOME/tolvane/registry.db, or $TOLVANE_REGISTRY).
// TRegistry is the key-level accessor (one open key at a time, paths relative to the root key);
// every call is one transaction on the file and nothing is cached, so a value written by another
// process is seen by the next read. Names of keys and values ignore letter case and keep it.
// Failures throw ERegistryException with a message naming the store file.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

enum class HKEY { CurrentUser, LocalMachine, ClassesRoot };

enum class TRegDataType { Unknown, String, ExpandString, Binary, Integer };

class RegistryDatabase; // the open SQLite file, shared by every accessor of the process

// One stored value of any type: text for String/ExpandString, number for Integer, bytes for Binary.
struct RegistryValue
{
    QString name; // stored spelling
    TRegDataType type = TRegDataType::Unknown;
    QString text;
    qint32 number = 0;
    QByteArray bytes;
};

// One value to read by key path ("\"-separated, relative to the root key) and name.
struct RegistryRead
{
    QString key;
    QString name;
    std::optional<RegistryValue> value; // none when the key or the value is absent
};

class TRegistry
{
public:
    TRegistry();
    virtual ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    HKEY RootKey() const { return m_root; }
    void SetRootKey(HKEY root);

    // Opens Key (relative to the open key, or to the root when it starts with "\" or no key is
    // open). With CanCreate the key and the keys on its path are made when missing. Returns false
    // when the key does not exist and may not be created.
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);
    void CloseKey();
    QString CurrentPath() const { return m_currentPath; } // without leading "\"; empty: the root
    bool HasCurrentKey() const { return m_open; }

    bool KeyExists(const QString &key) const;
    bool CreateKey(const QString &key);
    bool DeleteKey(const QString &key); // with everything below it
    QStringList GetKeyNames() const;    // subkeys of the open key, in stored spelling
    QStringList GetValueNames() const;  // values of the open key
    bool HasSubKeys() const;

    bool ValueExists(const QString &name) const;
    TRegDataType GetDataType(const QString &name) const; // Unknown when absent
    int GetDataSize(const QString &name) const; // bytes (text: UTF-8 with its end mark); -1: absent
    bool DeleteValue(const QString &name);

    // Typed reads throw ERegistryException when the value is absent or of another type.
    // A value named "" is the key's default value.
    QString ReadString(const QString &name) const; // REG_SZ or REG_EXPAND_SZ
    void WriteString(const QString &name, const QString &value);
    void WriteExpandString(const QString &name, const QString &value);
    qint32 ReadInteger(const QString &name) const; // REG_DWORD
    void WriteInteger(const QString &name, qint32 value);
    QByteArray ReadBinaryData(const QString &name) const; // REG_BINARY
    void WriteBinaryData(const QString &name, const QByteArray &value);

    // The value of any type; none when absent. Writing replaces the value's type and data.
    std::optional<RegistryValue> ReadValue(const QString &name) const;
    void WriteValue(const RegistryValue &value);
    // Reads values anywhere below the root key, all from one snapshot of the store, without
    // opening or closing any key.
    void ReadValues(std::span<RegistryRead> reads) const;
    // The text of a value read by ReadValues; throws ERegistryException when it is not text.
    QString TextOf(const RegistryRead &read) const;

    // Runs work as one transaction on the store: every change it makes through any accessor of
    // this process is kept, or none is (a failure inside is thrown on). The Run key's entries,
    // kept as autostart files, are outside it.
    void Batch(const std::function<void()> &work);
    // Leaves no copy of overwritten values in the store's file or its log (for replaced secrets).
    void ForgetOverwritten();

    // The store file in use (after $TOLVANE_REGISTRY and the XDG rules).
    static QString StoreFileName();
    // "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT".
    static QString RootKeyName(HKEY root);

private:
    struct Base
    {
        qint64 id;
        QStringList path;
    };
    Base BaseOf(const QString &key) const; // where a key argument starts
    qint64 ValueKey() const;               // the open key, or the root when none is open
    RegistryValue ReadTyped(const QString &name, TRegDataType a, TRegDataType b) const;
    QString KeyName() const; // the open key's full name, for messages

    std::shared_ptr<RegistryDatabase> m_db;
    HKEY m_root = HKEY::CurrentUser;
    bool m_open = false;
    qint64 m_currentKeyId = 0;
    QString m_currentPath;
    QStringList m_currentComponents;
    bool m_runKey = false; // the open key's values are desktop autostart entries
};

// An INI-file view of a registry key: sections are subkeys of the root key path, idents values.
class TRegIniFile : public TRegistry
{
public:
    explicit TRegIniFile(const QString &fileName); // the root key path; created and left open
    QString FileName() const { return m_fileName; }

    // The key-level operations stay reachable beside the section ones.
    using TRegistry::DeleteKey;
    using TRegistry::ReadInteger;
    using TRegistry::ReadString;
    using TRegistry::WriteInteger;
    using TRegistry::WriteString;

    // Sections are relative to the root key path; missing ones read as the default and are
    // created on writing. Integers and Booleans are stored as decimal text. Each call leaves the
    // key that was open before it open again.
    QString ReadString(const QString &section, const QString &ident, const QString &def);
    void WriteString(const QString &section, const QString &ident, const QString &value);
    qint32 ReadInteger(const QString &section, const QString &ident, qint32 def);
    void WriteInteger(const QString &section, const QString &ident, qint32 value);
    bool ReadBool(const QString &section, const QString &ident, bool def);
    void WriteBool(const QString &section, const QString &ident, bool value);
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);

protected:
    QString m_fileName;

private:
    bool OpenIniSection(const QString &section, bool canCreate);
};
