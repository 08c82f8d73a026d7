// tolvane: the front end.

#include "app/Application.h"
#include "app/Startup.h"
#include "platform/CommandLine.h"
#include "platform/Translations.h"

namespace {
// QT_TRANSLATE_NOOP only marks the text for extraction; the translation is looked up in
// TranslatedUsage, under the same "tolvane" context.
const char *const kUsage = QT_TRANSLATE_NOOP(
    "tolvane",
    "Usage: tolvane [-SETUP | FILE]\n"
    "       tolvane -AUTOMATION | -EMBEDDING | -REGSERVER | -UNREGSERVER\n"
    "Organises and runs Internet agents, their missions and schedules. FILE is opened as with\n"
    "File > Open; -SETUP runs the first-run setup. Options may start with - or / in any case.\n");
} // namespace

int main(int argc, char **argv)
{
    // An option answered here ends the program with its exit code before a TApplication is made.
    if (const auto answered = AnswerStandardOption(
            argc, argv, "tolvane", [&] { return TranslatedUsage(argc, argv, "tolvane", kUsage); }))
        return *answered;
    TApplication app(argc, argv);
    // Read after the constructor, which has taken out the options Qt handles itself.
    return RunApplication(QCoreApplication::arguments());
}
