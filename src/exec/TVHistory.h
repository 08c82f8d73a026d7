#pragma once

// One entry of the run history at a time: set the fields, then write it as an information,
// warning, error or question. Each entry becomes one line of History.dat in the Root folder,
// appended with a single write so that lines of other processes never mix with it. An entry that
// is complete but not yet written is written when the object goes away.

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <functional>

class TTVHistory final
{
public:
    enum TEntryType : qint32 { Information = 0, Warning = 1, Error = 2, Question = 3 };

    TTVHistory();
    ~TTVHistory();
    TTVHistory(const TTVHistory &) = delete;
    TTVHistory &operator=(const TTVHistory &) = delete;

    void SetStartTime(TDateTime value);
    void SetStopTime(TDateTime value); // 0: the time of writing
    void SetAgent(const QString &value);
    void SetMsg(const QString &value);
    void SetReport(const QString &value);

    // Each answers false when the entry could not be written (it is then dropped, leaving no
    // partial line behind).
    bool WriteInformation();
    bool WriteWarning();
    bool WriteError();
    bool WriteQuestion();

    static QString FileName(); // Root + "History.dat"
    // The rotated files, newest first: History.1.dat, History.2.dat, ... as far as they exist.
    static QStringList RotatedFileNames();

    // When History.dat passed maxBytes, it becomes History.1.dat (History.1 becoming History.2,
    // and so on, keeping `keep` of them) and the next line begins a new one. Writers take their
    // turn on the same lock, so no line is lost or split; whileLocked runs just before the
    // rename, when nobody can append. True when it rotated.
    static bool Rotate(qint64 maxBytes, int keep = 3,
                       const std::function<void()> &whileLocked = {});

private:
    bool Write();

    bool m_pending = false;
    TDateTime m_startTime;
    TDateTime m_stopTime = 0;
    QString m_agent;
    qint32 m_entryType = Information;
    QString m_msg;
    QString m_report;
};
