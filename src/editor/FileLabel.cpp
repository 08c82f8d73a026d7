/*
 * Shows a path cut down to the width of the label. The full path stays in m_fileName, and each
 * change of path, separator, direction or size runs Recompute, which shortens it afresh. Because
 * the shown text is never the source, a label that grows again gets its folders back.
 */
#include "editor/FileLabel.h"

#include <QResizeEvent>

TFileLabel::TFileLabel(QWidget *parent)
    : QLabel(parent)
{
    // An ignored width keeps the text from driving the layout; otherwise the label's size would
    // depend on a text that itself depends on the size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Recompute();
}

void TFileLabel::SetFileName(const QString &value)
{
    m_fileName = value;
    Recompute();
}

void TFileLabel::SetSeparator(const QString &value)
{
    m_separator = value;
    Recompute();
}

void TFileLabel::SetDirection(TDirection value)
{
    m_direction = value;
    Recompute();
}

QSize TFileLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void TFileLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Recompute();
}

QString TFileLabel::Shortened(const QString &path, int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= width; };
    if (fits(path) || m_separator.isEmpty())
        return path;
    QStringList parts = path.split(m_separator);
    if (parts.size() < 2)
        return path;
    const QString ellipsis = QStringLiteral("...") + m_separator;
    const QString name = parts.takeLast();
    QString drive;
    // A first part such as "C:" is set aside here, so the loop below cannot drop it.
    if (m_direction == drFromLeft && !parts.isEmpty() && parts.first().endsWith(QLatin1Char(':')))
        drive = parts.takeFirst() + m_separator;
    // Drop folders one by one from the side that gives way, while the rest does not fit.
    while (!parts.isEmpty()) {
        // For "C:/a/b/c.txt", drFromLeft drops "a" first and gives "C:/.../b/c.txt"; drFromRight
        // drops "b" first and gives "C:/a/.../c.txt".
        const QString folders = parts.join(m_separator) + m_separator;
        const QString text = m_direction == drFromLeft ? drive + ellipsis + folders + name
                                                       : folders + ellipsis + name;
        if (fits(text))
            return text;
        if (m_direction == drFromLeft)
            parts.removeFirst();
        else
            parts.removeLast();
    }
    if (!drive.isEmpty() && fits(drive + ellipsis + name))
        return drive + ellipsis + name;
    if (fits(ellipsis + name))
        return ellipsis + name;
    // The bare name is the last resort, returned even when it is wider than the label.
    return name;
}

void TFileLabel::Recompute()
{
    setText(Shortened(m_fileName, width()));
}
