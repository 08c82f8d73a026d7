#include "platform/IniProfile.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One line of the file as byte offsets: [begin, end) is its text, next is where the following
// line starts (end plus the length of its line end, or end itself for a last line without one).
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

enum class LineKind { Other, Section, Key };

struct LineInfo
{
    LineKind kind = LineKind::Other;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed, quotes still on
};

struct Profile
{
    QByteArray data;
    QList<Line> lines;
    bool exists = false;

    QByteArray text(const Line &line) const { return data.mid(line.begin, line.end - line.begin); }

    // The style of the first line end in the file; CR LF when there is none yet.
    QByteArray lineEnd() const
    {
        for (const Line &line : lines) {
            if (line.next > line.end)
                return data.mid(line.end, line.next - line.end);
        }
        return QByteArrayLiteral("\r\n");
    }
};

// The lines of the data (after a change, again).
void parse(Profile &profile)
{
    profile.lines.clear();
    const QByteArray &d = profile.data;
    qsizetype pos = d.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < d.size()) {
        Line line;
        line.begin = pos;
        const qsizetype lf = d.indexOf('\n', pos);
        if (lf < 0) {
            line.end = line.next = d.size();
        } else {
            line.end = (lf > pos && d.at(lf - 1) == '\r') ? lf - 1 : lf;
            line.next = lf + 1;
        }
        profile.lines.append(line);
        pos = line.next;
    }
}

Profile load(const QString &fileName)
{
    Profile profile;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return profile;
    profile.exists = true;
    profile.data = file.readAll();
    parse(profile);
    return profile;
}

// Writers of one file take turns from their read to their replacement, so that none of them
// replaces the file with a copy that lacks another's change (the lock is the history's: flock on
// the file). The file is replaced by a rename, so a lock taken on the old file is taken again on
// the new one.
class WriteLock final
{
public:
    explicit WriteLock(const QString &fileName)
    {
        const QByteArray name = QFile::encodeName(fileName);
        // Every lap is another writer's replacement done, so the laps end.
        for (;;) {
            m_fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
            if (m_fd < 0)
                return; // no file may be made here: the write fails by itself
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            struct stat held, current;
            if (::fstat(m_fd, &held) == 0 && ::stat(name.constData(), &current) == 0 &&
                held.st_dev == current.st_dev && held.st_ino == current.st_ino)
                return;
            ::close(m_fd); // replaced meanwhile: lock the file that is there now
            m_fd = -1;
        }
    }
    ~WriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    int m_fd = -1;
};

LineInfo classify(const QByteArray &raw)
{
    LineInfo info;
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.isEmpty() || text.startsWith(u';'))
        return info;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0) {
            info.kind = LineKind::Section;
            info.name = text.mid(1, close - 1).trimmed();
        }
        return info;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq > 0) {
        info.kind = LineKind::Key;
        info.name = text.left(eq).trimmed();
        info.value = text.mid(eq + 1).trimmed();
    }
    return info;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of the first occurrence of a section: its header index and the index just past its
// last line (the next header or the end of the file).
struct SectionSpan
{
    qsizetype header = -1;
    qsizetype end = -1;
};

std::optional<SectionSpan> findSection(const Profile &profile, const QString &section,
                                       qsizetype from = 0)
{
    const QString wanted = section.trimmed();
    for (qsizetype i = from; i < profile.lines.size(); ++i) {
        const LineInfo info = classify(profile.text(profile.lines.at(i)));
        if (info.kind != LineKind::Section || !sameName(info.name, wanted))
            continue;
        SectionSpan span{i, profile.lines.size()};
        for (qsizetype j = i + 1; j < profile.lines.size(); ++j) {
            if (classify(profile.text(profile.lines.at(j))).kind == LineKind::Section) {
                span.end = j;
                break;
            }
        }
        return span;
    }
    return std::nullopt;
}

qsizetype findKey(const Profile &profile, const SectionSpan &span, const QString &key)
{
    const QString wanted = key.trimmed();
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const LineInfo info = classify(profile.text(profile.lines.at(i)));
        if (info.kind == LineKind::Key && sameName(info.name, wanted))
            return i;
    }
    return -1;
}

