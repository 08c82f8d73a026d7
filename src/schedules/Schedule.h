#pragma once

// One schedule document (.ags file): which missions or agents run, and when. The Schedule
// Manager reads the same files, so the file layout here binds both programs.

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Frequency codes of ScheduleType.
enum : std::int32_t {
    stOneTime = 0,
    stSpecificTimes = 1,
    stInterval = 2,
    stAtStartup = 3,
    stOnConnection = 4,
};

// Unit codes of IntervalUnit.
enum : std::int32_t {
    iuWeeks = 0,
    iuDays = 1,
    iuHours = 2,
    iuMinutes = 3,
    iuSeconds = 4,
};

struct TScheduleRec
{
    QString Version = QStringLiteral("0.80");
    QString Agents;
    std::int32_t ScheduleType = stOneTime;
    TDateTime StartTime = 0;
    QString Moments;
    std::int32_t Interval = 0;
    std::int32_t IntervalUnit = iuWeeks;
    QString Days;
    QString Months;
    bool DayExtended = false;
    QString TaskDescription;
    std::int32_t MaxDuration = 0;
    QString Connection;
    bool RecycleWhenDone = true;
    // Written after RECYCLEWHENDONE and only when not the default, so that readers that stop
    // there, and files without them, stay as they were.
    std::int32_t Retries = 0;     // RETRIES: runs again after a failed run
    std::int32_t RetryDelay = 60; // RETRYDELAY: seconds before the first retry, doubling after
    std::int32_t RandomDelay = 0; // RANDOMDELAY: each hit starts up to this many seconds late

    TScheduleRec();
};

class TSchedule final
{
public:
    TSchedule() = default;

    // Resets the record to its defaults; the file name stays.
    void Clear();
    // Reads path into the record. An unreadable file leaves the defaults in place; a start time
    // naming no real date raises EConvertError.
    void LoadFromFile(const QString &path);
    // The same for the file `name` of the open folder folderFd (a start reads a folder of them),
    // known as path.
    void LoadFromFileAt(int folderFd, const QString &name, const QString &path);
    // The file last loaded had a VERSION or a TYPE line; without either it is no schedule at all.
    bool HasScheduleKeys() const { return m_hasScheduleKeys; }
    // Writes the record to FileName() through a temporary file in the same folder, so a reader
    // never sees half a schedule. Raises EInOutError when the file cannot be written.
    void SaveToFile() const;

    QString GetAgent(int n) const;
    // Raises EConvertError for a path with a line break, which the file cannot keep.
    void AddAgent(const QString &path);
    // The n-th time of day of Moments, or -1 when it is missing, empty or unreadable.
    TDateTime GetMoment(int n) const;
    void AddMoment(TDateTime time);
    bool GetDay(int position) const;
    void SetDay(int position, bool selected);
    bool GetMonth(int month) const;
    void SetMonth(int month, bool selected);

    // The first occurrence strictly later than after, or 0 when there is none.
    TDateTime NextOccurrence(TDateTime after) const;

    const TScheduleRec &Rec() const { return m_rec; }

    QString Version() const { return m_rec.Version; }
    void SetVersion(const QString &value) { m_rec.Version = value; }
    QString Agents() const { return m_rec.Agents; }
    void SetAgents(const QString &value) { m_rec.Agents = value; }
    std::int32_t ScheduleType() const { return m_rec.ScheduleType; }
    void SetScheduleType(std::int32_t value) { m_rec.ScheduleType = value; }
    TDateTime StartTime() const { return m_rec.StartTime; }
    void SetStartTime(TDateTime value) { m_rec.StartTime = value; }
    QString Moments() const { return m_rec.Moments; }
    void SetMoments(const QString &value) { m_rec.Moments = value; }
    std::int32_t Interval() const { return m_rec.Interval; }
    void SetInterval(std::int32_t value) { m_rec.Interval = value; }
    std::int32_t IntervalUnit() const { return m_rec.IntervalUnit; }
    void SetIntervalUnit(std::int32_t value) { m_rec.IntervalUnit = value; }
    QString Days() const { return m_rec.Days; }
    void SetDays(const QString &value) { m_rec.Days = value; }
    QString Months() const { return m_rec.Months; }
    void SetMonths(const QString &value) { m_rec.Months = value; }
    bool DayExtended() const { return m_rec.DayExtended; }
    void SetDayExtended(bool value) { m_rec.DayExtended = value; }
    QString TaskDescription() const { return m_rec.TaskDescription; }
    void SetTaskDescription(const QString &value) { m_rec.TaskDescription = value; }
    std::int32_t MaxDuration() const { return m_rec.MaxDuration; }
    void SetMaxDuration(std::int32_t value) { m_rec.MaxDuration = value; }
    QString Connection() const { return m_rec.Connection; }
    // Raises EConvertError for a name with a line break, which the file cannot keep.
    void SetConnection(const QString &value);
    bool RecycleWhenDone() const { return m_rec.RecycleWhenDone; }
    void SetRecycleWhenDone(bool value) { m_rec.RecycleWhenDone = value; }
    std::int32_t Retries() const { return m_rec.Retries; }
    void SetRetries(std::int32_t value) { m_rec.Retries = value; }
    std::int32_t RetryDelay() const { return m_rec.RetryDelay; }
    void SetRetryDelay(std::int32_t value) { m_rec.RetryDelay = value; }
    std::int32_t RandomDelay() const { return m_rec.RandomDelay; }
    void SetRandomDelay(std::int32_t value) { m_rec.RandomDelay = value; }
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &value) { m_fileName = value; }

private:
    // A ";" list split once and kept while its text stays the one it came from, so that walking
    // a list entry by entry is linear.
    struct ListCache
    {
        QString source;
        QStringList entries;
    };
    const QStringList &EntriesOf(const QString &list, ListCache &cache) const;

    TScheduleRec m_rec;
    mutable ListCache m_agentEntries;
    mutable ListCache m_momentEntries;
    QString m_fileName;
    bool m_hasScheduleKeys = false;
};

// Raises EConvertError naming `what` when value holds a line break: every value of a schedule is
// one line of its file, and a break would start another key there.
void CheckScheduleValue(const QString &value, const QString &what);

// "Default connection(s)", "No connection required" or the connection's own name.
QString ConnectionDisplayText(const QString &value);
// The path without the suspension mark "&" in front of its name part.
QString ActiveScheduleName(const QString &path);
// The path with the suspension mark "&" in front of its name part.
QString SuspendedScheduleName(const QString &path);
// time rounded up to the next whole minute (a whole minute moves on a full one); ms are kept.
TDateTime NextWholeMinute(TDateTime time);

// The task description as it stands in the file and back. A description on one line is written
// as it is; one with line breaks is written on one line, quoted, with \n, \r and \\ escapes.
QString EncodeDescription(const QString &text);
QString DecodeDescription(const QString &value);
