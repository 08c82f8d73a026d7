#pragma once

// The list of every agent file anywhere below the Agents folder (folders whose names begin with
// "." are not searched), as the windows that pick agents show it: caption = file name without
// extension, sub-item 0 = the folder relative to the Agents folder ("" for the folder itself),
// sub-item 1 = the path relative to the Agents folder.

class TListView;
class TTVImageList;

// Rebuilds the view from disk in one bulk update; images is reset first.
void FillAgentList(TListView *view, TTVImageList *images);
// Column 0 compares the captions, column 1 the folders, both ignoring letter case.
void SortAgentList(TListView *view, int column, bool reversed);
