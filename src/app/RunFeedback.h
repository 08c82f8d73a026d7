#pragma once

// What the user hears of a schedule run asked for from the front end: the frame's status line
// says that it runs and then how it ended, and a failure comes as a desktop notice (or, where
// the desktop has no notification service, a message), unless the Schedule Manager has told the
// desktop of it already.

#include "contracts/ISchedMgrLink.h"

#include <QHash>
#include <QObject>
#include <QString>

class QLabel;
class TDesktopNotifier;

class TRunFeedback final : public QObject
{
    Q_OBJECT
public:
    // label: the frame's place for it on the status line.
    TRunFeedback(ISchedMgrLink &link, QLabel *label, QObject *parent = nullptr);
    ~TRunFeedback() override;

    // The Schedule Manager was asked at askedMs (ms since the epoch) to run the schedule now,
    // and took it.
    void Asked(const QString &path, qint64 askedMs);

private:
    void RunEnded(const ISchedMgrLink::TRunEnd &end);

    ISchedMgrLink &m_link;
    QLabel *m_label;
    TDesktopNotifier *m_notifier = nullptr;
    // The schedule files whose run was asked for here, still going, with when it was asked: the
    // end of a run that went before comes after the answer, and is not this one's.
    QHash<QString, qint64> m_asked;
};
