// The INI profile functions on any file: reading never fails, and a write changes only what it
// writes: every other key of the file reads as before, the written key reads back.
// The input's first line names the section, key and value to write (separated by tabs).

#include "FuzzSupport.h"

#include "platform/IniProfile.h"

#include <QFile>
#include <QHash>

namespace {

using Values = QHash<QString, QString>; // "section\nkey" (folded) -> value

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Values AllValues(const QString &file)
{
    Values values;
    for (const QString &section : GetPrivateProfileSectionNames(file)) {
        for (const QString &key : GetPrivateProfileKeyNames(section, file))
            values.insert(section.toCaseFolded() + u'\n' + key.toCaseFolded(),
                          GetPrivateProfileString(section, key, QStringLiteral("<none>"), file));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QList<QByteArray> order = input.left(lineEnd < 0 ? 0 : lineEnd).split('\t');
    const QString section = QString::fromUtf8(order.value(0, "General"));
    const QString key = QString::fromUtf8(order.value(1, "Key"));
    const QString value = QString::fromUtf8(order.value(2, "value"));
    const QString file =
        fuzz::WriteFile(QStringLiteral("input.ini"), lineEnd < 0 ? input : input.mid(lineEnd + 1));

    const QByteArray bytesBefore = ReadAll(file);
    const Values before = AllValues(file);
    if (!WritePrivateProfileString(section, key, value, file)) {
        // A name or value the file cannot hold: the file stays as it was.
        FUZZ_CHECK(ReadAll(file) == bytesBefore, section + u'/' + key);
        return 0;
    }
    const Values after = AllValues(file);
    const QString written = section.trimmed().toCaseFolded() + u'\n' + key.trimmed().toCaseFolded();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() != written)
            FUZZ_CHECK(after.value(it.key()) == it.value(), it.key());
    }
    FUZZ_CHECK(after.contains(written), written);
    return 0;
}
