// The reference of the start-up benchmark: a bare Qt main window, shown, measured to its first
// paint the same way as the program.

#include "ui/FirstPaintQuit.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    TFirstPaintQuit::InstallWhenAsked(&window);
    window.show();
    return QApplication::exec();
}
