/*
 * Reads and writes settings as text in sections below a root path, FileName(), or from the root
 * HKEY when a section to open or read starts with "\". Integers, booleans and byte arrays are
 * converted to and from text on the way. Reads of values hand full paths to ReadValues and open no
 * key. Operations that work through the accessor's single open key close it with a KeyCloser, on
 * return or on a throw, so no key stays open between calls. CopyKey alone handles values by their
 * stored type.
 */
#include "settings/SafeRegIniFile.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QSet>

#include <algorithm>

namespace {

// Closes the accessor's key whatever way the operation ends.
class KeyCloser final
{
public:
    explicit KeyCloser(TRegistry &registry)
        : m_registry(registry)
    {
    }
    ~KeyCloser() { m_registry.CloseKey(); }
    // A copied closer would call CloseKey a second time for the same operation.
    KeyCloser(const KeyCloser &) = delete;
    KeyCloser &operator=(const KeyCloser &) = delete;

private:
    TRegistry &m_registry;
};

bool IsHexDigit(QChar c)
{
    // ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Joins key paths, dropping empty components, so that "Mail\" + "" + "\In" is "Mail\In".
QString JoinKeys(const QString &a, const QString &b)
{
    QStringList parts = a.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    parts += b.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

// A subkey of a section, keeping a leading "\" that takes the section from the root HKEY.
QString SubSection(const QString &section, const QString &key)
{
    // JoinKeys drops the leading "\", and without it OpenSection would look below FileName(). So
    // "\Mail" and "In" give "\Mail\In".
    const QString joined = JoinKeys(section, key);
    return section.startsWith(QLatin1Char('\\')) ? QLatin1Char('\\') + joined : joined;
}

} // namespace

TSafeRegIniFile::TSafeRegIniFile(const QString &fileName)
    : TRegIniFile(fileName)
{
    // The accessor holds no key between operations, and that state starts here.
    CloseKey();
}

// With FileName() "Software\App", section "Mail" opens "\Software\App\Mail", while "\Mail" opens
// "\Mail" itself. The key stays open on return, so callers set up a KeyCloser first.
bool TSafeRegIniFile::OpenSection(const QString &section, bool canCreate)
{
    CloseKey();
    const QString path = section.startsWith(QLatin1Char('\\')) ? JoinKeys({}, section)
                                                               : JoinKeys(FileName(), section);
    return OpenKey(QLatin1Char('\\') + path, canCreate);
}

// Gives the path that a RegistryRead carries. Unlike OpenSection it touches no key, so a read
// cannot create its section.
QString TSafeRegIniFile::SectionPath(const QString &section) const
{
    // Empty components are dropped by the store's path walk, so plain joining is enough.
    return section.startsWith(QLatin1Char('\\')) ? section
                                                 : FileName() + QLatin1Char('\\') + section;
}

void TSafeRegIniFile::ReadStrings(std::span<TextRead> reads)
{
    CloseKey(); // as every operation leaves it
    RegistryRead values[2];
    for (size_t start = 0; start < reads.size(); start += std::size(values)) {
        // The fixed array takes two reads at a time: five reads go as 2, 2 and 1, and an empty
        // span makes no call.
        const size_t n = std::min(std::size(values), reads.size() - start);
        // Each entry is assigned whole, its value emptied, so nothing of the previous batch is
        // left in it.
        for (size_t i = 0; i < n; ++i)
            values[i] = {SectionPath(reads[start + i].section), reads[start + i].ident, {}};
        ReadValues({values, n});
        for (size_t i = 0; i < n; ++i) {
            TextRead &read = reads[start + i];
            // A missing value gives def at once; a stored one that TextOf rejects is left to
            // TextOrDefault.
            read.text = values[i].value ? TextOrDefault(values[i], read.def) : read.def;
        }
    }
}

namespace {
std::function<void(const QString &)> &UnreadableReport()
{
    // A static inside the function is built on first use, so the report can be set even while
    // other static objects are still being initialised. All accessors share it.
    static std::function<void(const QString &)> report;
    return report;
}
} // namespace

// Decides what TextOrDefault does with a value it cannot read as text: with a report set, the
// caller gets the default; with an empty function, the exception goes on to the caller.
void TSafeRegIniFile::SetUnreadableReport(std::function<void(const QString &)> report)
{
    UnreadableReport() = std::move(report);
}

QString TSafeRegIniFile::TextOrDefault(const RegistryRead &read, const QString &def) const
{
    try {
        return TextOf(read);
    } catch (const ERegistryException &e) {
        if (!UnreadableReport())
            throw;
        // Stored as another type (by hand, by an imported file): the default, told once, as for
        // text that does not parse.
        static QSet<QString> told;
        const QString message =
            QCoreApplication::translate("TSafeRegIniFile", "%1; the default is used")
                .arg(e.Message());
        if (!told.contains(message)) {
            // Noted before the report is called, so a report that reads the same value again does
            // not call itself without end. The set is shared by all accessors, and a different
            // message is told separately.
            told.insert(message);
            qWarning("%s", qPrintable(message));
            UnreadableReport()(message);
        }
        return def;
    }
}

QString TSafeRegIniFile::ReadString(const QString &section, const QString &ident,
                                    const QString &def)
{
    TextRead read{section, ident, def, {}};
    ReadStrings({&read, 1});
    return read.text;
}

void TSafeRegIniFile::WriteString(const QString &section, const QString &ident,
                                  const QString &value)
{
    // Made before OpenSection, so the key is closed even when the write throws.
    KeyCloser closer(*this);
    if (!OpenSection(section, true))
        throw ERegistryException(
            QCoreApplication::translate("TSafeRegIniFile", "Failed to create key %1 in %2")
                .arg(JoinKeys(FileName(), section), StoreFileName()));
    // The class name is needed: the three-argument WriteString of this class hides the base's,
    // which writes into the open key.
    TRegistry::WriteString(ident, value);
}

qint32 TSafeRegIniFile::DecodeInteger(const QString &text, qint32 def)
{
    bool ok = false;
    qint32 value = 0;
    // Hexadecimal text is read unsigned and then converted, so "0xFFFFFFFF" gives -1. The decimal
    // "4294967295" does not fit and gives def, as does "0x" alone, which fails the decimal parse.
    if (text.size() > 2 &&
        (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))))
        value = qint32(text.mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

qint32 TSafeRegIniFile::ReadInteger(const QString &section, const QString &ident, qint32 def)
{
    // The empty default does not parse, so a missing value and an unreadable number both end in
    // def.
    return DecodeInteger(ReadString(section, ident, QString()), def);
}

void TSafeRegIniFile::WriteInteger(const QString &section, const QString &ident, qint32 value)
{
    WriteString(section, ident, QString::number(value));
}

bool TSafeRegIniFile::ReadBool(const QString &section, const QString &ident, bool def)
{
    // Any number but 0 counts as true, "-1" included; a word such as "true" is no number and gives
    // def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TSafeRegIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TSafeRegIniFile::EncodeBinary(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray TSafeRegIniFile::DecodeBinary(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    // Goes by pairs and ignores an odd last digit: "4A6" gives the one byte 4A. A pair with a
    // wrong character becomes a zero byte, which keeps the later bytes in place: "4G41" gives 00
    // 41.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const QChar hi = text[i], lo = text[i + 1];
        bytes.append(IsHexDigit(hi) && IsHexDigit(lo)
                         ? char(QStringView(text).mid(i, 2).toUInt(nullptr, 16))
                         : '\0');
    }
    return bytes;
}

QByteArray TSafeRegIniFile::ReadBinaryString(const QString &section, const QString &ident,
                                             const QByteArray &def)
{
    CloseKey();
    RegistryRead read{SectionPath(section), ident, {}};
    ReadValues({&read, 1});
    // Only a missing value gives def; one stored as empty text gives an empty array. TextOf is
    // called directly, so its exception reaches the caller even when a report is set.
    return read.value ? DecodeBinary(TextOf(read)) : def;
}

void TSafeRegIniFile::WriteBinaryString(const QString &section, const QString &ident,
                                        const QByteArray &value)
{
    WriteString(section, ident, EncodeBinary(value));
}

bool TSafeRegIniFile::SectionExists(const QString &section)
{
    // The closer runs after the result is known, and canCreate false keeps the test from creating
    // the key.
    KeyCloser closer(*this);
    return OpenSection(section, false);
}

bool TSafeRegIniFile::ValueExists(const QString &section, const QString &ident)
{
    KeyCloser closer(*this);
    return OpenSection(section, false) && TRegistry::ValueExists(ident);
}

void TSafeRegIniFile::EraseSection(const QString &section)
{
    // An empty section would name the root path itself, which is never erased this way.
    const QString path = JoinKeys(FileName(), section);
    // The section is tested alone because path also holds FileName(). A section of nothing but
    // backslashes counts as empty too.
    if (JoinKeys({}, section).isEmpty())
        return;
    KeyCloser closer(*this);
    CloseKey();
    TRegistry::DeleteKey(QLatin1Char('\\') + path);
}

void TSafeRegIniFile::DeleteValue(const QString &sectionAndIdent)
{
    // The last "\" divides the two: "Mail\In\Port" means the value "Port" in "Mail\In", and "Port"
    // alone is a value of the root path. A missing section or value is passed over.
    const qsizetype at = sectionAndIdent.lastIndexOf(QLatin1Char('\\'));
    const QString section = at < 0 ? QString() : sectionAndIdent.left(at);
    const QString ident = sectionAndIdent.mid(at + 1);
    KeyCloser closer(*this);
    if (OpenSection(section, false) && TRegistry::ValueExists(ident))
        TRegistry::DeleteValue(ident);
}

void TSafeRegIniFile::CreateKey(const QString &name)
{
    KeyCloser closer(*this);
    CloseKey();
    TRegistry::CreateKey(QLatin1Char('\\') + JoinKeys(FileName(), name));
}

void TSafeRegIniFile::MoveKey(const QString &source, const QString &destination, bool deleteSource)
{
    // An existing destination is never merged or overwritten; the call then does nothing, as it
    // does for a missing source.
    if (!SectionExists(source) || SectionExists(destination))
        return;
    CopyKey(source, destination);
    // Comes after the copy, so a copy that throws leaves the source in place.
    if (deleteSource)
        EraseSection(source);
}

void TSafeRegIniFile::CopyKey(const QString &source, const QString &destination)
{
    // Holds one value between the two phases; type tells which of text, number and bytes is
    // filled.
    struct Value
    {
        QString name;
        TRegDataType type;
        QString text;
        qint32 number = 0;
        QByteArray bytes;
    };
    QList<Value> values;
    QStringList subKeys;
    {
        // The accessor has one open key, so the source is read into memory and closed before the
        // destination opens. A missing source returns before any destination is created, while an
        // empty one still produces an empty key.
        KeyCloser closer(*this);
        if (!OpenSection(source, false))
            return;
        for (const QString &name : GetValueNames()) {
            Value v{name, GetDataType(name), {}, 0, {}};
            switch (v.type) {
            case TRegDataType::String:
            case TRegDataType::ExpandString:
                v.text = TRegistry::ReadString(name);
                break;
            case TRegDataType::Integer:
                v.number = TRegistry::ReadInteger(name);
                break;
            case TRegDataType::Binary:
                v.bytes = ReadBinaryData(name);
                break;
            case TRegDataType::Unknown:
                // Continues the outer loop past the append, so a value of unknown type is left out
                // of the copy.
                continue;
            }
            values.append(v);
        }
        subKeys = GetKeyNames();
    }
    {
        KeyCloser closer(*this);
        if (!OpenSection(destination, true))
            throw ERegistryException(
                QCoreApplication::translate("TSafeRegIniFile", "Failed to create key %1 in %2")
                    .arg(JoinKeys(FileName(), destination), StoreFileName()));
        for (const Value &v : values) {
            switch (v.type) {
            case TRegDataType::String:
                TRegistry::WriteString(v.name, v.text);
                break;
            case TRegDataType::ExpandString:
                // Expandable strings are written back as such; WriteString would turn them into
                // plain ones.
                WriteExpandString(v.name, v.text);
                break;
            case TRegDataType::Integer:
                TRegistry::WriteInteger(v.name, v.number);
                break;
            case TRegDataType::Binary:
                WriteBinaryData(v.name, v.bytes);
                break;
            case TRegDataType::Unknown:
                break;
            }
        }
    }
    // Runs with no key open, since each nested call opens its own source and destination. The
    // names were collected before the destination was created.
    for (const QString &key : subKeys)
        CopyKey(SubSection(source, key), SubSection(destination, key));
}
