#pragma once

// A dBASE III / IV table file (.dbf), read-only: the header, the field descriptors and the
// records, read straight from the mapped file so that large tables cost no memory. A file that is
// not a table or whose header contradicts itself is refused with EInOutError naming the file; a
// table cut short shows the records that are complete.

#include <QDate>
#include <QFile>
#include <QList>
#include <QString>

struct TDbfField
{
    QString name;
    char type = 'C'; // C text, N and F numbers, D date, L logical, M memo, others shown raw
    int length = 0;
    int decimals = 0;
    int offset = 0; // within a record, after the deletion mark
};

class TDbfTable final
{
public:
    // Throws EInOutError when the file cannot be read or is no dBASE table.
    explicit TDbfTable(const QString &path);
    ~TDbfTable();
    TDbfTable(const TDbfTable &) = delete;
    TDbfTable &operator=(const TDbfTable &) = delete;

    QString FileName() const { return m_file.fileName(); }
    int Version() const { return m_version; }
    QDate LastUpdate() const { return m_lastUpdate; }
    const QList<TDbfField> &Fields() const { return m_fields; }

    // Records that are in the file whole; fewer than the header declares when it was cut short.
    qint64 RecordCount() const { return m_recordCount; }
    qint64 DeclaredRecordCount() const { return m_declaredCount; }
    bool Truncated() const { return m_recordCount < m_declaredCount; }

    // Both take a record from 0 to RecordCount() - 1 and a field index.
    bool Deleted(qint64 record) const;
    // The field's value as text: trimmed text and numbers, dates in the user's short format,
    // logicals as "Yes" / "No", memo fields as "(memo)".
    QString Value(qint64 record, int field) const;

private:
    const uchar *recordData(qint64 record) const;

    QFile m_file;
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
    QByteArray m_copy; // the contents, when the file cannot be mapped
    int m_version = 0;
    QDate m_lastUpdate;
    QList<TDbfField> m_fields;
    qint64 m_declaredCount = 0;
    qint64 m_recordCount = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
};
