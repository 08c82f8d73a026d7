#pragma once

#include <string>

// Installs the translations of the desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
// QLocale::system() reads them): Qt's own, then the program's, from share/tolvane/translations
// beside the program (or the build's, for a test program). Call once the application exists.
void LoadTranslations();

// A window program's usage (marked with QT_TRANSLATE_NOOP(context, ...)) in the user's language,
// for --help before its application object exists: it makes a QCoreApplication of its own for the
// time it takes, which needs neither a display nor a bus.
std::string TranslatedUsage(int &argc, char **argv, const char *context, const char *usage);
