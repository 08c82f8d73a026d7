/*
 * Asks a modal question and can make its answer permanent. Each button goes through Close, which
 * records the answer and ends the dialog; Execute returns that record, and SaveChoice works from
 * it, so it belongs after Execute.
 */
#include "options/AutoConnectForm.h"

#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"

#include "ui_AutoConnectForm.h"

TAutoConnectForm::TAutoConnectForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAutoConnectForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    connect(m_ui->YesBtn, &QPushButton::clicked, this, [this] { Close(TMsgAnswer::Yes); });
    connect(m_ui->NoBtn, &QPushButton::clicked, this, [this] { Close(TMsgAnswer::No); });
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, [this] { Close(TMsgAnswer::Cancel); });
}

TAutoConnectForm::~TAutoConnectForm() = default;

TMsgAnswer TAutoConnectForm::Execute()
{
    // Escape and the window's close button leave the Cancel that stands here.
    m_answer = TMsgAnswer::Cancel;
    // The result of exec() is not used, since Accepted stands for both Yes and No.
    exec();
    return m_answer;
}

bool TAutoConnectForm::Permanent() const
{
    return m_ui->PermanentBox->isChecked();
}

// Cancel stores nothing, even with the box checked.
void TAutoConnectForm::SaveChoice() const
{
    if (!Permanent())
        return;
    if (m_answer == TMsgAnswer::Yes)
        TVRegistry().SetAutoConnect(1);
    else if (m_answer == TMsgAnswer::No)
        TVRegistry().SetAutoConnect(2);
}

void TAutoConnectForm::Close(TMsgAnswer answer)
{
    m_answer = answer;
    if (answer == TMsgAnswer::Cancel)
        reject();
    else
        accept();
}
