// Writes values into the settings store of $TOLVANE_REGISTRY from a process of its own:
//   registry_writer PREFIX COUNT   writes PREFIX<i> = "value <i>" for i below COUNT
//   registry_writer PREFIX         writes without end, printing each i once it is committed
// All values go to HKCU\Software\Shared.

#include "platform/Exceptions.h"
#include "platform/Registry.h"

#include <cstdio>
#include <limits>

int main(int argc, char *argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: registry_writer PREFIX [COUNT]\n");
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const long count = argc == 3 ? std::atol(argv[2]) : std::numeric_limits<long>::max();
    try {
        TRegistry registry;
        for (long i = 0; i < count; ++i) {
            registry.OpenKey(QStringLiteral("\\Software\\Shared"), true);
            registry.WriteString(prefix + QString::number(i), QStringLiteral("value %1").arg(i));
            registry.CloseKey();
            if (argc == 2) {
                std::printf("%ld\n", i);
                std::fflush(stdout);
            }
        }
    } catch (const Exception &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
