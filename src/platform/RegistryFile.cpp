/*
 * Turns a registry key and everything below it into REGEDIT4 text, and applies such text back to
 * the registry. On export, one registry object walks the tree depth first, writing a key's values
 * before its subkeys, and the finished text replaces the target file in one step. On import, the
 * file passes through three stages: decoding into lines, parsing into a list of sections, and
 * applying those sections in file order inside one batch. Parsing ends before the registry is
 * touched, so a syntax error changes nothing. The writing and reading halves mirror each other, so
 * a change to an escape or a value form has to be made in both.
 */
#include "platform/RegistryFile.h"
#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QFile>

#include <QList>
#include <QStringDecoder>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The first line that is neither blank nor a ";" comment must equal this exactly once trimmed; the
// comparison is case-sensitive.
const QString Header = QStringLiteral("REGEDIT4");
const QString LineEnd = QStringLiteral("\r\n");
constexpr int WrapColumn = 76; // hex data continues on the next line after this, as regedit does

// Ties a root to the two spellings accepted for it in a key name.
struct RootName
{
    HKEY root;
    const char *longName;
    const char *shortName;
};
// ParseKeyName searches this table without regard to case; a root that is not listed here cannot
// be imported.
const RootName Roots[] = {
    {HKEY::CurrentUser, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY::LocalMachine, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY::ClassesRoot, "HKEY_CLASSES_ROOT", "HKCR"},
};

// A quoted text: "\" and the quote are escaped, and so are the characters that would break the
// line (\n, \r, and \0 for U+0000), so that every name reads back exactly.
QString Quoted(const QString &text)
{
    // ParseQuoted undoes these escapes. String data with control characters goes through HexLine
    // instead, so the \n, \r and \0 cases matter for value names.
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case 0:
            out += QLatin1String("\\0");
            break;
        default:
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Key names have no escape of their own ("\" separates keys): CR, LF, U+0000 and "%" itself are
// written as %0D, %0A, %00 and %25.
const std::pair<char16_t, const char *> KeyEscapes[] = {
    {u'%', "%25"}, {u'\r', "%0D"}, {u'\n', "%0A"}, {u'\0', "%00"}};

// Escaping "%" as well keeps the form unambiguous: a key named "50%0D" is written as "50%250D",
// which reads back as "50%0D" and not as "50" with a carriage return.
QString KeyLineName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const auto *escape = std::find_if(std::begin(KeyEscapes), std::end(KeyEscapes),
                                          [c](const auto &e) { return e.first == c.unicode(); });
        if (escape != std::end(KeyEscapes))
            out += QLatin1String(escape->second);
        else
            out += c;
    }
    return out;
}

