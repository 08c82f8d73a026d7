#pragma once

// Wall-clock times of the process's time zone and the instants they name. Schedules speak in
// local wall time; the timer speaks in milliseconds since the epoch (UTC). On the day the clocks
// spring forward a wall time may name no instant, and on the day they fall back it may name two.

#include "platform/DateTime.h"

#include <QtGlobal>

namespace wallclock {

inline constexpr qint64 kNoInstant = -1; // no instant later than the bound

// The local wall time of an instant.
TDateTime WallOf(qint64 epochMs);
// A wall time as milliseconds of a clock that has no DST (days since 1970-01-01 * 86400000 +
// milliseconds of the day), and back.
qint64 WallMs(TDateTime wall);
TDateTime FromWallMs(qint64 wallMs);
// The offset from UTC in seconds in force at an instant.
int OffsetAt(qint64 epochMs);

// The first instant later than afterMs that shows the wall time: of two instants (fall-back),
// the earlier one that is still later than afterMs; for a wall time the clocks skip
// (spring-forward), the first instant after the gap. kNoInstant when there is none.
qint64 InstantOf(TDateTime wall, qint64 afterMs);

} // namespace wallclock
