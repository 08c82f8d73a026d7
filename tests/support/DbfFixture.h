#pragma once

// Writes small dBASE III tables for the tests, whole or damaged on purpose.

#include <QByteArray>
#include <QList>
#include <QString>

namespace dbffixture {

struct Field
{
    QByteArray name;
    char type;
    int length;
    int decimals = 0;
};

// The bytes of a table: header, descriptors, terminator, records (each a deletion mark followed
// by the fields' texts, padded with blanks to their lengths), end mark.
QByteArray table(const QList<Field> &fields, const QList<QList<QByteArray>> &records,
                 const QList<bool> &deleted = {});

// The usual table of the tests: NAME C(12), AMOUNT N(8,2), DUE D, PAID L, three records, the
// second deleted.
QByteArray sample();

} // namespace dbffixture
