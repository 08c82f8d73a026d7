#include "platform/Autostart.h"
#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const QString Prefix = QStringLiteral("tolvane-");
const QString Suffix = QStringLiteral(".desktop");
// Already case-folded, because ContainsRunKey folds just the caller's components before comparing.
const QStringList RunKeyFolded = {QStringLiteral("software"), QStringLiteral("microsoft"),
                                  QStringLiteral("windows"), QStringLiteral("currentversion"),
                                  QStringLiteral("run")};

bool NeedsEscape(char c)
{
    // Where char is signed, a UTF-8 byte from 0x80 up is negative and would pass for a control
    // character without the cast; such bytes stay as they are.
    return c == '/' || c == '%' || uchar(c) < 0x20 || c == 0x7f;
}

// The escapes of a desktop entry string value; blanks at either end would otherwise be trimmed.
QString EscapeString(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char(' ') && (i == 0 || i + 1 == text.size()))
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

// Goes from left to right and takes an escape as a pair, so an escaped backslash followed by n
// gives a backslash and an n, not a line break. A backslash that ends the text or starts an
// unknown escape is kept.
QString UnescapeString(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        if (next == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += QLatin1Char('\\') + next;
    }
    return out;
}

// A "%" in Exec starts a field code; the command's own ones are doubled.
QString EscapeExec(const QString &command)
{
    return EscapeString(QString(command).replace(QLatin1Char('%'), QLatin1String("%%")));
}

// Undoes the steps of EscapeExec in reverse order. A single "%", as in a hand-edited "%u", stays;
// "%%%%" becomes "%%", since replaced text is not looked at again.
QString UnescapeExec(const QString &exec)
{
    return UnescapeString(exec).replace(QLatin1String("%%"), QLatin1String("%"));
}

struct Entry
{
    QString path;
    QString name;
};

// The entry of a value, whatever the letter case of its name.
std::optional<Entry> FindEntry(const QString &name)
{
    const QDir folder(TAutostart::Folder());
    const QString exact = TAutostart::EntryFileName(name);
    // The exact spelling wins over others that differ only in case; after it, the first match in
    // file name order is taken.
    if (QFile::exists(folder.filePath(exact)))
        return Entry{folder.filePath(exact), name};
    const QString folded = name.toCaseFolded();
    const QStringList files =
        folder.entryList({Prefix + QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const auto valueName = TAutostart::ValueNameOf(file);
        if (valueName && valueName->toCaseFolded() == folded)
            return Entry{folder.filePath(file), *valueName};
    }
    return std::nullopt;
}

// The Exec line of an entry that the desktop would start; none for a hidden or disabled one.
std::optional<QString> ReadCommand(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inEntry = false;
    std::optional<QString> exec;
    while (!file.atEnd()) {
        // Trimming takes off the line end, but also blanks around the value, which is why
        // EscapeString writes outer blanks as \s.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inEntry || eq < 0 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Held until the end of the file, since a later line may still disable the entry; a
        // repeated Exec replaces the earlier one.
        if (key == QLatin1String("Exec"))
            exec = UnescapeExec(value);
        else if ((key == QLatin1String("Hidden") && value == QLatin1String("true")) ||
                 (key == QLatin1String("X-GNOME-Autostart-enabled") &&
                  value == QLatin1String("false")))
            return std::nullopt;
    }
    return exec;
}

} // namespace

bool TAutostart::IsRunKey(HKEY root, const QStringList &path)
{
    return path.size() == RunKeyFolded.size() && ContainsRunKey(root, path);
}

QStringList TAutostart::RunKeyPath()
{
    return {QStringLiteral("SOFTWARE"), QStringLiteral("Microsoft"), QStringLiteral("Windows"),
            QStringLiteral("CurrentVersion"), QStringLiteral("Run")};
}

// True for the Run key and for the keys above it: an empty path (the root itself) and
// software\microsoft match, software\classes does not. The size check also keeps the index inside
// RunKeyFolded.
bool TAutostart::ContainsRunKey(HKEY root, const QStringList &path)
{
    if (root != HKEY::LocalMachine || path.size() > RunKeyFolded.size())
        return false;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i].toCaseFolded() != RunKeyFolded[i])
            return false;
    }
    return true;
}

QString TAutostart::Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

// Works on UTF-8 bytes: "a/b" becomes "tolvane-a%2Fb.desktop", and byte 7 becomes "%07", with two
// upper-case digits. ValueNameOf relies on this one spelling.
QString TAutostart::EntryFileName(const QString &name)
{
    QByteArray encoded;
    for (const char c : name.toUtf8()) {
        if (NeedsEscape(c))
            encoded += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
        else
            encoded += c;
    }
    return Prefix + QString::fromUtf8(encoded) + Suffix;
}

std::optional<QString> TAutostart::ValueNameOf(const QString &entryFileName)
{
    if (!entryFileName.startsWith(Prefix) || !entryFileName.endsWith(Suffix) ||
        entryFileName.size() < Prefix.size() + Suffix.size())
        return std::nullopt;
    const QString encoded =
        entryFileName.mid(Prefix.size(), entryFileName.size() - Prefix.size() - Suffix.size());
    // A file name with "%2f" decodes to "/" as well, but is encoded again as "%2F" and therefore
    // rejected below.
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toUtf8()));
    // Only the spelling we write maps back, so two files never claim the same value.
    if (EntryFileName(name) != entryFileName)
        return std::nullopt;
    return name;
}

QStringList TAutostart::ValueNames()
{
    const QDir folder(Folder());
    QStringList names;
    const QStringList files =
        folder.entryList({Prefix + QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const auto name = ValueNameOf(file);
        // Disabled entries and those without Exec are left out, as Read gives no value for them
        // either.
        if (name && ReadCommand(folder.filePath(file)))
            names.append(*name);
    }
    return names;
}

std::optional<RegistryValue> TAutostart::Read(const QString &name)
{
    const auto entry = FindEntry(name);
    if (!entry)
        return std::nullopt;
    const auto command = ReadCommand(entry->path);
    if (!command)
        return std::nullopt;
    RegistryValue value;
    value.name = entry->name;
    value.type = TRegDataType::String;
    value.text = *command;
    return value;
}

void TAutostart::Write(const QString &name, const QString &command)
{
    const auto entry = FindEntry(name);
    const QString path = entry ? entry->path : QDir(Folder()).filePath(EntryFileName(name));
    const QString shownName = entry ? entry->name : name;
    if (!QDir().mkpath(Folder()))
        throw ERegistryException(
            QCoreApplication::translate("Autostart", "Cannot create the autostart folder %1")
                .arg(Folder()));
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(EscapeString(shownName), EscapeExec(command));
    const QString error = TAtomicFile::Replace(path, text.toUtf8());
    if (!error.isEmpty())
        throw ERegistryException(
            QCoreApplication::translate("Autostart", "Cannot write the autostart entry %1: %2")
                .arg(path, error));
}

bool TAutostart::Remove(const QString &name)
{
    const auto entry = FindEntry(name);
    if (!entry)
        return false;
    if (!QFile::remove(entry->path))
        throw ERegistryException(
            QCoreApplication::translate("Autostart", "Cannot remove the autostart entry %1")
                .arg(entry->path));
    return true;
}

// The name filter alone does not decide: a file whose name does not map back to a value stays.
// Disabled entries go too.
void TAutostart::RemoveAll()
{
    const QDir folder(Folder());
    const QStringList files =
        folder.entryList({Prefix + QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (ValueNameOf(file))
            QFile::remove(folder.filePath(file));
    }
}
