/*
 * Keeps icons by index and renders them at one common size, emitting Change after each
 * modification.
 */
#include "ui/ImageList.h"

TImageList::TImageList(int width, int height, QObject *parent)
    : QObject(parent)
    , m_size(width, height)
{
}

TImageList::~TImageList() = default;

void TImageList::SetSize(int width, int height)
{
    const QSize size(width, height);
    // A real change of size empties the list and makes earlier indexes invalid, so the size
    // belongs before the first Add.
    if (size == m_size)
        return;
    m_size = size;
    m_icons.clear();
    DoChange();
}

int TImageList::Add(const QIcon &icon)
{
    m_icons.append(icon);
    DoChange();
    return Count() - 1;
}

void TImageList::Clear()
{
    m_icons.clear();
    DoChange();
}

QIcon TImageList::Icon(int index) const
{
    // An index such as -1 yields a null icon, which Pixmap turns into a null pixmap.
    if (index < 0 || index >= Count())
        return {};
    return m_icons.at(index);
}

QPixmap TImageList::Pixmap(int index, QIcon::Mode mode) const
{
    const QIcon icon = Icon(index);
    if (icon.isNull())
        return {};
    return icon.pixmap(m_size, mode);
}

void TImageList::DoChange()
{
    emit Change();
}
