/*
 * Parses a PE image through one seekable device and turns its icon resources into QImage and QIcon
 * objects. Each constructor opens the device and, if that works, runs Parse once to fill the
 * section list, the group list and the icon list. ReadRva turns image addresses into file offsets
 * with the section list, so Parse has to record the sections before it walks the resources. Image
 * and Icon then go through GroupEntries, IconById and DecodeIconResource, reading the picture
 * bytes afresh on every call. Those const calls still move the position of the shared device, so
 * one object must not be used from two threads at once.
 */
#include "platform/PeIcons.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <tuple>

namespace {

constexpr quint32 kRtIcon = 3;
constexpr quint32 kRtGroupIcon = 14;
constexpr int kMaxSections = 96;  // what the Windows loader accepts
constexpr int kMaxIconSide = 256; // the largest picture an icon resource can hold
constexpr qint64 kMaxResourceBytes = 8 * 1024 * 1024;
// In a resource directory entry this bit marks a string name in the first field and a subdirectory
// in the second; the lower 31 bits are the id or offset.
constexpr quint32 kHighBit = 0x80000000u;

// Little-endian fields of a block that was read whole; a field outside the block reads as 0,
// callers check the block's size before they trust a field.
quint16 u16(const QByteArray &b, qint64 at)
{
    // The 64-bit position keeps the sum from wrapping for offsets built from 32-bit fields.
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Keeps a negative DIB width or height negative, so decodeDib's range check turns it down.
qint32 i32(const QByteArray &b, qint64 at)
{
    return qint32(u32(b, at));
}

QImage decodeDib(const QByteArray &d)
{
    // The fixed header fields read below lie within these 40 bytes, so none of them can be a 0
    // that u16 or u32 returned for a missing field.
    if (d.size() < 40)
        return {};
    const qint64 headerSize = u32(d, 0);
    const qint64 width = i32(d, 4);
    const qint64 doubleHeight = i32(d, 8);
    const int bpp = u16(d, 14);
    const quint32 compression = u32(d, 16);
    const qint64 colorsUsed = u32(d, 32);
    if (headerSize < 40 || headerSize > d.size() || compression != 0)
        return {};
    // The height counts the colour rows and the mask rows together.
    const qint64 height = doubleHeight / 2;
    // A 32 by 32 icon stores a height of 64, which gives 32 here. Top-down pictures have a
    // negative height and are refused.
    if (width <= 0 || width > kMaxIconSide || height <= 0 || height > kMaxIconSide)
        return {};
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return {};
    if (colorsUsed > 256)
        return {};
    // A count of 0 means the full palette for the depth: 16 colours at 4 bits, which is 64 bytes.
    // At 24 and 32 bits there is normally none, but a stated count still moves the start of the
    // pixels.
    const qint64 paletteSize = colorsUsed ? colorsUsed : (bpp <= 8 ? (qint64(1) << bpp) : 0);
    const qint64 paletteAt = headerSize;
    const qint64 pixelsAt = paletteAt + 4 * paletteSize;
    // Rows are padded to a multiple of 4 bytes. At 24 bits a width of 17 needs 51 bytes, and (408
    // + 31) / 32 * 4 gives 52.
    const qint64 colorStride = ((width * bpp + 31) / 32) * 4;
    const qint64 maskStride = ((width + 31) / 32) * 4;
    const qint64 maskAt = pixelsAt + colorStride * height;
    // With the palette and colour rows known to be present, the loops below can use raw pointers
    // without checking each pixel.
    if (maskAt > d.size())
        return {};
    // A 32-bit picture may come without its mask; the others are taken as opaque then.
    const bool hasMask = maskAt + maskStride * height <= d.size();
    const auto *bytes = reinterpret_cast<const uchar *>(d.constData());

    auto paletteColor = [&](qint64 index) -> QRgb {
        // A palette may be shorter than the depth allows; with 10 colours at 4 bits, index 12
        // becomes black instead of reading pixel data as a colour.
        if (index >= paletteSize)
            return qRgb(0, 0, 0);
        const uchar *p = bytes + paletteAt + 4 * index;
        // Palette entries are stored blue, green, red, with an unused fourth byte.
        return qRgb(p[2], p[1], p[0]);
    };

    QImage image(int(width), int(height), QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (qint64 y = 0; y < height; ++y) {
        // DIB rows run from bottom to top, so image row 0 comes from the last stored row.
        const uchar *row = bytes + pixelsAt + (height - 1 - y) * colorStride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) {
            switch (bpp) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 is byte 1 shifted right by 5.
                out[x] = paletteColor((row[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                out[x] = paletteColor((row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F);
                break;
            case 8:
                out[x] = paletteColor(row[x]);
                break;
            case 24:
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            default:
                out[x] = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
                // One pixel with nonzero alpha is enough for the whole picture to count as having
                // its own alpha.
                anyAlpha = anyAlpha || row[4 * x + 3] != 0;
                break;
            }
        }
    }
    // 32-bit pictures carry their own alpha; older ones (or a 32-bit one with all alpha 0) use
    // the mask, where a set bit means transparent.
    if (bpp == 32 && anyAlpha)
        return image;
    for (qint64 y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        const uchar *row = hasMask ? bytes + maskAt + (height - 1 - y) * maskStride : nullptr;
        for (qint64 x = 0; x < width; ++x) {
            const bool transparent = row && ((row[x / 8] >> (7 - x % 8)) & 1);
            // Forcing alpha to 255 matters for a 32-bit picture whose alpha is all 0, which would
            // otherwise be invisible.
            out[x] = transparent ? qRgba(0, 0, 0, 0) : (out[x] | 0xFF000000u);
        }
    }
    return image;
}

} // namespace

// When the file cannot be opened the object stays usable: IsPe is false, Count is 0 and the
// pictures are null.
TPeIcons::TPeIcons(const QString &fileName)
    : m_device(std::make_unique<QFile>(fileName))
{
    if (m_device->open(QIODevice::ReadOnly))
        Parse();
}

TPeIcons::TPeIcons(const QByteArray &contents)
    : m_device(std::make_unique<QBuffer>())
{
    // QBuffer ignores setData once it is open, so the contents go in first. The buffer keeps its
    // own QByteArray, so the caller's may go away.
    static_cast<QBuffer *>(m_device.get())->setData(contents);
    if (m_device->open(QIODevice::ReadOnly))
        Parse();
}

// Defined here because the header only declares QIODevice, and unique_ptr needs the complete type
// to delete it.
TPeIcons::~TPeIcons() = default;

// Returns the whole block or nothing, so callers can take a wrong size as failure. A length of 0
// also gives an empty block.
QByteArray TPeIcons::ReadAt(qint64 offset, qint64 length) const
{
    if (offset < 0 || length <= 0 || length > kMaxResourceBytes ||
        offset + length > m_device->size())
        return {};
    if (!m_device->seek(offset))
        return {};
    QByteArray block = m_device->read(length);
    return block.size() == length ? block : QByteArray();
}

// Maps an address to its file offset: with a section at 0x1000 stored at 0x400, address 0x1010 is
// read from 0x410. The first section that contains the address decides, even when the read then
// fails.
QByteArray TPeIcons::ReadRva(quint32 rva, qint64 length) const
{
    for (const Section &s : m_sections) {
        // Either size can be the larger one, and a section with virtual size 0 is still found
        // through its raw size.
        const qint64 extent = std::max(s.virtualSize, s.rawSize);
        if (rva < s.virtualAddress || rva >= qint64(s.virtualAddress) + extent)
            continue;
        const qint64 inSection = qint64(rva) - s.virtualAddress;
        // Bytes beyond the raw data exist only in memory; a resource never lives there.
        if (inSection + length > s.rawSize)
            return {};
        return ReadAt(qint64(s.rawOffset) + inSection, length);
    }
    return {};
}

void TPeIcons::Parse()
{
    const QByteArray dos = ReadAt(0, 64);
    if (dos.size() < 64 || dos[0] != 'M' || dos[1] != 'Z')
        return;
    // The DOS header keeps the file offset of the PE header at 0x3C. The 24 bytes read there are
    // the signature (4) and the file header (20).
    const qint64 peAt = u32(dos, 0x3C);
    const QByteArray pe = ReadAt(peAt, 24);
    // The explicit length keeps the two zero bytes in the signature; without it the array would
    // end after "PE".
    if (pe.size() < 24 || !pe.startsWith(QByteArray("PE\0\0", 4)))
        return;
    const int sectionCount = u16(pe, 6);
    const int optionalSize = u16(pe, 20);
    if (sectionCount > kMaxSections)
        return;
    const QByteArray optional = ReadAt(peAt + 24, optionalSize);
    if (optional.size() < 2)
        return;
    const quint16 magic = u16(optional, 0);
    qint64 dirCountAt = 0;
    // 0x10B is PE32 and 0x20B is PE32+, whose wider fields push the directory count from offset 92
    // to 108.
    if (magic == 0x10B)
        dirCountAt = 92;
    else if (magic == 0x20B)
        dirCountAt = 108;
    else
        return;
    // Set before the sections and resources are read, so a program without icons still counts as a
    // PE file.
    m_isPe = true;

    const QByteArray table = ReadAt(peAt + 24 + optionalSize, qint64(sectionCount) * 40);
    // A section table that could not be read whole gives no sections at all, after which every
    // ReadRva comes back empty.
    for (int i = 0; i < sectionCount && table.size() == sectionCount * 40; ++i) {
        const qint64 at = qint64(i) * 40;
        m_sections.push_back(
            {u32(table, at + 12), u32(table, at + 8), u32(table, at + 16), u32(table, at + 20)});
    }

    // The resource table is data directory 2.
    const qint64 resourceDirAt = dirCountAt + 4 + 2 * 8;
    // The directory count must exceed 2 for entry 2 to exist. In PE32 that entry lies at 92 + 4 +
    // 16 = 112.
    if (u32(optional, dirCountAt) <= 2 || resourceDirAt + 8 > optional.size())
        return;
    m_resourceRva = u32(optional, resourceDirAt);
    if (m_resourceRva == 0)
        return;

    bool seenIcons = false;
    bool seenGroups = false;
    for (const DirEntry &type : ReadDirectory(0)) {
        if (type.named || !type.subdirectory)
            continue;
        // Other type ids also bind to seenGroups here, but the next test skips them before the
        // flag is set.
        bool &seen = type.id == kRtIcon ? seenIcons : seenGroups;
        if ((type.id != kRtIcon && type.id != kRtGroupIcon) || seen)
            continue;
        seen = true;
        for (const DirEntry &name : ReadDirectory(type.offset)) {
            DataRef data{};
            // Groups without usable data are left out, so an index counts only the groups that
            // made it into m_groups.
            if (!FirstData(name, data))
                continue;
            if (type.id == kRtGroupIcon)
                m_groups.push_back(data);
            else if (!name.named)
                m_icons.emplace_back(name.id, data);
        }
    }
}

// Reads one directory level; offset counts from the start of the resource data. The budget is
// shared by the whole walk, not renewed for each directory, and a directory that exceeds it reads
// as empty.
std::vector<TPeIcons::DirEntry> TPeIcons::ReadDirectory(quint32 offset)
{
    std::vector<DirEntry> entries;
    const QByteArray head = ReadRva(m_resourceRva + offset, 16);
    if (head.size() < 16)
        return entries;
    // Named entries and numbered entries have separate counts but follow each other in one array
    // of 8-byte entries.
    const qint64 count = qint64(u16(head, 12)) + u16(head, 14);
    // Directories may share children, so a hostile file could multiply its few entries into
    // billions of visits; the walk stops after a budget far above any real file.
    if (count > m_entryBudget)
        return entries;
    m_entryBudget -= count;
    const QByteArray block = ReadRva(m_resourceRva + offset + 16, count * 8);
    if (block.size() < count * 8)
        return entries;
    for (qint64 i = 0; i < count; ++i) {
        const quint32 name = u32(block, 8 * i);
        const quint32 target = u32(block, 8 * i + 4);
        entries.push_back({name & ~kHighBit, (name & kHighBit) != 0, (target & kHighBit) != 0,
                           target & ~kHighBit});
    }
    return entries;
}

// On false, data may hold an entry that was turned down, so use it only after true.
bool TPeIcons::FirstData(const DirEntry &nameEntry, DataRef &data)
{
    if (!nameEntry.subdirectory)
        return false;
    // Below the name come the languages; the first one with data is taken.
    for (const DirEntry &language : ReadDirectory(nameEntry.offset)) {
        if (language.subdirectory)
            continue;
        const QByteArray entry = ReadRva(m_resourceRva + language.offset, 16);
        if (entry.size() < 16)
            continue;
        // Unlike the directory offsets, this address is relative to the image, so ReadRva later
        // takes it without adding m_resourceRva.
        data = {u32(entry, 0), u32(entry, 4)};
        if (data.size > 0 && data.size <= kMaxResourceBytes)
            return true;
    }
    return false;
}

std::vector<TPeIcons::GroupEntry> TPeIcons::GroupEntries(int index) const
{
    std::vector<GroupEntry> entries;
    if (index < 0 || index >= Count())
        return entries;
    const QByteArray group = ReadRva(m_groups[index].rva, m_groups[index].size);
    // Type 1 marks an icon group; cursor groups use 2.
    if (group.size() < 6 || u16(group, 2) != 1)
        return entries;
    const int count = u16(group, 4);
    // The stated count is limited by the bytes present: 34 bytes hold two entries, whatever the
    // count says.
    for (int i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
        const int at = 6 + 14 * i;
        // The width is a single byte, in which 0 stands for 256.
        const int width = uchar(group[at]) ? uchar(group[at]) : 256;
        entries.push_back({width, u16(group, at + 6), uchar(group[at + 2]), u16(group, at + 12)});
    }
    return entries;
}

QImage TPeIcons::IconById(quint16 id) const
{
    for (const auto &[iconId, data] : m_icons) {
        if (iconId == id)
            return DecodeIconResource(ReadRva(data.rva, data.size));
    }
    return {};
}

QImage TPeIcons::Image(int index, int size) const
{
    std::vector<GroupEntry> entries = GroupEntries(index);
    // Best first: the asked size, then the nearest larger (scaling down looks better), then the
    // nearest smaller; among equal sizes the one with more colours.
    auto rank = [size](const GroupEntry &e) {
        // Widths are at most 256, so the added 1000 puts every smaller picture behind the larger
        // ones. For size 32, width 48 ranks 16 and width 24 ranks 1008.
        const int distance = e.width >= size ? e.width - size : 1000 + size - e.width;
        return std::make_tuple(distance, -e.bitCount, e.colorCount == 0 ? 0 : -e.colorCount);
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const GroupEntry &a, const GroupEntry &b) { return rank(a) < rank(b); });
    // A picture that is missing or does not decode gives way to the next best one.
    for (const GroupEntry &e : entries) {
        QImage image = IconById(e.iconId);
        if (image.isNull())
            continue;
        if (image.width() != size || image.height() != size)
            image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.width() == size && image.height() == size)
            return image;
        // A picture that is not square sits in the middle of a clear square of the size asked.
        QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so the borders need clearing before painting. A 32 by
        // 16 picture asked at 48 becomes 48 by 24 and is drawn at y = 12.
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.drawImage((size - image.width()) / 2, (size - image.height()) / 2, image);
        painter.end();
        return square;
    }
    return {};
}

// Adds the pictures unscaled in group order and leaves the choice of size to QIcon. QPixmap needs
// a running GUI application.
QIcon TPeIcons::Icon(int index) const
{
    QIcon icon;
    for (const GroupEntry &e : GroupEntries(index)) {
        const QImage image = IconById(e.iconId);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage TPeIcons::DecodeIconResource(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        // The header's size is checked before decoding so a forged one allocates nothing.
        auto be32 = [&](int at) {
            return (quint32(uchar(data[at])) << 24) | (quint32(uchar(data[at + 1])) << 16) |
                   (quint32(uchar(data[at + 2])) << 8) | quint32(uchar(data[at + 3]));
        };
        // The length test comes first because be32 reads up to byte 23. PNG numbers are
        // big-endian, with the width at 16 and the height at 20.
        if (data.size() < 24 || data.mid(12, 4) != "IHDR" || be32(16) == 0 || be32(20) == 0 ||
            be32(16) > kMaxIconSide || be32(20) > kMaxIconSide)
            return {};
        return QImage::fromData(data, "PNG");
    }
    return decodeDib(data);
}
