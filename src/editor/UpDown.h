#pragma once

// The pair of small arrow buttons beside a number field: each click steps the field's value by
// one within its range. Position is the field's value.

#include <QWidget>

class TNumInp;
class QToolButton;

class TUpDown final : public QWidget
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    // The field it steps; its range is the field's range.
    void SetAssociate(TNumInp *field);
    TNumInp *Associate() const { return m_field; }
    int Position() const;
    void SetPosition(int value);
    void Step(int delta);

private:
    TNumInp *m_field = nullptr;
    QToolButton *m_up;
    QToolButton *m_down;
};
