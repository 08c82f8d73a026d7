#include "app/SmartConnectPrompt.h"

#include "options/AutoConnectForm.h"

ISmartConnectPrompt::TAnswer TSmartConnectPrompt::AskSmartConnect(QWidget *parent)
{
    TAutoConnectForm dialog(parent);
    const TMsgAnswer answer = dialog.Execute();
    // Called before the answer is examined, so it runs after Cancel too.
    dialog.SaveChoice();
    switch (answer) {
    case TMsgAnswer::Yes:
        return Yes;
    case TMsgAnswer::No:
        return No;
    default:
        return Cancel;
    }
}

ISmartConnectPrompt &SmartConnectPrompt()
{
    static TSmartConnectPrompt prompt;
    return prompt;
}
