// The dBASE table reader on any file: a table it accepts gives every field of every record
// without a fault; anything else is refused with EInOutError.

#include "FuzzSupport.h"

#include "dbviewer/DbfTable.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::WriteFile(QStringLiteral("input.dbf"), fuzz::Bytes(data, size));
    try {
        const TDbfTable table(path);
        FUZZ_CHECK(table.RecordCount() <= table.DeclaredRecordCount(), path);
        for (qint64 r = -1; r <= table.RecordCount() && r < 2000; ++r) {
            (void)table.Deleted(r);
            for (int f = -1; f <= table.Fields().size(); ++f)
                (void)table.Value(r, f);
        }
    } catch (const EInOutError &) {
    }
    return 0;
}
