#pragma once

// The missions and agents of a schedule as the editor and the details dialog list them: files
// that are missing or have no picture are left out, and each caption is the path without the
// Agents (else Missions) folder in front and without its extension.

#include <QString>

class TListView;
class TSchedule;
class TTVImageList;

// Fills view (emptied first) from the schedule's entries; images is reset first.
void FillAgentEntries(TListView *view, TTVImageList *images, const TSchedule &schedule);
// Appends one file when the image list has a picture for it; false when it has none.
bool AddAgentEntry(TListView *view, TTVImageList *images, const QString &path, bool missionsToo);
