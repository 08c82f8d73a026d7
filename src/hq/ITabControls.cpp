/*
 * Shows pictures from a shared image list on the tabs of a tab widget. SetTabImage stores the
 * number in the tab's own data, and applyImage turns it into an icon when the number, the list or
 * the set of tabs changes.
 */
#include "hq/ITabControls.h"

#include "ui/ImageList.h"

#include <QTabBar>

TIPageControl::TIPageControl(QWidget *parent)
    : QTabWidget(parent)
{
}

TIPageControl::~TIPageControl() = default;

void TIPageControl::SetImages(TImageList *images)
{
    if (images == m_images)
        return;
    disconnect(m_change);
    disconnect(m_destroyed);
    m_images = images;
    if (images) {
        m_change = connect(images, &TImageList::Change, this, &TIPageControl::applyImages);
        // By the time a list announces its end the guard has forgotten it: the tabs go blank.
        m_destroyed = connect(images, &QObject::destroyed, this, &TIPageControl::applyImages);
    }
    applyImages();
}

void TIPageControl::SetTabImage(int tab, int image)
{
    if (tab < 0 || tab >= count())
        return;
    tabBar()->setTabData(tab, image);
    applyImage(tab);
}

int TIPageControl::TabImage(int tab) const
{
    // Invalid data means no picture was set; converting it would give 0, the first picture.
    const QVariant image = tabBar()->tabData(tab);
    return image.isValid() ? image.toInt() : -1;
}

void TIPageControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    // A new tab has no number yet, so it starts with what the list gives for -1.
    applyImage(index);
}

void TIPageControl::applyImages()
{
    if (m_images)
        setIconSize(m_images->Size());
    for (int tab = 0; tab < count(); ++tab)
        applyImage(tab);
}

void TIPageControl::applyImage(int tab)
{
    setTabIcon(tab, m_images ? m_images->Icon(TabImage(tab)) : QIcon());
}
