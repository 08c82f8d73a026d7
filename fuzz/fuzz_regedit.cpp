// The REGEDIT4 import on any file, and the round trip of what it stored: export, import into an
// empty store, export again gives the same file.

#include "FuzzSupport.h"

#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "platform/RegistryFile.h"

#include <QFile>

namespace {

const HKEY Roots[] = {HKEY::CurrentUser, HKEY::LocalMachine, HKEY::ClassesRoot};

void Wipe()
{
    TRegistry registry;
    for (const HKEY root : Roots) {
        registry.SetRootKey(root);
        registry.CloseKey();
        for (const QString &key : registry.GetKeyNames())
            registry.DeleteKey(QLatin1Char('\\') + key);
    }
}

QByteArray ExportAll()
{
    QByteArray all;
    const QString file = fuzz::Folder() + QStringLiteral("/export.reg");
    for (const HKEY root : Roots) {
        TRegistryFile::Export({root, QString()}, file);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            fuzz::Broken("the export can be read back", file);
        all += f.readAll();
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = fuzz::WriteFile(QStringLiteral("input.reg"), fuzz::Bytes(data, size));
    Wipe();
    const QByteArray empty = ExportAll();
    try {
        TRegistryFile::Import(input);
    } catch (const EConvertError &) {
        // A malformed file changes nothing.
        FUZZ_CHECK(ExportAll() == empty, QStringLiteral("a refused import changed the store"));
        return 0;
    } catch (const Exception &) {
        return 0;
    }
    const QByteArray first = ExportAll();
    // The three exports as one file, imported into the wiped store.
    Wipe();
    QByteArray joined = "REGEDIT4\r\n";
    for (const QByteArray &line : first.split('\n')) {
        if (line.trimmed() != "REGEDIT4")
            joined += line + '\n';
    }
    TRegistryFile::Import(fuzz::WriteFile(QStringLiteral("all.reg"), joined));
    FUZZ_CHECK(ExportAll() == first, QString::fromUtf8(first.left(2000)));
    return 0;
}
