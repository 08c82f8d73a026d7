/*
 * Turns a schedule record into lines of the form KEY=value and back. Loading reads the whole file
 * into memory, then walks its lines with a state machine that awaits one key at a time; the
 * schedule type decides which keys come next. Saving emits the keys in that same order, so a
 * change to one side has to be matched on the other. Agents and moments are held as ";" lists,
 * days and months as strings of 0 and 1, and all of them are edited in that text form. The
 * remaining functions work on schedule file names, display texts, times and the one-line form of a
 * description.
 */
#include "schedules/Schedule.h"
#include "platform/AtomicFile.h"

#include "platform/Exceptions.h"
#include "platform/RegularFile.h"
#include "settings/Helpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QChar kListSeparator = QLatin1Char(';');
const QChar kQuote = QLatin1Char('"');
const QChar kEscape = QLatin1Char('\\');

// Blanks and control characters, the characters trimmed from keys and values.
bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// Trims more than QString::trimmed does in one respect: control characters such as NUL go too.
// Blanks inside the text stay.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text.at(first)))
        ++first;
    while (last > first && IsBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// Whole-number syntax: blanks, an optional sign, then decimal digits or "$" and hexadecimal
// digits. Returns false when the text is not well formed; value then holds what the digits
// before the first bad character give (0 when there are none). A digit that would overflow
// counts as a bad character.
bool ReadInteger(const QString &text, std::int32_t &value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only spaces are skipped here. A trailing blank makes the text malformed, so callers pass
    // values that are already trimmed.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const bool hex = i < n && text.at(i) == QLatin1Char('$');
    if (hex)
        ++i;
    // Hexadecimal may fill all 32 bits, so "$FFFFFFFF" is accepted and gives -1. Decimal stops at
    // 2147483647, or at 2147483648 after a minus sign, which lets the smallest 32-bit value be
    // read.
    const std::int64_t limit = hex ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    for (; i < n; ++i) {
        // A character outside ASCII becomes NUL, which is no digit. A plain narrowing cast would
        // turn U+0130 into 0x30, the digit 0.
        const char c = text.at(i).unicode() < 0x80 ? char(text.at(i).unicode()) : '\0';
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            break;
        // magnitude is at most 0xFFFFFFFF at this point, so the product fits in 64 bits and can be
        // compared with the limit before it is kept.
        const std::int64_t next = magnitude * (hex ? 16 : 10) + d;
        if (next > limit)
            break;
        magnitude = next;
        anyDigit = true;
    }
    // The sign is applied in unsigned arithmetic: for "-2147483648", 0 - 0x80000000 wraps to
    // 0x80000000, the smallest 32-bit value, with no signed overflow.
    const auto bits = static_cast<std::uint32_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    // "12x" stops at the x and returns false with value 12; a sign or "$" with no digit after it
    // returns false with 0.
    return anyDigit && i == n;
}

// The entries of a ";" list. A separator at the very end starts no entry.
QStringList SplitList(const QString &list)
{
    // QString::split would give one empty entry for an empty text, where an empty list has to have
    // none.
    if (list.isEmpty())
        return {};
    QStringList entries = list.split(kListSeparator);
    // Just one empty entry is dropped: "a;b;" gives a and b, while "a;;" gives a and an empty
    // entry.
    if (entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

// The n-th entry (from 1), empty when there is none.
QString ListEntry(const QStringList &entries, int n)
{
    return n >= 1 && n <= entries.size() ? entries.at(n - 1) : QString();
}

void AppendEntry(QString &list, const QString &entry)
{
    // A list that already ends in a separator gets no second one, so "a" and "a;" both become
    // "a;b" when b is added.
    if (!list.isEmpty() && !list.endsWith(kListSeparator))
        list += kListSeparator;
    list += entry;
}

bool GetFlag(const QString &mask, int position)
{
    // Positions count from 1. A position outside the mask reads as not selected, so an empty mask
    // selects nothing.
    return position >= 1 && position <= mask.size() && mask.at(position - 1) == QLatin1Char('1');
}

// A mask of the wrong length is first replaced by that many zeros.
void SetFlag(QString &mask, int length, int position, bool selected)
{
    if (mask.size() != length)
        mask = QString(length, QLatin1Char('0'));
    // A position out of range sets no flag, but by then a mask of the wrong length has already
    // been replaced.
    if (position >= 1 && position <= length)
        mask[position - 1] = selected ? QLatin1Char('1') : QLatin1Char('0');
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

// The first character of a Y/N value, upper-cased; anything else gives false.
bool ReadYesNo(const QString &value, bool &flag)
{
    // An empty value becomes the null character, which fails both tests below. Only the first
    // character counts, so "yes" reads as Y; flag is left alone when the result is false.
    const QChar c = value.isEmpty() ? QChar() : value.at(0).toUpper();
    if (c != QLatin1Char('Y') && c != QLatin1Char('N'))
        return false;
    flag = c == QLatin1Char('Y');
    return true;
}

// The keys in the order the reading scan expects them.
enum class Expect {
    Version,
    Agents,
    Type,
    StartTime,
    Moments,
    Interval,
    IntervalUnit,
    DayExtended,
    Days,
    Months,
    TaskDescription,
    MaxDuration,
    Connection,
    RecycleWhenDone,
    Extras, // after RECYCLEWHENDONE: the keys added later, in any order
    Done,
};

// The names must be upper-case ASCII, because TKey::Is folds only the key from the file. The empty
// result for Extras and Done is not used by the scan, which handles the first separately and ends
// at the second.
const char *KeyOf(Expect state)
{
    switch (state) {
    case Expect::Version:
        return "VERSION";
    case Expect::Agents:
        return "AGENTS";
    case Expect::Type:
        return "TYPE";
    case Expect::StartTime:
        return "STARTTIME";
    case Expect::Moments:
        return "MOMENTS";
    case Expect::Interval:
        return "INTERVAL";
    case Expect::IntervalUnit:
        return "INTERVALUNIT";
    case Expect::DayExtended:
        return "DAYEXTENDED";
    case Expect::Days:
        return "DAYS";
    case Expect::Months:
        return "MONTHS";
    case Expect::TaskDescription:
        return "TASKDESCRIPTION";
    case Expect::MaxDuration:
        return "MAXDURATION";
    case Expect::Connection:
        return "CONNECTION";
    case Expect::RecycleWhenDone:
        return "RECYCLEWHENDONE";
    case Expect::Extras:
    case Expect::Done:
        break;
    }
    return "";
}

// Takes the value of the awaited key into rec and returns the next state; Done stops the scan.
Expect TakeValue(Expect state, const QString &value, TScheduleRec &rec)
{
    switch (state) {
    case Expect::Version:
        rec.Version = value;
        return Expect::Agents;
    case Expect::Agents:
        rec.Agents = value;
        return Expect::Type;
    case Expect::Type:
        // ReadInteger stores the leading digits even when it fails, so "2x" leaves type 2 in the
        // record while the scan stops and the later fields keep their defaults.
        return ReadInteger(value, rec.ScheduleType) ? Expect::StartTime : Expect::Done;
    case Expect::StartTime:
        rec.StartTime = StampToDateTime(value);
        // The type has to be known here, which is why TYPE precedes STARTTIME. Type 1 goes on to
        // MOMENTS and type 2 to INTERVAL, and both meet again at DAYEXTENDED; types 0, 3 and 4
        // skip straight to TASKDESCRIPTION. Any other type ends the scan with the start time
        // already taken.
        switch (rec.ScheduleType) {
        case stOneTime:
        // Startup and connection schedules are written with the advanced keys too, and are run.
        case stAtStartup:
        case stOnConnection:
            return Expect::TaskDescription;
        case stSpecificTimes:
            return Expect::Moments;
        case stInterval:
            return Expect::Interval;
        default:
            return Expect::Done;
        }
    case Expect::Moments:
        rec.Moments = value;
        return Expect::DayExtended;
    case Expect::Interval:
        return ReadInteger(value, rec.Interval) ? Expect::IntervalUnit : Expect::Done;
    case Expect::IntervalUnit:
        return ReadInteger(value, rec.IntervalUnit) ? Expect::DayExtended : Expect::Done;
    case Expect::DayExtended:
        return ReadYesNo(value, rec.DayExtended) ? Expect::Days : Expect::Done;
    case Expect::Days:
        rec.Days = value;
        return Expect::Months;
    case Expect::Months:
        rec.Months = value;
        return Expect::TaskDescription;
    case Expect::TaskDescription:
        rec.TaskDescription = DecodeDescription(value);
        return Expect::MaxDuration;
    case Expect::MaxDuration:
        return ReadInteger(value, rec.MaxDuration) ? Expect::Connection : Expect::Done;
    case Expect::Connection:
        rec.Connection = value;
        return Expect::RecycleWhenDone;
    case Expect::RecycleWhenDone:
        // A bad value is passed over here, unlike one of DAYEXTENDED: the field keeps its default
        // and the scan goes on to the extra keys.
        ReadYesNo(value, rec.RecycleWhenDone);
        return Expect::Extras;
    case Expect::Extras:
    case Expect::Done:
        break;
    }
    return Expect::Done;
}

bool IsBlankByte(char c)
{
    // Where char is signed, bytes of 0x80 and above would compare as negative without the cast,
    // and UTF-8 letters at either end would be trimmed away.
    return uchar(c) <= 0x20;
}

// Working on bytes is enough, since the bytes of a multi-byte UTF-8 character are all 0x80 or
// above. This also removes the "\r\n" at the end of a line. The result points into the caller's
// buffer.
QByteArrayView TrimBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && IsBlankByte(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlankByte(text.back()))
        text.chop(1);
    return text;
}

// A key before "=" as the scan compares it: blanks trimmed, in upper case as QString::toUpper
// gives it, with no string made for a key of plain ASCII.
class TKey
{
public:
    // Keeps a view and no copy, so the buffer behind raw must outlive the key.
    explicit TKey(QByteArrayView raw)
        : m_text(TrimBlanks(raw))
    {
        for (const char c : m_text)
            m_ascii = m_ascii && uchar(c) < 0x80;
        // Upper-casing can turn a non-ASCII letter into an ASCII one, as U+0131 becomes I, so such
        // a key may still match and needs the full conversion.
        if (!m_ascii)
            m_upper = QString::fromUtf8(m_text).toUpper();
    }
    bool Is(const char *upper) const
    {
        if (!m_ascii)
            return m_upper == QLatin1StringView(upper);
        const size_t n = std::strlen(upper);
        // Equal lengths are settled first, so the loop below can index both texts with the same i.
        if (size_t(m_text.size()) != n)
            return false;
        for (size_t i = 0; i < n; ++i) {
            const char c = m_text[qsizetype(i)];
            if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != upper[i])
                return false;
        }
        return true;
    }

private:
    QByteArrayView m_text;
    bool m_ascii = true;
    QString m_upper;
};

// One of the keys after RECYCLEWHENDONE; a bad or negative value keeps the default.
void TakeExtra(const TKey &key, const QString &value, TScheduleRec &rec)
{
    std::int32_t *field = nullptr;
    if (key.Is("RETRIES"))
        field = &rec.Retries;
    else if (key.Is("RETRYDELAY"))
        field = &rec.RetryDelay;
    else if (key.Is("RANDOMDELAY"))
        field = &rec.RandomDelay;
    // Read into a local, because ReadInteger writes its output even on failure. A key may repeat:
    // after RETRIES=3, a line RETRIES=-1 leaves 3 in place.
    std::int32_t number = 0;
    if (field && ReadInteger(value, number) && number >= 0)
        *field = number;
}

// The name part of a path starts after its last "/".
qsizetype NameStart(const QString &path)
{
    // Without a "/" lastIndexOf gives -1, so the name starts at 0 and the whole path is the name.
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}

bool IsSuspendedName(const QString &path)
{
    const qsizetype start = NameStart(path);
    // A path that ends in "/" has an empty name; the size test keeps at() within the text.
    return start < path.size() && path.at(start) == QLatin1Char('&');
}

} // namespace

// Replaces the 0 that the member declares for StartTime, so a cleared or unread schedule starts on
// 1 January 1980.
TScheduleRec::TScheduleRec()
    : StartTime(EncodeDate(1980, 1, 1))
{
}

void TSchedule::Clear()
{
    m_rec = TScheduleRec();
}

void TSchedule::LoadFromFile(const QString &path)
{
    LoadFromFileAt(AT_FDCWD, path, path);
}

void TSchedule::LoadFromFileAt(int folderFd, const QString &name, const QString &path)
{
    // Name, record and key flag are all reset before the file is opened, so a failure below leaves
    // defaults under the new name and nothing of the schedule loaded before. path also serves the
    // error messages, while name is what gets opened.
    m_fileName = path;
    Clear();
    m_hasScheduleKeys = false;
    // Opened without waiting (a FIFO or device in a schedule's place would block until written)
    // and read in one call into a buffer on the stack: schedules are small, and a start reads a
    // folder of them.
    QString why;
    bool notRegular = false;
    qint64 fileSize = 0;
    const int fd =
        OpenRegularFileAt(folderFd, QFile::encodeName(name), why, &notRegular, &fileSize);
    if (fd < 0) {
        // A missing or unreadable file reads as an empty schedule; a FIFO or device in its place
        // is no schedule at all.
        if (notRegular)
            throw EInOutError(
                QCoreApplication::translate("TSchedule", "The schedule \"%1\" cannot be read: %2")
                    .arg(path, why));
        return;
    }
    char buffer[8192];
    QByteArray large;
    char *bytes = buffer;
    qsizetype size = 0, room = sizeof buffer;
    for (;;) {
        const ssize_t got = ::read(fd, bytes + size, size_t(room - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
        // Saves the extra read that would only report the end of the file. When the buffer is
        // exactly full, as with a file of 8192 bytes, it grows and one more read finds the end.
        if (size == fileSize && size < room)
            break; // all of it, as the file was when opened
        if (size == room) {
            // The first time the buffer fills, its bytes move from the stack to the heap; later
            // rounds find them in large already.
            if (large.isEmpty())
                large = QByteArray(buffer, size);
            // Doubling keeps room above size, so the next read asks for at least one byte. resize
            // may move the data, so bytes has to be fetched again after it.
            large.resize(room *= 2);
            bytes = large.data();
        }
    }
    ::close(fd);
    Expect state = Expect::Version;
    for (qsizetype from = 0; state != Expect::Done && from < size;) {
        const auto *end =
            static_cast<const char *>(std::memchr(bytes + from, '\n', size_t(size - from)));
        // The line includes its "\n", which trimming removes later; a last line without one runs
        // to the end of the data.
        const qsizetype to = end ? end - bytes + 1 : size;
        const QByteArrayView line(bytes + from, to - from);
        from = to;
        // The first "=" divides key and value, so a value may hold further ones. Lines without any
        // are skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const TKey key(line.first(equals));
        // Tested before the awaited key is compared, so these lines count even out of order, as
        // long as the scan has not stopped.
        if (key.Is("VERSION") || key.Is("TYPE"))
            m_hasScheduleKeys = true;
        if (state == Expect::Extras) {
            TakeExtra(key, QString::fromUtf8(TrimBlanks(line.sliced(equals + 1))), m_rec);
            continue;
        }
        // A key that is not the awaited one is skipped and the state stays. In a file with no
        // AGENTS line the scan waits for it to the end, and everything after VERSION keeps its
        // default.
        if (!key.Is(KeyOf(state)))
            continue;
        const QString value = QString::fromUtf8(TrimBlanks(line.sliced(equals + 1)));
        try {
            // The record is filled in place, so when a bad start time raises, the fields read
            // before it stay set.
            state = TakeValue(state, value, m_rec);
        } catch (const EConvertError &) {
            throw EConvertError(QCoreApplication::translate(
                                    "TSchedule", "The start time \"%1\" of the schedule \"%2\" is "
                                                 "not a real date and time")
                                    .arg(value, path));
        }
    }
}

void TSchedule::SaveToFile() const
{
    // The whole text is built in memory first, so a value that is refused raises before the file
    // on disk is touched.
    QByteArray text;
    // Turns the EConvertError of the check into EInOutError with the file name, so callers have
    // one kind of error to handle for a failed save.
    const auto put = [this, &text](const char *key, const QString &value) {
        try {
            CheckScheduleValue(value, QString::fromLatin1(key));
        } catch (const EConvertError &e) {
            throw EInOutError(
                QCoreApplication::translate("TSchedule", "Cannot write the schedule \"%1\": %2")
                    .arg(m_fileName, e.Message()));
        }
        text += key;
        text += '=';
        text += value.toUtf8();
        text += "\r\n";
    };
    put("VERSION", m_rec.Version);
    put("AGENTS", m_rec.Agents);
    put("TYPE", QString::number(m_rec.ScheduleType));
    put("STARTTIME", StampText(m_rec.StartTime));
    // These conditions mirror the branches TakeValue takes after STARTTIME. A key written for a
    // type that does not await it would be skipped on loading, and an awaited key left out would
    // stall the scan.
    if (m_rec.ScheduleType == stSpecificTimes)
        put("MOMENTS", m_rec.Moments);
    if (m_rec.ScheduleType == stInterval) {
        put("INTERVAL", QString::number(m_rec.Interval));
        put("INTERVALUNIT", QString::number(m_rec.IntervalUnit));
    }
    if (m_rec.ScheduleType == stSpecificTimes || m_rec.ScheduleType == stInterval) {
        put("DAYEXTENDED", YesNo(m_rec.DayExtended));
        put("DAYS", m_rec.Days);
        put("MONTHS", m_rec.Months);
    }
    // Encoding comes before the check in put, so line breaks in a description are already escapes
    // and pass it.
    put("TASKDESCRIPTION", EncodeDescription(m_rec.TaskDescription));
    put("MAXDURATION", QString::number(m_rec.MaxDuration));
    put("CONNECTION", m_rec.Connection);
    put("RECYCLEWHENDONE", YesNo(m_rec.RecycleWhenDone));
    // A fresh record supplies the defaults to compare with: a RetryDelay of 60 writes no line, and
    // loading gives 60 again.
    const TScheduleRec defaults;
    if (m_rec.Retries != defaults.Retries)
        put("RETRIES", QString::number(m_rec.Retries));
    if (m_rec.RetryDelay != defaults.RetryDelay)
        put("RETRYDELAY", QString::number(m_rec.RetryDelay));
    if (m_rec.RandomDelay != defaults.RandomDelay)
        put("RANDOMDELAY", QString::number(m_rec.RandomDelay));

    const QString error = TAtomicFile::Replace(m_fileName, text);
    if (!error.isEmpty())
        throw EInOutError(
            QCoreApplication::translate("TSchedule", "Cannot write the schedule \"%1\": %2")
                .arg(m_fileName, error));
}

// The reference points into the cache and holds until the same cache is filled from another text.
// The caches are mutable, so even const getters such as GetAgent may write to the object.
const QStringList &TSchedule::EntriesOf(const QString &list, ListCache &cache) const
{
    // The cache keeps its text alive, so the same buffer means the same, unchanged text.
    if (list.constData() != cache.source.constData() || list.size() != cache.source.size()) {
        // Copying a QString shares its buffer. While the cache holds its share, a change to the
        // list detaches it into a new buffer, and the comparison above notices.
        cache.source = list;
        cache.entries = SplitList(list);
    }
    return cache.entries;
}

QString TSchedule::GetAgent(int n) const
{
    // n counts from 1. An empty result can mean the end of the list or an empty entry within it,
    // so it does not by itself mark the end.
    return ListEntry(EntriesOf(m_rec.Agents, m_agentEntries), n);
}

void TSchedule::AddAgent(const QString &path)
{
    // Checked before anything is appended, so the list is unchanged when this raises.
    CheckScheduleValue(
        path, QCoreApplication::translate("TSchedule", "agent path", "the start of a sentence"));
    AppendEntry(m_rec.Agents, path);
}

void TSchedule::SetConnection(const QString &value)
{
    CheckScheduleValue(value, QCoreApplication::translate("TSchedule", "connection name",
                                                          "the start of a sentence"));
    m_rec.Connection = value;
}

void CheckScheduleValue(const QString &value, const QString &what)
{
    // The message shows the value with its breaks turned into blanks, on a copy because replace
    // edits in place.
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw EConvertError(
            QCoreApplication::translate("TSchedule",
                                        "The %1 \"%2\" holds a line break, which a schedule "
                                        "cannot keep",
                                        "%1: what the value is (agent path, connection name)")
                .arg(what, QString(value).replace(u'\n', u' ').replace(u'\r', u' ')));
}

TDateTime TSchedule::GetMoment(int n) const
{
    const QString entry = ListEntry(EntriesOf(m_rec.Moments, m_momentEntries), n);
    // The mark for no time is -1 because 0 is a time of its own, midnight.
    return entry.isEmpty() ? -1 : TimeTextToDateTime(entry);
}

void TSchedule::AddMoment(TDateTime time)
{
    AppendEntry(m_rec.Moments, TimeText(time));
}

bool TSchedule::GetDay(int position) const
{
    return GetFlag(m_rec.Days, position);
}

void TSchedule::SetDay(int position, bool selected)
{
    // DayExtended sets the length of the mask, so it should be set before the days. After a change
    // from 7 to 32 positions, the next call finds the wrong length and starts again from all
    // zeros.
    SetFlag(m_rec.Days, m_rec.DayExtended ? 32 : 7, position, selected);
}

bool TSchedule::GetMonth(int month) const
{
    return GetFlag(m_rec.Months, month);
}

void TSchedule::SetMonth(int month, bool selected)
{
    SetFlag(m_rec.Months, 12, month, selected);
}

QString ConnectionDisplayText(const QString &value)
{
    // An empty value and "<None>" differ: the first stands for the default, the second for no
    // connection. Only the displayed text is translated; the stored value stays as it is.
    if (value.isEmpty())
        return QCoreApplication::translate("TSchedule", "Default connection(s)");
    if (value == QLatin1String("<None>"))
        return QCoreApplication::translate("TSchedule", "No connection required");
    return value;
}

QString ActiveScheduleName(const QString &path)
{
    if (!IsSuspendedName(path))
        return path;
    QString active = path;
    // Removes a single mark, so a name "&&a" becomes "&a".
    active.remove(NameStart(path), 1);
    return active;
}

QString SuspendedScheduleName(const QString &path)
{
    // A name that already carries the mark is returned as it is, so repeated calls add no second
    // one.
    if (IsSuspendedName(path))
        return path;
    QString suspended = path;
    suspended.insert(NameStart(path), QLatin1Char('&'));
    return suspended;
}

TDateTime NextWholeMinute(TDateTime time)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(time, h, n, s, ms);
    // A TDateTime counts days, hence the division by the 86400 seconds of a day. 10:15:42 gains 18
    // seconds and 10:15:00 gains 60, and both give 10:16:00.
    return time + (60 - s) / 86400.0;
}

QString EncodeDescription(const QString &text)
{
    // Written as it stands unless it holds a line break or would read back as a quoted value.
    const QString visible = TrimBlanks(text);
    // Tested on the trimmed text because loading trims a value before decoding it: a description
    // in quotes with blanks around it would otherwise lose its quotes on the way back.
    const bool quoted =
        visible.size() >= 2 && visible.startsWith(kQuote) && visible.endsWith(kQuote);
    if (!quoted && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString encoded = kQuote;
    for (const QChar c : text) {
        // The backslash has to be escaped as well, or a literal backslash followed by n would come
        // back as a line break. Inner quotes need no escape, since decoding strips only the outer
        // two.
        if (c == kEscape)
            encoded += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            encoded += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            encoded += QLatin1String("\\r");
        else
            encoded += c;
    }
    return encoded + kQuote;
}

QString DecodeDescription(const QString &value)
{
    // Unquoted values come back untouched, backslashes included, so a plain C:\new keeps its \n as
    // two characters. The size test stops a lone quote from counting as both ends.
    if (value.size() < 2 || !value.startsWith(kQuote) || !value.endsWith(kQuote))
        return value;
    const QStringView inner = QStringView(value).mid(1, value.size() - 2);
    QString text;
    text.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        // At the last character next is null and matches no escape, so a single backslash at the
        // end is kept.
        const QChar next = i + 1 < inner.size() ? inner.at(i + 1) : QChar();
        // Pairs are taken from left to right and the extra ++i consumes the second character. Two
        // backslashes and an n therefore give one backslash and an n, not a line break. A
        // backslash before any other character stays as written.
        if (c == kEscape && next == kEscape) {
            text += kEscape;
            ++i;
        } else if (c == kEscape && next == QLatin1Char('n')) {
            text += QLatin1Char('\n');
            ++i;
        } else if (c == kEscape && next == QLatin1Char('r')) {
            text += QLatin1Char('\r');
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}
