/*
 * Takes whole numbers in a line edit and keeps the stored value in range. Keys pass the filter in
 * keyPressEvent, then TextEdited stores the clamped number but leaves the digits as typed, so text
 * and value may differ until the focus goes. SetValue updates both at once.
 */
#include "editor/NumInp.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

bool IsEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
        return true;
    default:
        return false;
    }
}

} // namespace

TNumInp::TNumInp(QWidget *parent)
    : QLineEdit(parent)
{
    // Also applies the text length that goes with the maximum: 3 characters for 999.
    SetMax(m_max);
    setText(QString::number(m_value));
    connect(this, &QLineEdit::textEdited, this, &TNumInp::TextEdited);
}

int TNumInp::Clamped(int value) const
{
    // std::clamp needs its low bound not to exceed the high one, so the minimum wins when m_min is
    // above m_max.
    return std::clamp(value, m_min, std::max(m_min, m_max));
}

void TNumInp::Store(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit ValueChanged(value);
}

void TNumInp::SetValue(int value)
{
    const int clamped = Clamped(value);
    setText(QString::number(clamped));
    // Esc goes back to the last value the program or a finished edit gave.
    m_undoText = text();
    Store(clamped);
}

void TNumInp::SetMin(int value)
{
    m_min = std::clamp(value, 0, 65535);
    SetValue(m_value);
}

void TNumInp::SetMax(int value)
{
    m_max = std::clamp(value, 0, 65535);
    setMaxLength(int(QString::number(m_max).size()));
    SetValue(m_value);
}

void TNumInp::TextEdited(const QString &text)
{
    bool ok = false;
    const int typed = text.toInt(&ok);
    // An emptied field keeps the last value, so the user can clear it and type a new number.
    if (!ok) {
        // Not a number: the last value comes back.
        if (!text.isEmpty())
            setText(QString::number(m_value));
        return;
    }
    Store(Clamped(typed));
}

void TNumInp::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        setText(m_undoText);
        // setText raises no textEdited signal, so the value is brought back by a direct call.
        TextEdited(m_undoText);
        return;
    }
    const QString text = event->text();
    const bool digit =
        text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!digit && !IsEditingKey(key) && !shortcut) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumInp::focusInEvent(QFocusEvent *event)
{
    m_undoText = text();
    QLineEdit::focusInEvent(event);
}

void TNumInp::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // With a maximum of 500, typing 999 stores 9, 99 and then 500, and the text becomes 500 here,
    // before Exited tells the listeners.
    setText(QString::number(m_value));
    m_undoText = text();
    emit Exited();
}
