#pragma once

// "SmartConnect": asks whether to connect to the Internet now, with the choice to make the answer
// permanent. Execute() answers Yes, No or Cancel (also when the window is closed otherwise);
// SaveChoice() then stores a permanent Yes or No as the AutoConnect setting.

#include "ui/Prompts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TAutoConnectForm;
}

class TAutoConnectForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TAutoConnectForm(QWidget *parent = nullptr);
    ~TAutoConnectForm() override;

    // Shows the question modally and returns the answer.
    TMsgAnswer Execute();
    TMsgAnswer Answer() const { return m_answer; }
    bool Permanent() const;
    // With "Make this choice permanent" checked: AutoConnect := 1 after Yes, 2 after No.
    void SaveChoice() const;

private:
    void Close(TMsgAnswer answer);

    std::unique_ptr<Ui::TAutoConnectForm> m_ui;
    TMsgAnswer m_answer = TMsgAnswer::Cancel;
};
