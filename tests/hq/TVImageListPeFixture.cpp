/*
 * Builds a PE32 file byte by byte: each picture is encoded as a bitmap or PNG, the encoded
 * pictures and a group table go into a resource tree, and that tree becomes the single section
 * behind a 0x200-byte header. Offsets inside the tree count from the start of the section, but the
 * data entries hold virtual addresses. DataEntriesOffset() in the header repeats the layout
 * arithmetic of Executable(), so the two must change together.
 */
#include "TVImageListPeFixture.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace pefixture {

namespace {

// Where the section lies in memory. In the file it starts at kResourceOffset, so a reader has to
// map 0x1000 to 0x200.
constexpr quint32 kSectionRva = 0x1000;

// The put functions overwrite bytes that must already exist; the add functions grow the array
// first and then write at its new end.
void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}
void add16(QByteArray &b, quint16 v)
{
    b.resize(b.size() + 2);
    put16(b, b.size() - 2, v);
}
void add32(QByteArray &b, quint32 v)
{
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}

QByteArray png(const Picture &p)
{
    QImage image(p.size, p.size, QImage::Format_ARGB32);
    image.fill(p.colour);
    image.setPixelColor(0, 0, Qt::transparent);
    QByteArray d;
    QBuffer buffer(&d);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return d;
}

QByteArray dib(const Picture &p)
{
    if (p.bitCount == 0)
        return png(p);
    QByteArray d;
    add32(d, 40);
    add32(d, p.size);
    // An icon's bitmap header counts the colour rows and the mask rows together, so a 32-pixel
    // picture says 64.
    add32(d, 2 * p.size);
    add16(d, 1);
    add16(d, p.bitCount);
    // The six remaining header fields are zero, which brings the header to the 40 bytes it
    // announces.
    for (int i = 0; i < 6; ++i)
        add32(d, 0);
    // Rows are padded to whole 32-bit words. A picture 16 pixels wide at 8 bits takes 16 bytes a
    // row, and its mask, at one bit a pixel, takes 4 bytes instead of 2.
    const int colourStride = ((p.size * p.bitCount + 31) / 32) * 4;
    const int maskStride = ((p.size + 31) / 32) * 4;
    if (p.bitCount == 8) {
        // Entry 1 is the picture's colour, the others are black. Written little-endian, the value
        // comes out as blue, green, red, zero, the order a palette needs.
        for (int i = 0; i < 256; ++i)
            add32(d, i == 1 ? p.colour.rgb() & 0xFFFFFF : 0);
    }
    // Rows are stored bottom-up, so the top left pixel is the first one of the last row.
    for (int y = p.size - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < p.size; ++x) {
            const bool hole = x == 0 && y == 0;
            if (p.bitCount == 8) {
                row[x] = char(hole ? 0 : 1);
            } else {
                row[4 * x] = char(p.colour.blue());
                row[4 * x + 1] = char(p.colour.green());
                row[4 * x + 2] = char(p.colour.red());
                row[4 * x + 3] = char(hole ? 0 : 255);
            }
        }
        d += row;
    }
    for (int y = p.size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        // The highest bit of a mask byte is its leftmost pixel, and a set bit means transparent.
        if (y == 0)
            row[0] = char(0x80);
        d += row;
    }
    return d;
}

// One directory with id entries, each pointing at target (a subdirectory when subdir).
QByteArray directory(const QList<QPair<quint32, quint32>> &entries, bool subdir)
{
    QByteArray d(16, '\0');
    // Bytes 14 and 15 count the entries with numeric ids; the count of named entries before them
    // stays zero.
    put16(d, 14, quint16(entries.size()));
    for (const auto &[id, target] : entries) {
        add32(d, id);
        add32(d, subdir ? (target | 0x80000000u) : target);
    }
    return d;
}

} // namespace

