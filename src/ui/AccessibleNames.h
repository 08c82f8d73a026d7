#pragma once

// Names for a screen reader where a control has none of its own: an icon-only button is named
// by its tool tip, a tab control by its current tab, a list or field alone in a group box or on
// a tab page by that box's title or that tab. A label's buddy keeps the label's text (Qt reads it
// there for a field; a list or table is given it here), and a name set by hand always stays.
// Installed once on the application; the names are given from when a screen reader listens.

#include <QObject>
#include <QString>

class QWidget;

class TAccessibleNames final : public QObject
{
public:
    static void Install();
    // Names the controls shown so far and each one as it shows (when a screen reader listens).
    static void Listen();
    // The name the control is given, or the empty text when it needs none from here.
    static QString NameFor(const QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    static QString Caption(const QWidget *widget);
    void Name(QWidget *widget);
};