QString KeyNameOfLine(const QString &text)
{
    // Only the four listed codes are decoded, in either letter case; any other "%" stays as it is,
    // so "100%" and "%41" are unchanged. Decoded characters are not scanned again.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound makes sure that two characters follow the "%", so a code at the very end of
        // the text still counts.
        if (text[i] == u'%' && i + 2 < text.size()) {
            const QString code = text.mid(i, 3);
            const auto *escape =
                std::find_if(std::begin(KeyEscapes), std::end(KeyEscapes), [&code](const auto &e) {
                    return code.compare(QLatin1String(e.second), Qt::CaseInsensitive) == 0;
                });
            if (escape != std::end(KeyEscapes)) {
                out += QChar(escape->first);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// "name"=hex:01,02,... with long data continued on indented lines ending in "\".
QString HexLine(const QString &start, const QByteArray &bytes)
{
    QString out = start;
    // The column counts the name and the type prefix too. With the 8 characters of "a"=hex: the
    // first line takes 23 bytes (8 + 23 * 3 = 77, the first sum to reach 76), and a continued line
    // with its indent of 2 takes 25.
    qsizetype column = out.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += QString::asprintf("%02x", uchar(bytes[i]));
        column += 2;
        // Leaving before the comma matters: ParseHex would take a trailing comma for an empty byte
        // and reject the line, and a "\" after the last byte would promise another line.
        if (i + 1 == bytes.size())
            break;
        out += QLatin1Char(',');
        ++column;
        if (column >= WrapColumn) {
            out += QLatin1Char('\\') + LineEnd + QLatin1String("  ");
            column = 2;
        }
    }
    return out;
}

// True for U+0000 to U+001F, tab included, and for U+007F. ValueLine uses it to decide whether a
// string can stay in quotes.
bool HasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Gives one value in the form ParseValue reads, without the final line end. The unnamed value
// becomes @, while a value really named "@" is quoted and so stays distinct. A string "a", tab,
// "b" is written as hex(1):61,09,62,00, where the last byte is the end mark that TextOfBytes takes
// off again.
QString ValueLine(const RegistryValue &value)
{
    const QString start =
        (value.name.isEmpty() ? QStringLiteral("@") : Quoted(value.name)) + QLatin1Char('=');
    switch (value.type) {
    case TRegDataType::String:
        // Line breaks cannot be quoted in this form; such text keeps its type as hex(1).
        if (HasControlCharacters(value.text))
            return HexLine(start + QLatin1String("hex(1):"), value.text.toUtf8() + '\0');
        return start + Quoted(value.text);
    case TRegDataType::ExpandString:
        return HexLine(start + QLatin1String("hex(2):"), value.text.toUtf8() + '\0');
    case TRegDataType::Integer:
        // The cast shows negative numbers as their 32-bit pattern: -1 becomes dword:ffffffff,
        // which ParseValue turns back into -1.
        return start + QString::asprintf("dword:%08x", quint32(value.number));
    case TRegDataType::Binary:
    // Both types are written as plain hex:, so a value of unknown type comes back from an import
    // as Binary.
    case TRegDataType::Unknown:
        break;
    }
    return HexLine(start + QLatin1String("hex:"), value.bytes);
}

// Appends the key's block to out and then calls itself for each subkey, parents first. The
// registry must already be set to key.root, since only the path is opened here.
void ExportKey(TRegistry &registry, const TRegistryKeyName &key, QString &out)
{
    if (!registry.OpenKey(QLatin1Char('\\') + key.path, false))
        return; // removed by another program meanwhile
    out += QLatin1Char('[') + KeyLineName(TRegistryFile::FullKeyName(key)) + QLatin1Char(']') +
           LineEnd;
    for (const QString &name : registry.GetValueNames()) {
        // A value that can no longer be read is left out, just as a vanished key is, and does not
        // end the export.
        if (const auto value = registry.ReadValue(name))
            out += ValueLine(*value) + LineEnd;
    }
    out += LineEnd;
    // The names are collected before the recursion because the nested calls open other keys on the
    // same registry object; after the first of them this key is no longer the open one.
    const QStringList subKeys = registry.GetKeyNames();
    for (const QString &sub : subKeys) {
        const QString path = key.path.isEmpty() ? sub : key.path + QLatin1Char('\\') + sub;
        ExportKey(registry, {key.root, path}, out);
    }
}

// ---- reading

struct ValueChange
{
    // When remove is set, only the name in here counts.
    RegistryValue value;
    bool remove = false;
};

// One [key] block of the file. With remove set, the key is to be deleted and values stays empty,
// because Parse skips the lines under it.
struct Section
{
    TRegistryKeyName key;
    bool remove = false;
    QList<ValueChange> values;
};

// Turns the lines into sections in a single forward pass and touches no registry. The first error
// throws EConvertError with the file name and line number, so a caller gets either the whole list
// or nothing. An object is good for one Parse call, as the read position is not reset.
class Parser final
{
public:
    Parser(const QString &fileName, const QStringList &lines)
        : m_fileName(fileName)
        , m_lines(lines)
    {
    }

    QList<Section> Parse()
    {
        QList<Section> sections;
        bool headerSeen = false;
        while (m_next < m_lines.size()) {
            const QString line = NextLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            // The header test comes before the others, so a [key] line ahead of the header is
            // reported as a missing header.
            if (!headerSeen) {
                if (line != Header)
                    Fail(QCoreApplication::translate("TRegistryFile",
                                                     "the file does not start with \"%1\"")
                             .arg(Header));
                headerSeen = true;
            } else if (line.startsWith(QLatin1Char('['))) {
                sections.append(ParseSection(line));
            } else if (sections.isEmpty()) {
                Fail(QCoreApplication::translate("TRegistryFile",
                                                 "a value before the first [key] line"));
            } else if (!sections.last().remove) {
                // Lines below a [-key] line are dropped unparsed, so mistakes in them are not
                // reported; continued hex lines there are dropped one by one in the same way.
                sections.last().values.append(ParseValue(line));
            }
        }
        if (!headerSeen)
            Fail(QCoreApplication::translate("TRegistryFile", "the file is empty, \"%1\" expected")
                     .arg(Header));
        return sections;
    }

private:
    // The one place that advances the position; ParseHex uses it as well for continued lines, so
    // an error message names the line read last. The caller checks that a line is left. Trimming
    // also removes the carriage return that remains from a CRLF line end.
    QString NextLine()
    {
        m_lineNumber = m_next + 1;
        QString line = m_lines[m_next++];
        // A byte order mark is not white space, so trimmed() would leave it and the header
        // comparison would fail.
        if (m_lineNumber == 1 && line.startsWith(QChar(0xfeff)))
            line.remove(0, 1);
        return line.trimmed();
    }

    [[noreturn]] void Fail(const QString &message) const
    {
        throw EConvertError(QCoreApplication::translate("TRegistryFile", "%1, line %2: %3")
                                .arg(m_fileName)
                                .arg(m_lineNumber)
                                .arg(message));
    }

    Section ParseSection(const QString &line)
    {
        if (!line.endsWith(QLatin1Char(']')))
            Fail(QCoreApplication::translate("TRegistryFile", "a [key] line must end with \"]\""));
        Section section;
        // Blanks at the end belong to the key's name.
        QString name = KeyNameOfLine(line.mid(1, line.size() - 2));
        while (!name.isEmpty() && name.front().isSpace())
            name.remove(0, 1);
        if (name.startsWith(QLatin1Char('-'))) {
            section.remove = true;
            name = name.mid(1);
        }
        // The "-" has to be gone by now, as ParseKeyName compares the whole first component with
        // the root names.
        const auto key = TRegistryFile::ParseKeyName(name);
        if (!key)
            Fail(
                QCoreApplication::translate("TRegistryFile", "\"%1\" is not a key name").arg(name));
        // Without this test [-HKCU] would reach DeleteKey with the bare path "\".
        if (section.remove && key->path.isEmpty())
            Fail(QCoreApplication::translate("TRegistryFile", "a root key cannot be deleted"));
        section.key = *key;
        return section;
    }

    // A quoted text starting at pos; pos moves behind the closing quote.
    QString ParseQuoted(const QString &line, qsizetype &pos) const
    {
        QString text;
        // On entry pos is at the opening quote, which the first step passes over.
        for (++pos; pos < line.size(); ++pos) {
            const QChar c = line[pos];
            if (c == QLatin1Char('"')) {
                ++pos;
                return text;
            }
            if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
                const QChar escaped = line[++pos];
                text += escaped == u'n'   ? QChar(u'\n')
                        : escaped == u'r' ? QChar(u'\r')
                        : escaped == u'0' ? QChar(u'\0')
                                          : escaped;
                continue;
            }
            text += c;
        }
        Fail(QCoreApplication::translate("TRegistryFile", "a quoted text is not closed"));
    }

    // Takes the data behind the type prefix and consumes further lines from the parser while it
    // ends in "\". "01,02,\" followed by "03" is joined to "01,02,03" and gives three bytes.
    QByteArray ParseHex(QString data)
    {
        // Long data goes on over lines that end with "\".
        while (data.endsWith(QLatin1Char('\\'))) {
            data.chop(1);
            if (m_next >= m_lines.size())
                Fail(QCoreApplication::translate("TRegistryFile",
                                                 "the file ends inside continued hex data"));
            const QString more = NextLine();
            // An empty line would end the loop with a dangling comma; failing here gives a clearer
            // message.
            if (more.isEmpty())
                Fail(QCoreApplication::translate("TRegistryFile",
                                                 "an empty line inside continued hex data"));
            data += more;
        }
        QByteArray bytes;
        const QStringList parts = data.split(QLatin1Char(','));
        // Splitting an empty text still gives one empty part, so empty data is recognised here and
        // yields no bytes. With more than one part, an empty one is an error.
        if (parts.size() == 1 && parts[0].trimmed().isEmpty())
            return bytes;
        for (const QString &part : parts) {
            bool ok = false;
            const QString digits = part.trimmed();
            const uint byte = digits.toUInt(&ok, 16);
            if (!ok || digits.size() > 2)
                Fail(QCoreApplication::translate("TRegistryFile", "\"%1\" is not a hex byte")
                         .arg(digits));
            bytes.append(char(byte));
        }
        return bytes;
    }

    // The text before its one end mark: a text that itself ends in U+0000 keeps it.
    static QString TextOfBytes(QByteArray bytes)
    {
        // Only one mark goes: 61,00,00 gives "a" followed by U+0000. Data without a mark is taken
        // whole.
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        return QString::fromUtf8(bytes);
    }

    // Reads a name, or @ for the unnamed value, then "=" and the data, whose first characters
    // choose the type. Type prefixes are matched in either letter case through lower, but the data
    // itself is taken from the original text.
    ValueChange ParseValue(const QString &line)
    {
        ValueChange change;
        qsizetype pos = 0;
        if (line.startsWith(QLatin1Char('@')))
            pos = 1;
        else if (line.startsWith(QLatin1Char('"')))
            change.value.name = ParseQuoted(line, pos);
        else
            Fail(QCoreApplication::translate("TRegistryFile",
                                             "a value line must start with \"name\"= or @="));
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size() || line[pos] != QLatin1Char('='))
            Fail(QCoreApplication::translate("TRegistryFile",
                                             "\"=\" expected behind the value name"));
        const QString data = line.mid(pos + 1).trimmed();
        const QString lower = data.toLower();
        RegistryValue &value = change.value;
        // Only a bare - asks for deletion; "-" in quotes is a string holding a hyphen.
        if (data == QLatin1String("-")) {
            change.remove = true;
        } else if (data.startsWith(QLatin1Char('"'))) {
            qsizetype at = 0;
            value.type = TRegDataType::String;
            value.text = ParseQuoted(data, at);
            if (at != data.size())
                Fail(QCoreApplication::translate("TRegistryFile",
                                                 "unexpected text behind the closing quote"));
        } else if (lower.startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            const QString digits = data.mid(6).trimmed();
            value.type = TRegDataType::Integer;
            // Reading as unsigned first admits the upper half of the range: 80000000 becomes
            // -2147483648.
            value.number = qint32(digits.toUInt(&ok, 16));
            if (!ok || digits.size() > 8)
                Fail(QCoreApplication::translate("TRegistryFile",
                                                 "\"%1\" is not a dword of up to 8 hex digits")
                         .arg(digits));
        } else if (lower.startsWith(QLatin1String("hex:"))) {
            value.type = TRegDataType::Binary;
            value.bytes = ParseHex(data.mid(4));
        } else if (lower.startsWith(QLatin1String("hex("))) {
            const qsizetype close = data.indexOf(QLatin1String("):"));
            // The kind is the text between "hex(" and "):", so "hex(2):41,00" gives "2". Without a
            // "):" it stays empty, matches none of the types below and ends in the error.
            const QString kind = close < 0 ? QString() : lower.mid(4, close - 4);
            const QByteArray bytes = close < 0 ? QByteArray() : ParseHex(data.mid(close + 2));
            if (kind == QLatin1String("1")) {
                value.type = TRegDataType::String;
                value.text = TextOfBytes(bytes);
            } else if (kind == QLatin1String("2")) {
                value.type = TRegDataType::ExpandString;
                value.text = TextOfBytes(bytes);
            } else if (kind == QLatin1String("3")) {
                value.type = TRegDataType::Binary;
                value.bytes = bytes;
            } else if (kind == QLatin1String("4") && bytes.size() == 4) {
                value.type = TRegDataType::Integer;
                // The lowest byte comes first: 10,27,00,00 gives 0x2710, which is 10000. Going
                // through uchar keeps bytes from 0x80 up from being sign-extended into the higher
                // ones.
                value.number =
                    qint32(quint32(uchar(bytes[0])) | quint32(uchar(bytes[1])) << 8 |
                           quint32(uchar(bytes[2])) << 16 | quint32(uchar(bytes[3])) << 24);
            } else {
                Fail(QCoreApplication::translate("TRegistryFile", "unsupported value type \"%1\"")
                         .arg(data.left(close + 2)));
            }
        } else {
            Fail(QCoreApplication::translate("TRegistryFile", "unsupported value data \"%1\"")
                     .arg(data));
        }
        return change;
    }

    QString m_fileName;
    QStringList m_lines;
    // Index of the next unread line, from 0.
    qsizetype m_next = 0;
    // Number of the line read last, counted from 1, for error messages.
    qsizetype m_lineNumber = 0;
};

} // namespace

