/*
 * Steps a number field up or down from two stacked arrow buttons. It keeps no number of its own:
 * Position, SetPosition and Step all go through the field given to SetAssociate, and without one
 * they return 0 or do nothing. The field is only pointed to, not owned.
 */
#include "editor/UpDown.h"

#include "editor/NumInp.h"

#include <QToolButton>
#include <QVBoxLayout>

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *button : {m_up, m_down}) {
        // A held button keeps sending clicks, and so keeps stepping.
        button->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        button->setIconSize(QSize(8, 6));
        layout->addWidget(button);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("UpButton"));
    m_down->setObjectName(QStringLiteral("DownButton"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetAssociate(TNumInp *field)
{
    m_field = field;
}

int TUpDown::Position() const
{
    return m_field ? m_field->Value() : 0;
}

void TUpDown::SetPosition(int value)
{
    if (m_field)
        m_field->SetValue(value);
}

void TUpDown::Step(int delta)
{
    // Step can also be called directly, so the disabled state is tested here too.
    if (m_field && isEnabled())
        m_field->SetValue(m_field->Value() + delta);
}
