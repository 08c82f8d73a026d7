#include "schedmgr/CountdownForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TCountdownForm::TCountdownForm(int seconds, std::function<void()> hangUp, QWidget *parent)
    : QDialog(parent)
    , m_left(seconds)
    , m_hangUp(std::move(hangUp))
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("CountdownForm"));
    setWindowTitle(tr("Disconnecting"));
    auto *layout = new QVBoxLayout(this);
    m_label->setObjectName(QStringLiteral("CountdownLabel"));
    layout->addWidget(m_label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&m_timer, &QTimer::timeout, this, &TCountdownForm::Tick);
    m_timer.start(1000);
    ShowLeft();
}

TCountdownForm *TCountdownForm::Run(int seconds, std::function<void()> hangUp)
{
    auto *form = new TCountdownForm(seconds, std::move(hangUp));
    // Closing by either way deletes the form and with it the timer, so no tick follows a Cancel. A
    // caller that keeps the returned pointer must allow for that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

void TCountdownForm::ShowLeft()
{
    m_label->setText(tr("The connection will be closed in %n second(s).", nullptr, m_left));
}

void TCountdownForm::Tick()
{
    // With 3 seconds the label shows 3, 2 and 1, and the third tick hangs up. A start value of 0
    // or less hangs up on the first tick.
    if (--m_left > 0) {
        ShowLeft();
        return;
    }
    m_timer.stop();
    if (m_hangUp)
        m_hangUp();
    accept();
}