// Splits off the root and returns the rest as a path relative to it, or nullopt when the first
// component is not a known root name. The path's spelling is kept; "hkcu\Software\" gives
// CurrentUser and "Software".
std::optional<TRegistryKeyName> TRegistryFile::ParseKeyName(const QString &text)
{
    QStringList parts = text.split(QLatin1Char('\\'));
    const QString root = parts.takeFirst();
    for (const RootName &name : Roots) {
        if (root.compare(QLatin1String(name.longName), Qt::CaseInsensitive) == 0 ||
            root.compare(QLatin1String(name.shortName), Qt::CaseInsensitive) == 0) {
            // Dropping empty components absorbs doubled, leading and trailing separators. A root
            // on its own gives an empty path, which stands for the root key itself.
            parts.removeAll(QString());
            return TRegistryKeyName{name.root, parts.join(QLatin1Char('\\'))};
        }
    }
    return std::nullopt;
}

// The counterpart of ParseKeyName, used for key lines and messages. An empty path adds no
// separator.
QString TRegistryFile::FullKeyName(const TRegistryKeyName &key)
{
    const QString root = TRegistry::RootKeyName(key.root);
    return key.path.isEmpty() ? root : root + QLatin1Char('\\') + key.path;
}

// Throws ERegistryException when the key does not exist and EInOutError when the file cannot be
// written. The text is built in memory first, so a failure while reading the registry leaves an
// older export's contents as they were.
void TRegistryFile::Export(const TRegistryKeyName &key, const QString &fileName)
{
    TRegistry registry;
    registry.SetRootKey(key.root);
    if (!registry.KeyExists(QLatin1Char('\\') + key.path))
        throw ERegistryException(
            QCoreApplication::translate("TRegistryFile", "The key %1 does not exist")
                .arg(FullKeyName(key)));
    QString text = Header + LineEnd + LineEnd;
    ExportKey(registry, key, text);
    // The file holds what the key holds, secrets too: readable by its owner only, whether it is
    // new (from its first byte) or replaces an older export (which keeps its mode otherwise).
    ::chmod(QFile::encodeName(fileName).constData(), 0600);
    const QString error = TAtomicFile::Replace(fileName, text.toUtf8(), 0600);
    if (!error.isEmpty())
        throw EInOutError(QCoreApplication::translate("TRegistryFile", "Cannot write %1: %2")
                              .arg(fileName, error));
}

