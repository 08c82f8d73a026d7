/*
 * Gives the link two callbacks, one that reads the program's termination flag and one that runs a
 * dialog wait with the wait cursor lifted.
 */
#include "app/LinkHooks.h"

#include "app/Application.h"
#include "bus/SchedMgrLink.h"

#include <QGuiApplication>

namespace {

// Takes the hourglass off, and puts back as many as there were.
class TNoHourglass final
{
public:
    TNoHourglass()
    {
        // Qt stacks override cursors, so one restore may only uncover another; with two set, the
        // loop runs twice and the destructor sets two again.
        while (QGuiApplication::overrideCursor()) {
            QGuiApplication::restoreOverrideCursor();
            ++m_taken;
        }
    }
    ~TNoHourglass()
    {
        for (int i = 0; i < m_taken; ++i)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    TNoHourglass(const TNoHourglass &) = delete;
    TNoHourglass &operator=(const TNoHourglass &) = delete;

private:
    int m_taken = 0;
};

} // namespace

void HookSchedMgrLink(TSchedMgrLink &link)
{
    link.SetEnding([] { return TApplication::Terminated(); });
    link.SetDialogWait([](const std::function<void()> &wait) {
        // Lives until the lambda ends, so the cursors come back even when wait() throws.
        TNoHourglass noHourglass;
        wait();
    });
}
