#pragma once

// A settings accessor rooted at one key path. Every operation closes whatever is open, reopens the
// root path, acts relative to it and closes again, so no call depends on state left by another.
// Values are stored as text: integers in decimal, booleans as "0"/"1", binary strings as two
// upper-case hexadecimal digits per byte.

#include "platform/Registry.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

class TSafeRegIniFile : public TRegIniFile
{
public:
    explicit TSafeRegIniFile(const QString &fileName);

    // A missing section or value reads as the default; reading never creates anything. A section
    // starting with "\" is taken from the root HKEY instead of the root path.
    QString ReadString(const QString &section, const QString &ident, const QString &def);
    void WriteString(const QString &section, const QString &ident, const QString &value);
    qint32 ReadInteger(const QString &section, const QString &ident, qint32 def);
    void WriteInteger(const QString &section, const QString &ident, qint32 value);
    bool ReadBool(const QString &section, const QString &ident, bool def);
    void WriteBool(const QString &section, const QString &ident, bool value);
    QByteArray ReadBinaryString(const QString &section, const QString &ident,
                                const QByteArray &def = {});
    void WriteBinaryString(const QString &section, const QString &ident, const QByteArray &value);

    // Several values in one read of the store; each missing one reads as its default.
    struct TextRead
    {
        QString section;
        QString ident;
        QString def;
        QString text; // the result
    };
    void ReadStrings(std::span<TextRead> reads);

    bool SectionExists(const QString &section);
    bool ValueExists(const QString &section, const QString &ident);
    void EraseSection(const QString &section);
    // "Section\Ident"; without a backslash the value is in the root itself.
    void DeleteValue(const QString &sectionAndIdent);
    // Copies source to destination (values and subkeys) only when the source exists and the
    // destination does not; deletes the source afterwards when asked.
    void MoveKey(const QString &source, const QString &destination, bool deleteSource);
    void CreateKey(const QString &name);

    // The text decoding rules, shared with other accessors of the same values.
    static qint32 DecodeInteger(const QString &text, qint32 def);
    static QString EncodeBinary(const QByteArray &bytes);
    static QByteArray DecodeBinary(const QString &text);

    // A value stored as another type than text fails to read (ERegistryException), unless the
    // program set a report: then it reads as its default, and the first read of each such value
    // is logged and handed to the report (the Schedule Manager, which must never stop on one).
    static void SetUnreadableReport(std::function<void(const QString &)> report);

private:
    QString TextOrDefault(const RegistryRead &read, const QString &def) const;
    bool OpenRoot();
    bool OpenSection(const QString &section, bool canCreate);
    QString SectionPath(const QString &section) const; // from the root key
    void CopyKey(const QString &source, const QString &destination);
};
