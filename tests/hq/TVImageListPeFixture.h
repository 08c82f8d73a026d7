#pragma once

// Builds small Windows PE files in memory for the icon tests: a PE32 header, one ".rsrc" section
// and a resource directory with one icon group made of the pictures asked for.

#include <QByteArray>
#include <QColor>
#include <QList>

namespace pefixture {

struct Picture
{
    int size;      // width and height
    int bitCount;  // 8 (palette and mask), 32 (alpha), or 0 for a PNG
    QColor colour; // every pixel but the top left one, which is transparent
};

// An executable whose first icon group holds the pictures; no pictures gives a valid PE file
// without any resources.
QByteArray Executable(const QList<Picture> &pictures);

// Where things are in files made by Executable(), for tests that corrupt them: the resource
// section, and its table of data entries (16 bytes each, one per picture and one for the group).
constexpr int kResourceOffset = 0x200;
constexpr int DataEntriesOffset(int pictureCount)
{
    return kResourceOffset + 32 + (16 + 8 * pictureCount) + 24 + (pictureCount + 1) * 24;
}

} // namespace pefixture
