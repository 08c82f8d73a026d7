#pragma once

// A panel painted like any panel except for its bevels: each bevel draws two horizontal lines
// across the full width instead of a rectangular 3D frame, so the bar blends into the menu above
// and the windows below. The outer bevel draws its upper-left colour on the top row and its
// lower-right colour on the bottom row; the inner bevel the same one row further in.

#include <QWidget>

class TBevelToolBar final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TBevel bevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TBevel bevelInner READ BevelInner WRITE SetBevelInner)

public:
    enum TBevel { None, Raised, Lowered };
    Q_ENUM(TBevel)

    explicit TBevelToolBar(QWidget *parent = nullptr);

    TBevel BevelOuter() const { return m_outer; }
    void SetBevelOuter(TBevel bevel);
    TBevel BevelInner() const { return m_inner; }
    void SetBevelInner(TBevel bevel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TBevel m_outer = Lowered;
    TBevel m_inner = Raised;
};
