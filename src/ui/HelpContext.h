#pragma once

// Help contexts: a window, or a part of one such as a tab page, a menu or a menu item, carries the
// number of its topic in the help page (SetHelpContext, or a "helpContext" property in a .ui file;
// the help has a section with that number as its anchor, which scripts/check-help checks). F1
// anywhere in the program opens the help at the topic of the open menu, else of the nearest context
// around the focus, else of the active window.
//   SetHelpContext(this, 30);
//   SetHelpViewer(&THelpForm::ShowTopic);

#include <QString>

#include <functional>

class QWidget;

// Also gives the widget its topic's first sentence as its accessible description, which a screen
// reader reads after the name (while one is listening: the help is read only then).
void SetHelpContext(QWidget *widget, int context);
// The first sentence of a topic in the help page; empty for a topic it does not have.
QString HelpSummary(int context);
// The context of the widget or of the nearest parent that has one; 0 for none.
int HelpContextOf(const QWidget *widget);
// How the help is shown; once set, F1 works in every window, dialogs included.
void SetHelpViewer(std::function<void(int context)> viewer);
// The help's index page, in share/tolvane/help beside the program's bin/ folder (installed, or
// in the build tree), in the user's language where there is a page for it (index.de.html).
QString HelpFile();
// The address of a context's section: the index page with the number as its fragment.
QString HelpAddress(int context);
