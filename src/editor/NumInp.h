#pragma once

// A whole-number field: only digits and the editing keys are taken, the value stays within
// Min..Max while typing, and leaving the field shows the clamped value. Esc undoes the typing.

#include <QLineEdit>

class TNumInp final : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumInp(QWidget *parent = nullptr);

    int Value() const { return m_value; }
    void SetValue(int value);
    int Min() const { return m_min; }
    void SetMin(int value);
    int Max() const { return m_max; }
    // Also limits the text to as many characters as Max has digits.
    void SetMax(int value);

signals:
    void ValueChanged(int value);
    // The field was left (after its text took the clamped value).
    void Exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int Clamped(int value) const;
    void TextEdited(const QString &text);
    void Store(int value);

    int m_value = 0;
    int m_min = 0;
    int m_max = 999;
    QString m_undoText;
};
