/*
 * Puts pictures from a shared image list on the tabs and steps between tabs by keyboard. The
 * picture number is kept in the tab bar's data for the tab, so it stays with its tab, and
 * applyImage derives the icon from it again when the number, the list or the set of tabs changes.
 */
#include "hq/IPageControl.h"

#include "hq/WrapTabBar.h"
#include "ui/ImageList.h"

#include <QShortcut>
#include <QTabBar>

TIPageControl::TIPageControl(QWidget *parent)
    : QTabWidget(parent)
{
    // The bar has to be replaced before the first tab is added, as QTabWidget requires.
    setTabBar(new TWrapTabBar(this));
    // Shortcuts rather than the tab widget's own keys: the focused list view takes Ctrl+PgDn
    // for itself before the key reaches the tabs.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto &[key, step] : keys) {
        // Shift+Tab may arrive as Backtab, which is why the step back is bound to both keys.
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, step = step] { SelectNextTab(step); });
    }
}

TIPageControl::~TIPageControl() = default;

void TIPageControl::SetImages(TImageList *images)
{
    if (images == m_images)
        return;
    // Without this, a former list that lives on would still trigger updates here.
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
    // A tab that was never given a picture has invalid data; toInt() would turn that into 0, the
    // first picture.
    const QVariant image = tabBar()->tabData(tab);
    return image.isValid() ? image.toInt() : -1;
}

void TIPageControl::SelectNextTab(int step)
{
    const int tabs = count();
    for (int tab = currentIndex(), tried = 0; tabs > 0 && tried < tabs; ++tried) {
        // Adding the tab count keeps a backward step from going negative: from tab 0 of 4, (0 - 1
        // + 4) % 4 = 3. Hidden or disabled tabs are passed over, and after a full round the loop
        // ends.
        tab = (tab + step + tabs) % tabs;
        if (isTabVisible(tab) && isTabEnabled(tab)) {
            setCurrentIndex(tab);
            return;
        }
    }
}

void TIPageControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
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
