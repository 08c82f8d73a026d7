#include "ui/LentBars.h"

#include "contracts/IFrameBars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>

namespace {

// The program is told it goes inactive before its windows are, while the application state may
// still say active: the flag is down by the time a child window loses its active state.
class TProgramActivity final : public QObject
{
public:
    explicit TProgramActivity(QCoreApplication *app)
        : QObject(app)
    {
    }

    // Heard first from now on: a filter installed again is asked before the others.
    void HearFirst() { QCoreApplication::instance()->installEventFilter(this); }

    bool Active() const
    {
        return m_active && QGuiApplication::applicationState() == Qt::ApplicationActive;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance()) {
            if (event->type() == QEvent::ApplicationDeactivate)
                m_active = false;
            else if (event->type() == QEvent::ApplicationActivate)
                m_active = true;
        }
        return false;
    }

private:
    bool m_active = true;
};

// One watcher for the program.
TProgramActivity *ProgramActivity()
{
    static QPointer<TProgramActivity> activity;
    if (!activity && QCoreApplication::instance())
        activity = new TProgramActivity(QCoreApplication::instance());
    return activity;
}

// The child whose bars each frame shows.
QHash<IFrameBars *, TLentBars *> &Holders()
{
    static QHash<IFrameBars *, TLentBars *> holders;
    return holders;
}

} // namespace

TLentBars::~TLentBars()
{
    if (Holders().value(m_bars) == this)
        Holders().remove(m_bars);
}

void TLentBars::WatchProgram()
{
    if (TProgramActivity *activity = ProgramActivity())
        activity->HearFirst();
}

void TLentBars::Follow(bool active, QWidget *toolbar, QStatusBar *statusBar)
{
    const TProgramActivity *activity = ProgramActivity();
    if (active || !activity || activity->Active())
        SetLent(active, toolbar, statusBar);
}

void TLentBars::SetLent(bool lent, QWidget *toolbar, QStatusBar *statusBar)
{
    if (!m_bars || lent == m_lent)
        return;
    if (!lent) {
        TakeBack();
        return;
    }
    if (TLentBars *other = Holders().value(m_bars); other && other != this)
        other->TakeBack();
    m_lent = true;
    m_toolbar = toolbar;
    m_statusBar = statusBar;
    Holders().insert(m_bars, this);
    m_bars->MergeToolButtons(toolbar);
    m_bars->MergeStatusBar(statusBar);
}

void TLentBars::TakeBack()
{
    if (!m_lent)
        return;
    m_lent = false;
    if (Holders().value(m_bars) == this)
        Holders().remove(m_bars);
    if (m_toolbar)
        m_bars->RestoreToolButtons(m_toolbar);
    m_bars->RestoreStatusBar();
}
