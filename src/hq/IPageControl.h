#pragma once

// A tab control whose tabs show pictures from an image list, kept in step with the list.
// Ctrl+Tab and Ctrl+PgDn go to the next shown tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one
// before, from anywhere inside the control, round from the last to the first.

#include <QPointer>
#include <QTabWidget>

class TImageList;

class TIPageControl final : public QTabWidget
{
    Q_OBJECT
public:
    explicit TIPageControl(QWidget *parent = nullptr);
    ~TIPageControl() override;

    TImageList *Images() const { return m_images.data(); }
    // The control does not own the list and forgets one that is destroyed.
    void SetImages(TImageList *images);
    // Shows picture image of the list on tab; -1 for none.
    void SetTabImage(int tab, int image);
    int TabImage(int tab) const;
    // Steps by one shown tab, forwards (1) or backwards (-1), wrapping at the ends.
    void SelectNextTab(int step);

protected:
    void tabInserted(int index) override;

private:
    void applyImages();
    void applyImage(int tab);

    QPointer<TImageList> m_images;
    QMetaObject::Connection m_change;
    QMetaObject::Connection m_destroyed;
};
