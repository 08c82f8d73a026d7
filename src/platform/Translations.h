#pragma once

// Installs the translations of the desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
// QLocale::system() reads them): Qt's own, then the program's, from share/tolvane/translations
// beside the program (or the build's, for a test program). Call once the application exists.
void LoadTranslations();
