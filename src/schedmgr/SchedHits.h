#pragma once

// When a schedule fires, as instants: the document's next occurrence in local wall time, placed
// on the real clock. Calendar schedules (specific times, intervals of days or weeks) keep their
// wall time across DST changes; intervals of hours, minutes or seconds keep a grid of real
// elapsed time, so a 30-minute schedule runs every 30 minutes on both DST nights.

#include <QtGlobal>

class TSchedule;

// The first hit later than afterMs (milliseconds since the epoch), or 0 when there is none.
// Schedules that run on events (at startup, on a connection) have no timed hits.
qint64 NextHit(const TSchedule &schedule, qint64 afterMs);