QByteArray Executable(const QList<Picture> &pictures)
{
    QByteArray rsrc;
    if (!pictures.isEmpty()) {
        // Fixed layout: root, the two type directories, one name and one language directory
        // per resource, the data entries, then the data itself.
        const int n = int(pictures.size());
        // For one picture: root 0 to 32, icon type at 32, group type at 56, language directories
        // at 80, data entries at 128 and data at 160.
        const int rootSize = 16 + 2 * 8;
        const int iconTypeAt = rootSize;
        const int iconTypeSize = 16 + n * 8;
        const int groupTypeAt = iconTypeAt + iconTypeSize;
        const int groupTypeSize = 16 + 8;
        const int langAt = groupTypeAt + groupTypeSize; // n + 1 language directories of 24 bytes
        const int dataEntryAt = langAt + (n + 1) * 24;  // n + 1 data entries of 16 bytes
        int dataAt = dataEntryAt + (n + 1) * 16;

        QList<QByteArray> blobs;
        for (const Picture &p : pictures)
            blobs.append(dib(p));
        QByteArray group;
        add16(group, 0);
        add16(group, 1);
        add16(group, quint16(n));
        for (int i = 0; i < n; ++i) {
            const Picture &p = pictures[i];
            // The size field is a single byte, in which 0 stands for 256.
            group.append(char(p.size >= 256 ? 0 : p.size));
            group.append(char(p.size >= 256 ? 0 : p.size));
            group.append('\0'); // colour count
            group.append('\0');
            add16(group, 1);
            add16(group, quint16(p.bitCount ? p.bitCount : 32));
            add32(group, quint32(blobs[i].size()));
            add16(group, quint16(i + 1));
        }
        // The group goes last, so it owns language directory n and data entry n, after those of
        // the pictures.
        blobs.append(group);

        // 3 is the resource type for icons and 14 the one for icon groups; entries stand in
        // ascending order of id.
        rsrc += directory({{3, iconTypeAt}, {14, groupTypeAt}}, true);
        QList<QPair<quint32, quint32>> iconNames;
        for (int i = 0; i < n; ++i)
            iconNames.append({quint32(i + 1), quint32(langAt + i * 24)});
        rsrc += directory(iconNames, true);
        rsrc += directory({{1, quint32(langAt + n * 24)}}, true);
        for (int i = 0; i <= n; ++i)
            rsrc += directory({{0x409, quint32(dataEntryAt + i * 16)}}, false);
        QByteArray data;
        for (const QByteArray &blob : blobs) {
            // data.size() is still the offset of this blob, because the blob is added after its
            // entry is written. The recorded size leaves out the padding.
            add32(rsrc, kSectionRva + dataAt + data.size());
            add32(rsrc, quint32(blob.size()));
            add32(rsrc, 0);
            add32(rsrc, 0);
            data += blob;
            while (data.size() % 4)
                data += '\0';
        }
        rsrc += data;
    }
    // Rounded up to a multiple of 0x200: 0x201 bytes become 0x400, and an empty tree stays at 0.
    const int rawSize = ((rsrc.size() + 0x1FF) / 0x200) * 0x200;

    QByteArray file(kResourceOffset, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    // The field at 0x3C tells a reader where the PE signature starts.
    put32(file, 0x3C, 0x40);
    file.replace(0x40, 4, QByteArray("PE\0\0", 4));
    const int coff = 0x44;
    put16(file, coff, 0x14C);
    put16(file, coff + 2, 1);
    put16(file, coff + 16, 0xE0);
    put16(file, coff + 18, 0x0102);
    const int optional = coff + 20;
    put16(file, optional, 0x10B);
    put32(file, optional + 92, 16);
    if (!rsrc.isEmpty()) {
        // The data directories start at offset 96 with 8 bytes each, and resources are number 2,
        // hence 96 + 16. Without pictures the entry stays zero, which means no resources.
        put32(file, optional + 96 + 16, kSectionRva);
        put32(file, optional + 96 + 20, quint32(rsrc.size()));
    }
    const int section = optional + 0xE0;
    file.replace(section, 5, ".rsrc");
    put32(file, section + 8, quint32(rsrc.size()));
    put32(file, section + 12, kSectionRva);
    put32(file, section + 16, quint32(rawSize));
    put32(file, section + 20, kResourceOffset);
    // Padded last, so the sizes written above are those of the tree itself.
    rsrc.resize(rawSize, '\0');
    return file + rsrc;
}

} // namespace pefixture
