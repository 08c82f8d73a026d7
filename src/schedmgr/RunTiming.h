#pragma once

// The times around a hit that are not the hit itself: when a failed run is tried again, how late
// a hit may start at random, and how long a run waits for the network.

#include <QtGlobal>

// A retry waits the base delay, doubled for each retry before it, at most an hour.
qint64 RetryDelayMs(int baseSeconds, int retriesBefore);
// A delay from 0 up to and with maxSeconds, in whole milliseconds; 0 when maxSeconds is not above
// 0.
qint64 RandomDelayMs(int maxSeconds);

constexpr qint64 kNetworkWaitMs = 5 * 60 * 1000;
