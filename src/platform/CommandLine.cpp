#include "platform/CommandLine.h"

#include <cstdio>
#include <cstring>

std::optional<int> AnswerStandardOption(int argc, char **argv, const char *program,
                                        const char *usage)
{
    return AnswerStandardOption(argc, argv, program, [usage] { return std::string(usage); });
}

std::optional<int> AnswerStandardOption(int argc, char **argv, const char *program,
                                        const std::function<std::string()> &makeUsage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0) {
            const std::string text = makeUsage();
            const char *usage = text.c_str();
            std::fputs(usage, stdout);
            if (*usage && usage[std::strlen(usage) - 1] != '\n')
                std::fputc('\n', stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s (Tolvane) %s\n", program, TOLVANE_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return std::nullopt;
}
