#include "settings/Helpers.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

// A name is taken when anything carries it, a dangling link included.
bool PathTaken(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is gone, so the link itself is asked
    // for too.
    return info.exists() || info.isSymLink();
}

// The name under which folder lists name, exactly or else letter case ignored; empty when none.
QString ListedName(const QString &folder, const QString &name)
{
    // The root folder arrives as empty text, because callers pass folders without their last "/".
    const QString parent = folder.isEmpty() ? QStringLiteral("/") : folder;
    // An exact match wins before the folder is read, so "a" is not mistaken for a neighbouring
    // "A".
    if (PathTaken(parent + QLatin1Char('/') + name))
        return name;
    // Hidden brings in dot files, System broken links; sorting by name settles which entry wins
    // when several differ only in case.
    const QStringList entries = QDir(parent).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Parses a part of a fixed-position text; def when it is not a number.
int PartOrDefault(const QString &text, int from, int length, int def)
{
    // A text too short for the part gives an empty piece, which fails to parse and so yields def.
    bool ok = false;
    const int value = text.mid(from, length).toInt(&ok);
    return ok ? value : def;
}

int g_internetLibraryUsers = 0;

} // namespace

QString AddBackslash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

int LastPos(const QString &part, const QString &text)
{
    // lastIndexOf would find an empty part at the end of the text; here that counts as not found.
    if (part.isEmpty())
        return 0;
    // "ab" in "xabab" is found at index 3; 3 + 2 gives 5, the 1-based place of its last letter.
    const qsizetype at = text.lastIndexOf(part);
    return at < 0 ? 0 : int(at + part.size());
}

bool FolderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString DiskSpelling(const QString &path)
{
    // Only full paths can be looked up; relative ones come back as given.
    if (!path.startsWith(QLatin1Char('/')))
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folderPart = path.left(slash); // without the last "/"
    const QString filePart = path.mid(slash + 1);

    QString result;
    const QStringList components = folderPart.split(QLatin1Char('/'));
    // Starts at 1 because the leading "/" makes component 0 empty. An empty component further in,
    // as in "/a//b", finds no name, and the path comes back as given.
    for (qsizetype i = 1; i < components.size(); ++i) {
        const QString listed = ListedName(result, components[i]);
        if (listed.isEmpty())
            return path;
        result += QLatin1Char('/') + listed;
    }
    result += QLatin1Char('/');
    if (!filePart.isEmpty()) {
        // The "/" is taken off since ListedName adds its own; directly below the root this leaves
        // the empty text it expects.
        const QString listed = ListedName(result.chopped(1), filePart);
        if (listed.isEmpty())
            return path; // a missing file keeps the path whole rather than losing its name
        result += listed;
    }
    return result;
}

QString FreeFileName(const QString &path)
{
    // The extension is looked for in the name only: folders such as ~/.local carry dots too.
    // A leading dot (".profile") names the file rather than starting an extension.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Covers three cases at once: no dot (-1), a dot in a folder name, and a dot that opens the
    // file name. The extension is then empty, so ".profile" becomes ".profile(1)".
    if (dot <= nameStart)
        dot = path.size();
    const QString base = path.left(dot);
    const QString extension = path.mid(dot);

    QString candidate = path;
    // The path itself is tried first; then "a.txt" leads to "a(1).txt", "a(2).txt" and so on.
    for (int n = 1; PathTaken(candidate); ++n)
        candidate = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension;
    return candidate;
}

QString WindowsFolder()
{
    return {};
}

QString ReplaceFirst(const QString &text, const QString &oldText, const QString &newText)
{
    // An empty oldText would match at 0 and put newText in front, so it counts as not found.
    const qsizetype at = oldText.isEmpty() ? -1 : text.indexOf(oldText, 0, Qt::CaseSensitive);
    if (at < 0)
        return text;
    QString result = text;
    return result.replace(at, oldText.size(), newText);
}

QString SizeText(qint32 bytes)
{
    // From 1048576 bytes up the size shows in MB with the system's decimal sign: 1572864 gives
    // 1.50.
    if (bytes > 1048575) {
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral("MB");
    }
    // Sizes from 1 to 1023 count as a full kilobyte, so that only 0 bytes show as "0KB" among
    // sizes from zero up. 1536 bytes are 1.5 and round to 2; 2560 are 2.5 and also round to 2.
    const double counted = (bytes >= 1 && bytes <= 1023) ? 1024.0 : double(bytes);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const qint64 kilobytes = qint64(std::nearbyint(counted / 1024.0));
    return QString::number(kilobytes) + QStringLiteral("KB");
}

