#pragma once

// Reads the icons stored inside a Windows executable or library (PE file) on our own: DOS header,
// PE header, section table, resource directory, then the icon groups (RT_GROUP_ICON) and their
// pictures (RT_ICON, a DIB or a PNG). Every offset taken from the file is checked against what
// was really read, so a truncated or hostile file gives no icon instead of a crash.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

class TPeIcons final
{
public:
    explicit TPeIcons(const QString &fileName);
    explicit TPeIcons(const QByteArray &contents);
    ~TPeIcons();
    TPeIcons(const TPeIcons &) = delete;
    TPeIcons &operator=(const TPeIcons &) = delete;

    // True when the file has a readable PE header, icons or not.
    bool IsPe() const { return m_isPe; }
    // The number of icon groups, in the order of the resource directory (index 0 is the
    // "first icon" of the file).
    int Count() const { return int(m_groups.size()); }
    // The picture of group index nearest to size by size, scaled to exactly that size when the
    // group has none of it; a null image when the group does not exist or none of its pictures
    // can be decoded.
    QImage Image(int index, int size) const;
    // Every decodable picture of group index; a null icon when there is none.
    QIcon Icon(int index) const;

    // Decodes one RT_ICON resource: a PNG, or a DIB with its AND mask (1, 4, 8, 24, 32 bits).
    static QImage DecodeIconResource(const QByteArray &data);

private:
    struct Section
    {
        quint32 virtualAddress;
        quint32 virtualSize;
        quint32 rawSize;
        quint32 rawOffset;
    };
    struct DataRef
    {
        quint32 rva;
        quint32 size;
    };
    struct DirEntry
    {
        quint32 id;
        bool named;
        bool subdirectory;
        quint32 offset;
    };
    struct GroupEntry
    {
        int width;
        int bitCount;
        int colorCount;
        quint16 iconId;
    };

    void Parse();
    QByteArray ReadAt(qint64 offset, qint64 length) const;
    QByteArray ReadRva(quint32 rva, qint64 length) const;
    std::vector<DirEntry> ReadDirectory(quint32 offset);
    bool FirstData(const DirEntry &nameEntry, DataRef &data);
    std::vector<GroupEntry> GroupEntries(int index) const;
    QImage IconById(quint16 id) const;

    std::unique_ptr<QIODevice> m_device;
    bool m_isPe = false;
    std::vector<Section> m_sections;
    quint32 m_resourceRva = 0;
    qint64 m_entryBudget = 200000;
    std::vector<DataRef> m_groups;
    std::vector<std::pair<quint32, DataRef>> m_icons; // RT_ICON id -> data
};
