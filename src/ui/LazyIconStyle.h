#pragma once

// The program's widget style: the platform's own, except that its standard pictures are read only
// when something shows them. The widget kit asks for a few at construction (a menu bar's overflow
// button, a tool bar's), and the style reads every size of each from its image files; most are
// never shown, and the first read also loads every image format plug-in.

#include <QProxyStyle>

class TLazyIconStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps base, which it then owns; without one, a new instance of the application's style.
    explicit TLazyIconStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Makes it the application's style, keeping whichever style the platform or the user chose.
    static void Install();
};