QString DurationText(qint32 seconds)
{
    struct Unit
    {
        qint32 value;
        const char *text; // with its count, singular and plural in the translations
    };
    const Unit units[] = {
        {seconds / 86400, QT_TRANSLATE_N_NOOP("DurationText", "%n day(s),")},
        {seconds % 86400 / 3600, QT_TRANSLATE_N_NOOP("DurationText", "%n hour(s)")},
        {seconds % 3600 / 60, QT_TRANSLATE_N_NOOP("DurationText", "%n min")},
        {seconds % 60, QT_TRANSLATE_N_NOOP("DurationText", "%n sec")},
    };
    QString text;
    int written = 0;
    for (const Unit &unit : units) {
        if (unit.value == 0 || written == 2)
            continue;
        if (written > 0)
            text += QLatin1Char(' ');
        text += QCoreApplication::translate("DurationText", unit.text, nullptr, unit.value);
        ++written;
    }
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

qint32 TrailingNumber(const QString &text)
{
    qsizetype start = text.size();
    // isDigit also accepts digits of other scripts; the bound keeps to ASCII.
    while (start > 0 && text[start - 1].isDigit() && text[start - 1].unicode() < 128)
        --start;
    // The number must follow some other text: "Item12" gives 12, while "12" alone gives 0.
    if (start == text.size() || start == 0)
        return 0;
    bool ok = false;
    const qint32 value = text.mid(start).toInt(&ok);
    // A number too large for 32 bits also ends as 0.
    return ok ? value : 0;
}

int CompareInts(qint32 a, qint32 b)
{
    // Comparing instead of subtracting cannot overflow.
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareFloats(double a, double b)
{
    // NaN compares neither less nor greater, so it counts as equal to anything.
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The formats are read from m_locale, so it must stay declared before them in the class.
TDateTimeTexts::TDateTimeTexts()
    : m_locale(QLocale::system())
    , m_dateFormat(m_locale.dateFormat(QLocale::ShortFormat))
    , m_timeFormat(m_locale.timeFormat(QLocale::LongFormat))
{
    // The long time format may name a time zone; these values have none.
    m_timeFormat.remove(QLatin1Char('t'));
    m_timeFormat = m_timeFormat.trimmed();
}

QString TDateTimeTexts::Text(TDateTime t) const
{
    // Date and time apart: a local date-time value would look up the time zone for each text.
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(t, y, m, d);
    DecodeTime(t, h, n, s, ms);
    return m_locale.toString(QDate(y, m, d), m_dateFormat) + QLatin1Char(' ') +
           m_locale.toString(QTime(h, n, s, ms), m_timeFormat);
}

QString DateTimeText(TDateTime t)
{
    // Looks the locale up anew for each call; keep one TDateTimeTexts for long lists.
    return TDateTimeTexts().Text(t);
}

QString StampText(TDateTime t)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    // Padding keeps each part at the position where StampToDateTime looks for it.
    return QStringLiteral("%1-%2-%3 ")
               .arg(y, 4, 10, QLatin1Char('0'))
               .arg(TwoDigits(m), TwoDigits(d)) +
           TimeText(t);
}

TDateTime StampToDateTime(const QString &text)
{
    // Parts that do not parse fall back to 1899-12-30, and the time below to midnight, so an empty
    // text gives the zero moment. The separators are not looked at.
    const TDateTime date = EncodeDate(PartOrDefault(text, 0, 4, 1899),
                                      PartOrDefault(text, 5, 2, 12), PartOrDefault(text, 8, 2, 30));
    const TDateTime time = EncodeTime(PartOrDefault(text, 11, 2, 0), PartOrDefault(text, 14, 2, 0),
                                      PartOrDefault(text, 17, 2, 0));
    const TDateTime result = ComposeDateTime(date, time);
    // The zero moment, unreadable text included, is told apart from other results by -1.
    return result == 0 ? -1 : result;
}

QString TimeText(TDateTime t)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(t, h, n, s, ms);
    return TwoDigits(h) + QLatin1Char(':') + TwoDigits(n) + QLatin1Char(':') + TwoDigits(s);
}

TDateTime TimeTextToDateTime(const QString &text)
{
    // A part that does not parse becomes -1, which is no hour, minute or second, so TryEncodeTime
    // turns the whole text down.
    const int h = PartOrDefault(text, 0, 2, -1);
    const int n = PartOrDefault(text, 3, 2, -1);
    const int s = PartOrDefault(text, 6, 2, -1);
    TDateTime time = -1;
    if (!TryEncodeTime(h, n, s, 0, time))
        return -1;
    return time;
}

void LoadInternetLibrary()
{
    ++g_internetLibraryUsers;
}

void ReleaseInternetLibrary()
{
    // A release without a matching load leaves the count at 0 rather than below it.
    if (g_internetLibraryUsers > 0)
        --g_internetLibraryUsers;
}

int InternetLibraryUsers()
{
    return g_internetLibraryUsers;
}
