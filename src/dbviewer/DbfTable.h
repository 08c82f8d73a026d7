#pragma once

// A dBASE III / IV table file (.dbf), read-only: the header and the field descriptors are read
// once, each record from the file when it is asked for, so that large tables cost no memory. A
// file that is not a table or whose header contradicts itself is refused with EInOutError naming
// the file; a table cut short shows the records that are complete. Another program may cut the
// file while it is open: the records gone read as empty, and Shrunk() tells.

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

    // The file has become shorter since it was opened; Reread() takes the records still there.
    bool Shrunk() const { return m_shrunk; }
    void Reread();

    // Both take a record from 0 to RecordCount() - 1 and a field index.
    bool Deleted(qint64 record) const;
    // The field's value as text: trimmed text and numbers, dates in the user's short format,
    // logicals as "Yes" / "No", memo fields as "(memo)".
    QString Value(qint64 record, int field) const;

private:
    const uchar *recordData(qint64 record) const;
    qint64 RecordsThatFit(qint64 size) const;

    QFile m_file;
    qint64 m_size = 0;
    mutable QByteArray m_record; // the last record read, and its number
    mutable qint64 m_recordNumber = -1;
    mutable bool m_shrunk = false;
    int m_version = 0;
    QDate m_lastUpdate;
    QList<TDbfField> m_fields;
    qint64 m_declaredCount = 0;
    qint64 m_recordCount = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
};
