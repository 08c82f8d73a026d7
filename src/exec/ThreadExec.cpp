/*
 * Spawns a program on a worker thread, waits there for its end, then sets the finished flag and
 * emits the signal.
 */
#include "exec/ThreadExec.h"

#include "platform/Process.h"

// The thread starts inside the initialiser list, so m_thread must stay the last member: Execute
// reads the others at once.
TThreadExec::TThreadExec(const QString &fileName, quint16 showCommand, const QString &parameters)
    : m_fileName(fileName)
    , m_parameters(parameters)
    , m_showCommand(showCommand)
    , m_thread(&TThreadExec::Execute, this)
{
}

TThreadExec::~TThreadExec()
{
    WaitFor();
}

void TThreadExec::WaitFor()
{
    if (m_thread.joinable())
        m_thread.join();
}

void TThreadExec::Execute()
{
    try {
        pid_t pid = 0;
        if (SpawnProcess(ProgramCommand(m_fileName, m_parameters), QString(), pid) == 0)
            WaitForProcess(pid);
    } catch (...) {
        // Whatever went wrong, the creator must not wait for ever.
    }
    // Set before the signal, so a receiver of Done already finds Finished() true.
    m_finished.store(true);
    emit Done();
}
