#include "ui/LentBars.h"

#include "app/interfaces/IFrameBars.h"

void TLentBars::SetLent(bool lent, QWidget *toolbar, QStatusBar *statusBar)
{
    if (!m_bars || lent == m_lent)
        return;
    m_lent = lent;
    if (lent) {
        m_bars->MergeToolButtons(toolbar);
        m_bars->MergeStatusBar(statusBar);
    } else {
        m_bars->RestoreToolButtons(toolbar);
        m_bars->RestoreStatusBar();
    }
}
