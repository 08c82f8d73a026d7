// The reference of the start-up benchmark: a bare Qt main window, shown, measured to its first
// paint the same way as the program. With --text it also shows a menu bar and a line of text, so
// the benchmark can tell what setting up fonts costs any program that shows text.

#include "ui/FirstPaintQuit.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    if (QCoreApplication::arguments().contains(QStringLiteral("--text"))) {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.setCentralWidget(new QLabel(QStringLiteral("Visit us for new agents.")));
    }
    TFirstPaintQuit::InstallWhenAsked(&window);
    window.show();
    return QApplication::exec();
}
