#pragma once

// Tells the desktop what scheduled runs did: when a run ends and the run history gained an error
// line while it went, a notice that opens the Run History; for each report an agent of the run
// wrote to the Output folder, a notice that opens it. Lines are those History.dat gained, stamped
// since the first of the runs going then started. Nothing is shown while the setting is off.

#include "exec/HistoryReader.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TDesktopNotifier;
class TSchedEngine;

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

private:
    void RunStarted();
    void RunFinished(const QString &path);
    QList<THistoryEntry> NewLines();

    TSchedEngine &m_engine;
    TDesktopNotifier &m_notifier;
    std::function<void()> m_showRunHistory;
    QString m_historyFile;
    std::unique_ptr<THistoryReader> m_reader;
    QList<THistoryEntry> m_pending; // read while the runs went, not yet told
    int m_running = 0;
    double m_since = 0; // the start of the first of the runs going, as a TDateTime
};
