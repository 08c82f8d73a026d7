#pragma once

// A tab row that wraps: tabs that do not fit the width go onto further lines, so every tab is
// whole and readable however narrow the window. The line holding the current tab sits next to
// the page, as the other lines stack above it. Keys and the tab widget's API stay QTabBar's.

#include <QList>
#include <QRect>
#include <QTabBar>

class TWrapTabBar final : public QTabBar
{
    Q_OBJECT
public:
    explicit TWrapTabBar(QWidget *parent = nullptr);

    // Where the tab is drawn and clicked; empty for a hidden tab.
    QRect WrappedTabRect(int index) const;
    int WrappedTabAt(const QPoint &pos) const;
    int LineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void tabLayoutChange() override;
    bool event(QEvent *event) override;

private:
    // The tabs of each line, top to bottom, and each tab's rectangle, for a width.
    struct TLines
    {
        QList<QList<int>> lines;
        QList<QRect> rects; // by tab index
        int height = 0;
    };
    TLines Layout(int width) const;
    int LineWidth() const;
};
