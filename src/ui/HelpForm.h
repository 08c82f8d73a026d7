#pragma once

// The program's help window: the help pages read inside the program, opened at a topic's
// section. A desktop opener drops the "#topic" of a file address, and a desktop may have no
// browser at all; this window needs neither. One window serves the whole program; asked for again
// it comes forward at the new topic. It belongs to the modal dialog that asked for it, if any, so
// that it can be read, scrolled and closed while that dialog waits.

#include <QWidget>

class QPushButton;
class QTextBrowser;

class THelpForm final : public QWidget
{
    Q_OBJECT
public:
    // Shows the help at the section of context (0: the top of the index page). A missing help
    // file is told in a message naming it.
    static void ShowTopic(int context);
    // The window while it is open, else nullptr.
    static THelpForm *Current();

    QTextBrowser *Browser() const { return m_browser; }

private:
    explicit THelpForm(QWidget *parent);
    void Open(int context);

    QTextBrowser *m_browser;
    QPushButton *m_backBtn;
};
