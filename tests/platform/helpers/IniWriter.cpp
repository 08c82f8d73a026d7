// Writes keys into an INI file from a process of its own:
//   ini_writer FILE PREFIX COUNT   sets PREFIX<i> = "value <i>" in [Shared] for i below COUNT
// Exits 1 when a write reported failure.

#include "platform/IniProfile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: ini_writer FILE PREFIX COUNT\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const long count = std::atol(argv[3]);
    for (long i = 0; i < count; ++i) {
        if (!WritePrivateProfileString(QStringLiteral("Shared"), prefix + QString::number(i),
                                       QStringLiteral("value %1").arg(i), file))
            return 1;
    }
    return 0;
}
