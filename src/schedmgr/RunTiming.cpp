/*
 * Turns a schedule's delay settings into milliseconds that the engine adds to a time.
 */
#include "schedmgr/RunTiming.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {
constexpr qint64 kMaxRetryDelayMs = 3600 * 1000;
}

qint64 RetryDelayMs(int baseSeconds, int retriesBefore)
{
    qint64 delay = qint64(std::max(baseSeconds, 0)) * 1000;
    // Stopping at the cap prevents overflow: base 600 s with three retries before reaches 4800 s,
    // cut to 3600.
    for (int n = 0; n < retriesBefore && delay < kMaxRetryDelayMs; ++n)
        delay *= 2;
    return std::min(delay, kMaxRetryDelayMs);
}

qint64 RandomDelayMs(int maxSeconds)
{
    if (maxSeconds <= 0)
        return 0;
    return qint64(QRandomGenerator::global()->bounded(quint64(maxSeconds) * 1000 + 1));
}
