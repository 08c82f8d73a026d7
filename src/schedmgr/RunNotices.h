#pragma once

// Tells the desktop what scheduled runs did: a run that failed (its agents ended badly or wrote
// an error line) brings a notice that opens the Run History, once for each schedule until it
// works again, which brings a notice of its own; for each report an agent of the run wrote to
// the Output folder, a notice that opens it. Nothing is shown while the setting is off.

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class TDesktopNotifier;
class TSchedEngine;
struct TRunResult;

class TRunNotices final : public QObject
{
    Q_OBJECT
public:
    TRunNotices(TSchedEngine &engine, TDesktopNotifier &notifier, QObject *parent = nullptr);
    ~TRunNotices() override;

    void SetShowRunHistory(std::function<void()> show) { m_showRunHistory = std::move(show); }

    // Opens a report the way the desktop opens documents: only a file of the Output folder,
    // never a program, since any process may write History.dat.
    static bool OpenReport(const QString &path);

signals:
    // After a run was dealt with; noticed: a notice of its failure went to the desktop.
    void Told(const TRunResult &result, bool noticed);

private:
    void RunEnded(const TRunResult &result);
    bool FailureNotice(const TRunResult &result);

    TSchedEngine &m_engine;
    TDesktopNotifier &m_notifier;
    std::function<void()> m_showRunHistory;
    QSet<QString> m_failing; // schedules told of a failure and not working since
};