namespace {

// Far more than any export of the program's settings; a bigger file is not one of them.
constexpr qint64 ImportLimit = 32 << 20;

// The file's lines, read in pieces up to the limit; bytes that are not UTF-8 are an error that
// names the line.
QStringList ReadImportLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QCoreApplication::translate("TRegistryFile", "Cannot read %1: %2")
                              .arg(fileName, file.errorString()));
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = file.read(1 << 20);
        if (piece.isEmpty())
            break;
        // Checked before the piece is added, so no more than the limit is ever collected; a file
        // of exactly 32 MB still passes.
        if (bytes.size() + piece.size() > ImportLimit)
            throw EInOutError(QCoreApplication::translate(
                                  "TRegistryFile", "Cannot import %1: it is larger than %2 MB")
                                  .arg(fileName)
                                  .arg(ImportLimit >> 20));
        bytes += piece;
    }
    // read() returns an empty array both at the end and on failure; only the error state tells a
    // complete file from one cut short.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QCoreApplication::translate("TRegistryFile", "Cannot read %1: %2")
                              .arg(fileName, file.errorString()));
    QStringList lines;
    qsizetype from = 0;
    // The <= lets the text behind the last line break through, even when it is empty. An empty
    // file therefore gives one empty line, and the parser reports the missing header.
    while (from <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        // A fresh decoder for each line confines an error to the line that has it. Splitting the
        // raw bytes first works because 0x0a never occurs inside a multi-byte UTF-8 sequence.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        lines.append(decode(QByteArrayView(bytes).sliced(from, end - from)));
        // The decoder does its work when its result is converted to a QString, so the error can
        // only be asked for after the append. By then the list's size is also this line's number,
        // counted from 1.
        if (decode.hasError())
            throw EConvertError(
                QCoreApplication::translate(
                    "TRegistryFile", "%1, line %2: the line holds bytes that are not UTF-8 text")
                    .arg(fileName)
                    .arg(lines.size()));
        from = end + 1;
    }
    return lines;
}

} // namespace

// Sections take effect in file order, so a [-key] block followed by a [key] block replaces the
// key, and of two lines for one value the later wins.
void TRegistryFile::Import(const QString &fileName)
{
    const QList<Section> sections = Parser(fileName, ReadImportLines(fileName)).Parse();

    // One transaction: an import that fails half-way (a full disk) has changed nothing.
    TRegistry registry;
    registry.Batch([&] {
        for (const Section &section : sections) {
            registry.SetRootKey(section.key.root);
            const QString path = QLatin1Char('\\') + section.key.path;
            if (section.remove) {
                registry.DeleteKey(path);
                continue;
            }
            // Opening with creation allowed means that a [key] line without values still creates
            // its key. The open key is also the one the value calls below act on.
            if (!registry.OpenKey(path, true))
                throw ERegistryException(
                    QCoreApplication::translate("TRegistryFile", "Failed to create key %1")
                        .arg(FullKeyName(section.key)));
            for (const ValueChange &change : section.values) {
                if (change.remove)
                    registry.DeleteValue(change.value.name);
                else
                    registry.WriteValue(change.value);
            }
        }
    });
}