QString unquote(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString cut(const QString &value)
{
    if (value.size() <= kProfileValueMax)
        return value;
    qsizetype n = kProfileValueMax;
    if (value.at(n - 1).isHighSurrogate())
        --n; // never leave half a character behind
    return value.left(n);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool validNames(const QString &section, const QString &key)
{
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    return !s.isEmpty() && !k.isEmpty() && !hasLineBreak(section) && !hasLineBreak(key) &&
           !s.contains(u']') && !k.contains(u'=') && !k.startsWith(u';') && !k.startsWith(u'[');
}

bool save(const QString &fileName, const Profile &profile, const QByteArray &data)
{
    const QFileInfo info(fileName);
    const auto writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A read-only file stays read-only, even though its folder may let a new one take its place
    // (and even for the superuser, who may write anything).
    if (profile.exists && (!info.isWritable() || !(info.permissions() & writeBits)))
        return false;
    return TAtomicFile::Replace(fileName, data, 0666, true).isEmpty();
}

QByteArray withoutLines(const Profile &profile, qsizetype first, qsizetype last)
{
    const qsizetype from = profile.lines.at(first).begin;
    const qsizetype to = profile.lines.at(last - 1).next;
    QByteArray data = profile.data;
    data.remove(from, to - from);
    return data;
}

// Sets key in section in the data, adding the key (after the section's last key) or the section
// (at the end of the file) when missing.
void setKey(Profile &profile, const QString &section, const QString &key, const QString &value)
{
    const QByteArray eol = profile.lineEnd();
    const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();
    QByteArray &data = profile.data;
    const auto span = findSection(profile, section);
    if (!span) {
        const bool blankLast =
            profile.lines.isEmpty() || profile.text(profile.lines.last()).trimmed().isEmpty();
        if (!data.isEmpty() && !data.endsWith('\n'))
            data += eol;
        if (!blankLast)
            data += eol; // a blank line before the new section
        data += '[' + section.toUtf8() + ']' + eol + entry + eol;
    } else if (const qsizetype keyLine = findKey(profile, *span, key); keyLine >= 0) {
        const Line &line = profile.lines.at(keyLine);
        data.replace(line.begin, line.end - line.begin, entry);
    } else {
        // A new key goes after the section's last key, so blank lines and comments that lead
        // into the next section stay where they are.
        qsizetype after = span->header;
        for (qsizetype i = span->header + 1; i < span->end; ++i) {
            if (classify(profile.text(profile.lines.at(i))).kind == LineKind::Key)
                after = i;
        }
        const Line &line = profile.lines.at(after);
        QByteArray insert = entry + eol;
        if (line.next == line.end)
            insert.prepend(eol); // the last line of the file had no line end
        data.insert(line.next, insert);
    }
    parse(profile);
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def,
                                const QString &fileName)
{
    const Profile profile = load(fileName);
    const auto span = findSection(profile, section);
    if (!span)
        return cut(def);
    const qsizetype line = findKey(profile, *span, key);
    if (line < 0)
        return cut(def);
    return cut(unquote(classify(profile.text(profile.lines.at(line))).value));
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName)
{
    return WritePrivateProfileKeys(section, {{key, value}}, fileName);
}

bool WritePrivateProfileKeys(const QString &section,
                             const QList<std::pair<QString, QString>> &values,
                             const QString &fileName, const QString &renamedFrom)
{
    for (const auto &[key, value] : values) {
        if (!validNames(section, key) || hasLineBreak(value))
            return false;
    }
    if (!renamedFrom.isEmpty() && !validNames(renamedFrom, QStringLiteral("x")))
        return false;
    WriteLock lock(fileName);
    Profile profile = load(fileName);
    if (!profile.exists && QFileInfo::exists(fileName))
        return false; // there, but unreadable: rewriting it would lose what it holds
    if (!renamedFrom.isEmpty()) {
        // The section moves to the end under its new name, with every key it had.
        if (const auto span = findSection(profile, renamedFrom)) {
            const QByteArray eol = profile.lineEnd();
            QByteArray body;
            if (span->header + 1 < span->end) {
                const qsizetype from = profile.lines.at(span->header + 1).begin;
                body = profile.data.mid(from, profile.lines.at(span->end - 1).next - from);
                if (!body.endsWith('\n'))
                    body += eol;
            }
            profile.data = withoutLines(profile, span->header, span->end);
            parse(profile);
            QByteArray &data = profile.data;
            if (!data.isEmpty() && !data.endsWith('\n'))
                data += eol;
            if (!profile.lines.isEmpty() && !profile.text(profile.lines.last()).trimmed().isEmpty())
                data += eol; // a blank line before the section
            data += '[' + section.toUtf8() + ']' + eol + body;
            parse(profile);
        }
    }
    for (const auto &[key, value] : values)
        setKey(profile, section, key, value);
    return save(fileName, profile, profile.data);
}

QStringList GetPrivateProfileSectionNames(const QString &fileName)
{
    const Profile profile = load(fileName);
    QStringList names;
    for (const Line &line : profile.lines) {
        const LineInfo info = classify(profile.text(line));
        if (info.kind == LineKind::Section && !names.contains(info.name, Qt::CaseInsensitive))
            names.append(info.name);
    }
    return names;
}

QStringList GetPrivateProfileKeyNames(const QString &section, const QString &fileName)
{
    const Profile profile = load(fileName);
    QStringList names;
    const auto span = findSection(profile, section);
    if (!span)
        return names;
    for (qsizetype i = span->header + 1; i < span->end; ++i) {
        const LineInfo info = classify(profile.text(profile.lines.at(i)));
        if (info.kind == LineKind::Key && !names.contains(info.name, Qt::CaseInsensitive))
            names.append(info.name);
    }
    return names;
}

bool DeletePrivateProfileKey(const QString &section, const QString &key, const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    WriteLock lock(fileName);
    const Profile profile = load(fileName);
    const auto span = findSection(profile, section);
    if (!span)
        return true;
    const qsizetype line = findKey(profile, *span, key);
    if (line < 0)
        return true;
    return save(fileName, profile, withoutLines(profile, line, line + 1));
}

bool DeletePrivateProfileSection(const QString &section, const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    WriteLock lock(fileName);
    Profile profile = load(fileName);
    bool changed = false;
    while (const auto span = findSection(profile, section)) {
        profile.data = withoutLines(profile, span->header, span->end);
        // Offsets after the removed lines move; drop those lines and shift the rest.
        const qsizetype removed =
            profile.lines.at(span->end - 1).next - profile.lines.at(span->header).begin;
        profile.lines.remove(span->header, span->end - span->header);
        for (qsizetype i = span->header; i < profile.lines.size(); ++i) {
            profile.lines[i].begin -= removed;
            profile.lines[i].end -= removed;
            profile.lines[i].next -= removed;
        }
        changed = true;
    }
    return !changed || save(fileName, profile, profile.data);
}

void RemoveProfileLeftovers(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    WriteLock lock(fileName); // no writer is between its read and its replacement
    TAtomicFile::RemoveLeftovers(fileName);
}
