#pragma once

// The placement text of a window: "left;top;width;height;m", where m is 1 for a maximised window.
// The frame keeps its own in Desktop\WindowPos and Headquarters its in HQ\WindowPos.

#include <QString>

class QWidget;

// The window's normal (restored) rectangle; a window that cannot be resized writes 0 for its width
// and height.
QString PlacementToText(const QWidget *window);

// Applies a placement text. Each of the first four fields that is followed by ";" and reads as a
// number above 0 sets left, top, width or height; the window is then moved back inside the screen
// when it ends beyond its right or bottom edge; finally the text after the last ";" (the whole text
// when there is none) maximises the window when it reads above 0. An empty text changes nothing.
void PlacementFromText(QWidget *window, const QString &text);
