#include "ui/HelpBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QImageReader>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

THelpBrowser::THelpBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    // What the page puts beside its widest picture (its margins and padding) is known once it is
    // laid out wider than the window: the pictures are fitted again to leave room for it.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &THelpBrowser::Measure);
    connect(this, &QTextBrowser::sourceChanged, this, &THelpBrowser::Refit);
}

QSize THelpBrowser::NaturalSize(const QString &name)
{
    const QUrl address = source().resolved(QUrl(name));
    auto known = m_pictures.constFind(address);
    if (known == m_pictures.cend())
        known = m_pictures.insert(address, QImageReader(address.toLocalFile()).size());
    return *known;
}

int THelpBrowser::PictureRoom() const
{
    // Room is kept for the vertical scroll bar, which a long page shows.
    const int bar = verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width();
    return qMax(64, viewport()->width() - bar - m_beside);
}

void THelpBrowser::Measure(const QSizeF &size)
{
    // Only a page wider than the window tells how much it sets beside its pictures (a page that
    // fits is as wide as the window); never more than half the window counts, since a line
    // that cannot be broken is no reason to shrink the pictures further.
    const int width = int(std::ceil(size.width()));
    if (m_widest == 0 || width <= viewport()->width())
        return;
    const int beside = width - m_widest;
    if (beside > m_beside && beside < viewport()->width() / 2) {
        m_beside = beside;
        QMetaObject::invokeMethod(this, &THelpBrowser::Refit, Qt::QueuedConnection);
    }
}

// Each picture of the page is shown at its own size where there is room, else scaled down to the
// room, by the width and height of its place in the text.
void THelpBrowser::Refit()
{
    const int room = PictureRoom();
    m_widest = 0;
    bool changed = false;
    QTextDocument *page = document();
    const int top = cursorForPosition(QPoint(0, 0)).position(); // what the reader sees first
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            if (!picture.isValid())
                continue;
            const QSize natural = NaturalSize(picture.name());
            if (natural.isEmpty())
                continue; // not readable: the page shows it as it can
            const QSize shown = natural.width() <= room
                                    ? natural
                                    : natural.scaled(room, 1 << 20, Qt::KeepAspectRatio);
            m_widest = std::max(m_widest, shown.width());
            if (qRound(picture.width()) == shown.width() &&
                qRound(picture.height()) == shown.height())
                continue;
            picture.setWidth(shown.width());
            picture.setHeight(shown.height());
            QTextCursor place(page);
            place.setPosition(fragment.position());
            place.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            place.setCharFormat(picture);
            changed = true;
        }
    }
    if (!changed)
        return;
    // The text after a picture moves by as much as it changed; the reader stays at the place.
    page->markContentsDirty(0, page->characterCount());
    QTextCursor place(page);
    place.setPosition(top);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(place).top());
}

void THelpBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    if (!m_pictures.isEmpty() && event->size().width() != event->oldSize().width())
        Refit();
}
