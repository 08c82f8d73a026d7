// The fair reference of the start-up benchmark: a plain Qt Widgets program of the main window's
// shape, a menu bar, a tool bar and a tab widget with five list views, three of them holding 100
// icon items; shown and measured to its first paint the same way as the program.

#include "ui/FirstPaintQuit.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    QStyle *style = window.style();
    const char *const menus[] = {"&File", "&Edit", "&View", "&Tools", "&Help"};
    for (const char *title : menus) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("Command %1").arg(i + 1));
    }
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon, QStyle::SP_DialogSaveButton,
          QStyle::SP_TrashIcon, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView,
          QStyle::SP_BrowserReload, QStyle::SP_DialogHelpButton})
        tools->addAction(style->standardIcon(icon), QStringLiteral("Tool"));
    auto *tabs = new QTabWidget;
    const char *const pages[] = {"Agents", "Missions", "Schedules", "Dial-Up", "Applications"};
    for (int page = 0; page < 5; ++page) {
        auto *list = new QListWidget;
        list->setViewMode(QListView::IconMode);
        if (page < 3) {
            const QIcon icon = style->standardIcon(QStyle::SP_FileIcon);
            for (int i = 0; i < 100; ++i)
                list->addItem(new QListWidgetItem(icon, QStringLiteral("Item %1").arg(i)));
        }
        tabs->addTab(list, QString::fromLatin1(pages[page]));
    }
    window.setCentralWidget(tabs);
    TFirstPaintQuit::InstallWhenAsked(&window);
    window.show();
    return QApplication::exec();
}
