/*
 * Lays out a whole table in one byte array. table() works out the record and header lengths, fills
 * the zeroed header through putLe() and then appends the records. In sample() a record takes 1 +
 * 12 + 8 + 8 + 1 = 30 bytes and the header 32 + 4 * 32 + 1 = 161, which makes 252 bytes with the
 * end mark.
 */
#include "DbfFixture.h"

namespace dbffixture {

namespace {
// Low byte first: 161 in two bytes becomes A1 00.
void putLe(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}
} // namespace

QByteArray table(const QList<Field> &fields, const QList<QList<QByteArray>> &records,
                 const QList<bool> &deleted)
{
    int recordLength = 1;
    for (const Field &f : fields)
        recordLength += f.length;
    const int headerLength = 32 + 32 * int(fields.size()) + 1;

    QByteArray bytes(headerLength, '\0');
    bytes[0] = 0x03;
    bytes[1] = char(124); // 2024
    bytes[2] = 5;
    bytes[3] = 17;
    putLe(bytes, 4, quint32(records.size()), 4);
    putLe(bytes, 8, quint32(headerLength), 2);
    putLe(bytes, 10, quint32(recordLength), 2);
    for (int i = 0; i < fields.size(); ++i) {
        const int at = 32 + 32 * i;
        const Field &f = fields.at(i);
        // Ten characters at most, so that a zero byte still ends the name.
        for (int c = 0; c < f.name.size() && c < 10; ++c)
            bytes[at + c] = f.name.at(c);
        bytes[at + 11] = f.type;
        bytes[at + 16] = char(f.length);
        bytes[at + 17] = char(f.decimals);
    }
    bytes[headerLength - 1] = 0x0D;
    for (int r = 0; r < records.size(); ++r) {
        // value() gives false past the end, so a short or empty list leaves the remaining records
        // undeleted.
        bytes += deleted.value(r) ? '*' : ' ';
        for (int i = 0; i < fields.size(); ++i) {
            // Cutting first keeps the pad length from going below zero. "12.50" in 8 gets three
            // blanks in front, "Old" in 12 gets nine behind, and a missing value becomes all
            // blanks.
            QByteArray value = records.at(r).value(i).left(fields.at(i).length);
            const bool number = fields.at(i).type == 'N';
            const QByteArray pad(fields.at(i).length - value.size(), ' ');
            bytes += number ? pad + value : value + pad;
        }
    }
    bytes += char(0x1A);
    return bytes;
}

QByteArray sample()
{
    return table({{"NAME", 'C', 12}, {"AMOUNT", 'N', 8, 2}, {"DUE", 'D', 8}, {"PAID", 'L', 1}},
                 {{"Mail Check", "12.50", "20240131", "T"},
                  {"Old", "1.00", "19991231", "F"},
                  {"Caf\xc3\xa9 News", "-3.25", "", "?"}},
                 {false, true, false});
}

} // namespace dbffixture
