#pragma once

// The help window's page: a text browser that shows the help's pictures no wider than the page,
// so that a window narrower than a screenshot reads without scrolling sideways. A picture is
// shown at its own size when there is room, and follows the window as it is widened again.

#include <QHash>
#include <QSize>
#include <QTextBrowser>

class THelpBrowser final : public QTextBrowser
{
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int PictureRoom() const;
    QSize NaturalSize(const QString &name); // of the picture the page names so
    void Measure(const QSizeF &size);
    void Refit();

    QHash<QUrl, QSize> m_pictures; // their own sizes, by address
    int m_widest = 0;              // the widest picture as shown
    int m_beside = 10;             // what the page sets beside it: margins and padding
};
