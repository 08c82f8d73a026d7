#pragma once

// An indexed list of icons of one size, shared by list views and tab controls. Whoever shows
// the images listens to Change and repaints; derived lists hook DoChange to react to their own
// changes (a list that reloads its pictures for a new size, for example).

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

class TImageList : public QObject
{
    Q_OBJECT
public:
    explicit TImageList(int width = 16, int height = 16, QObject *parent = nullptr);
    ~TImageList() override;

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    QSize Size() const { return m_size; }
    // A new size removes every image, since images made for the old size no longer fit.
    void SetSize(int width, int height);

    int Count() const { return static_cast<int>(m_icons.size()); }
    // Appends the icon and returns its index.
    int Add(const QIcon &icon);
    void Clear();

    // The icon at index; a null icon outside 0..Count()-1, so an item without a picture shows
    // none.
    QIcon Icon(int index) const;
    // The image at index drawn at the list's size; a null pixmap outside the range.
    QPixmap Pixmap(int index, QIcon::Mode mode = QIcon::Normal) const;

signals:
    // Any change: images added or removed, or a new size.
    void Change();

protected:
    // Runs after every change; the base emits Change.
    virtual void DoChange();

private:
    QSize m_size;
    QList<QIcon> m_icons;
};
