/*
 * Decodes the header and field descriptors of a dBASE file once, then fetches records by number as
 * they are asked for. The constructor checks the lengths it reads before they are used, so the
 * later offset arithmetic can rely on them. Deleted and Value both go through recordData, which
 * keeps the last record in a buffer and sets m_shrunk when a record can no longer be read whole.
 * Reread then takes the new file size and drops that buffer.
 */
#include "dbviewer/DbfTable.h"

#include "platform/Exceptions.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <unistd.h>

namespace {

constexpr int HeaderSize = 32;
constexpr int DescriptorSize = 32;
constexpr uchar FieldTerminator = 0x0D;

// Low byte first: the bytes 0x41 0x01 give 0x0141, which is 321.
quint16 le16(const uchar *p)
{
    return quint16(p[0] | (p[1] << 8));
}

quint32 le32(const uchar *p)
{
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more cannot run
    // into a sign bit.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Tables come from many systems: UTF-8 when the bytes are valid UTF-8, else the Western code page.
QString decodeText(QByteArrayView bytes)
{
    // Stateless makes a character cut off at the end of the field an error, instead of holding it
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// Fields are padded with blanks, by some writers with NULs.
QByteArrayView trimmedField(QByteArrayView raw)
{
    // Only the view gets narrower; the bytes stay in the caller's buffer, which must outlive the
    // result. A field of nothing but padding ends up empty.
    while (!raw.isEmpty() && (raw.back() == ' ' || raw.back() == '\0'))
        raw.chop(1);
    while (!raw.isEmpty() && (raw.front() == ' ' || raw.front() == '\0'))
        raw = raw.sliced(1);
    return raw;
}

// Never returns, so the checks in the constructor need no else branch.
[[noreturn]] void corrupt(const QString &path, const QString &why)
{
    throw EInOutError(
        QCoreApplication::translate("TDbfTable", "'%1' is not a valid dBASE table: %2.")
            .arg(path, why));
}

} // namespace

TDbfTable::TDbfTable(const QString &path)
    : m_file(path)
{
    if (QString why; !OpenRegularFile(m_file, why))
        throw EInOutError(
            QCoreApplication::translate("TDbfTable", "Cannot open the table '%1': %2.")
                .arg(path, why));
    m_size = m_file.size();
    if (m_size < HeaderSize + 1)
        corrupt(path, QCoreApplication::translate("TDbfTable", "the file is too short"));
    // The header and its descriptors; a header length is at most 65535 bytes.
    const QByteArray header = m_file.read(qMin<qint64>(m_size, 65536));
    // The size was found sufficient above, so a short result here means the read itself failed.
    if (header.size() < HeaderSize + 1)
        throw EInOutError(
            QCoreApplication::translate("TDbfTable", "Cannot read the table '%1': %2.")
                .arg(path, m_file.errorString()));
    const auto *data = reinterpret_cast<const uchar *>(header.constData());

    m_version = data[0];
    // dBASE III, IV and 5 keep the level in the low bits; the high bits flag memo files.
    const int level = m_version & 0x07;
    // For example 0x83 & 0x07 is 3 and passes, while 0x30 gives 0 and is refused.
    if (level < 3 || level > 5)
        corrupt(path, QCoreApplication::translate("TDbfTable", "unknown version byte 0x%1")
                          .arg(m_version, 2, 16, QLatin1Char('0')));
    // The year is stored as a count from 1900, so 124 means 2024. An impossible month or day
    // merely gives an invalid date; the table still opens.
    m_lastUpdate = QDate(1900 + data[1], data[2], data[3]);
    m_declaredCount = le32(data + 4);
    m_headerLength = le16(data + 8);
    m_recordLength = le16(data + 10);
    // The least is 65 bytes: the fixed part, one descriptor and the terminator.
    if (m_headerLength < HeaderSize + DescriptorSize + 1)
        corrupt(path, QCoreApplication::translate("TDbfTable",
                                                  "the header length %1 leaves no room for fields")
                          .arg(m_headerLength));
    // Keeps the descriptor loop below inside the bytes that were read.
    if (m_headerLength > header.size())
        corrupt(path,
                QCoreApplication::translate("TDbfTable", "the header is longer than the file"));

    // Byte 0 of a record is the deletion mark, so fields start at 1. Two fields of 10 and 8 bytes
    // lie at 1 and 11 and need a record of at least 19 bytes.
    int offset = 1;
    // Ends at the terminator or where no whole descriptor fits. With a header of 97 bytes,
    // descriptors are read at 32 and 64, and 96 + 32 is already too far.
    for (int at = HeaderSize; at + DescriptorSize <= m_headerLength; at += DescriptorSize) {
        const uchar *d = data + at;
        if (d[0] == FieldTerminator)
            break;
        TDbfField field;
        // A name takes up to 11 bytes and ends early at a NUL.
        const QByteArray rawName(reinterpret_cast<const char *>(d),
                                 qstrnlen(reinterpret_cast<const char *>(d), 11));
        field.name = decodeText(rawName).trimmed();
        field.type = char(d[11]);
        field.length = d[16];
        field.decimals = d[17];
        // Text fields of more than 255 characters keep the high byte of the length in place of
        // the decimal count.
        if (field.type == 'C' && field.decimals > 0) {
            // A length byte of 44 with a decimal byte of 1 gives 44 + 256 = 300 characters.
            field.length += field.decimals << 8;
            field.decimals = 0;
        }
        if (field.length == 0)
            corrupt(path, QCoreApplication::translate("TDbfTable", "the field '%1' has no length")
                              .arg(field.name));
        field.offset = offset;
        offset += field.length;
        m_fields.append(field);
    }
    if (m_fields.isEmpty())
        corrupt(path, QCoreApplication::translate("TDbfTable", "it has no fields"));
    // A longer record is accepted. As offset is at least 2 here, the check also keeps the record
    // length from being zero, by which RecordsThatFit divides.
    if (m_recordLength < offset)
        corrupt(path, QCoreApplication::translate(
                          "TDbfTable", "the record length %1 is shorter than its fields (%2)")
                          .arg(m_recordLength)
                          .arg(offset));

    m_recordCount = RecordsThatFit(m_size);
}

TDbfTable::~TDbfTable() = default;

qint64 TDbfTable::RecordsThatFit(qint64 size) const
{
    // With a header of 97 bytes, records of 19 and a file of 1000, 903 / 19 gives 47 whole
    // records, even if 100 are declared. A file now shorter than its header would give a negative
    // number, hence the lower bound of 0.
    return qMax<qint64>(0, qMin<qint64>(m_declaredCount, (size - m_headerLength) / m_recordLength));
}

void TDbfTable::Reread()
{
    m_size = m_file.size();
    m_recordCount = RecordsThatFit(m_size);
    // The buffered record may lie beyond the new end, so it must not be served again.
    m_recordNumber = -1;
    m_shrunk = false;
}

// Read from the file each time (never through a mapping, which a shrinking file would turn into
// a crash); a record no longer there is noted and reads as nothing.
const uchar *TDbfTable::recordData(qint64 record) const
{
    if (record < 0 || record >= m_recordCount)
        return nullptr;
    // One record is kept, so reading field after field of a row costs a single read. The returned
    // pointer goes into this buffer and holds only until another record is asked for.
    if (record != m_recordNumber) {
        m_record.resize(m_recordLength);
        const qint64 at = m_headerLength + record * m_recordLength;
        qint64 done = 0;
        // pread may deliver less than asked for, so the loop goes on until the record is full, the
        // file ends or an error other than an interruption occurs.
        while (done < m_recordLength) {
            const ssize_t n = ::pread(m_file.handle(), m_record.data() + done,
                                      size_t(m_recordLength - done), off_t(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        if (done < m_recordLength) {
            // The buffer is partly overwritten by now and no longer holds the record it was
            // numbered for.
            m_recordNumber = -1;
            m_shrunk = true;
            return nullptr;
        }
        m_recordNumber = record;
    }
    return reinterpret_cast<const uchar *>(m_record.constData());
}

bool TDbfTable::Deleted(qint64 record) const
{
    // A record that cannot be read counts as not deleted.
    const uchar *r = recordData(record);
    return r && r[0] == '*';
}

QString TDbfTable::Value(qint64 record, int field) const
{
    const uchar *r = recordData(record);
    if (!r || field < 0 || field >= m_fields.size())
        return {};
    const TDbfField &f = m_fields.at(field);
    // The constructor made sure that offset plus length stays within the record.
    const QByteArrayView raw =
        trimmedField(QByteArrayView(reinterpret_cast<const char *>(r + f.offset), f.length));
    switch (f.type) {
    case 'D': {
        const QByteArray digits = raw.toByteArray();
        // "20240315" becomes a date in the user's format; digits that form no date are shown as
        // they stand.
        const QDate date =
            QDate::fromString(QString::fromLatin1(digits), QStringLiteral("yyyyMMdd"));
        return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat)
                              : QString::fromLatin1(digits);
    }
    case 'N':
    case 'F': {
        // The digits as they are (no rounding through a double), with the user's decimal
        // point and minus sign.
        QString number = QString::fromLatin1(raw.toByteArray());
        static const QRegularExpression plain(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
        // Anything else, such as a field filled with asterisks or a number with an exponent, is
        // passed on unchanged.
        if (!plain.match(number).hasMatch())
            return number;
        const QLocale locale;
        number.replace(QLatin1Char('.'), locale.decimalPoint());
        return number.replace(QLatin1Char('-'), locale.negativeSign());
    }
    case 'L': {
        // A blank field becomes a space, which matches neither group and so shows as empty, like
        // other unknown marks.
        const char c = raw.isEmpty() ? ' ' : raw.at(0);
        if (QByteArrayView("YyTt").contains(c))
            return QCoreApplication::translate("TDbfTable", "Yes", "a logical field");
        if (QByteArrayView("NnFf").contains(c))
            return QCoreApplication::translate("TDbfTable", "No", "a logical field");
        return {};
    }
    case 'M':
        return raw.isEmpty() || raw == "0"
                   ? QString()
                   : QCoreApplication::translate("TDbfTable", "(memo)", "a memo field");
    default:
        break;
    }
    return decodeText(raw);
}
