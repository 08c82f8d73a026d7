#pragma once

// Runs one program on a worker thread and waits there for its end, so that the window thread can
// keep serving events until Done.

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

// Window show commands handed to a new program.
inline constexpr quint16 kShowNormal = 1;
inline constexpr quint16 kShowNoActivate = 4;

class TThreadExec final : public QObject
{
    Q_OBJECT
public:
    // The work starts at once. The show command is kept for the record; windows here open as
    // their programs decide.
    TThreadExec(const QString &fileName, quint16 showCommand, const QString &parameters);
    // Waits for the thread to end.
    ~TThreadExec();
    TThreadExec(const TThreadExec &) = delete;
    TThreadExec &operator=(const TThreadExec &) = delete;

    // True once the program has ended, or could not be started.
    bool Finished() const { return m_finished.load(); }
    void WaitFor();

    QString FileName() const { return m_fileName; }
    QString Parameters() const { return m_parameters; }
    quint16 ShowCommand() const { return m_showCommand; }

signals:
    // Sent from the worker thread once Finished() is true.
    void Done();

private:
    void Execute();

    std::atomic<bool> m_finished{false};
    QString m_fileName;
    QString m_parameters;
    quint16 m_showCommand;
    std::thread m_thread;
};
