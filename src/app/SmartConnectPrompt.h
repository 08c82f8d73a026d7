#pragma once

// The "SmartConnect" question shown with its dialog (TAutoConnectForm).

#include "contracts/ISmartConnectPrompt.h"

class TSmartConnectPrompt final : public ISmartConnectPrompt
{
public:
    TAnswer AskSmartConnect(QWidget *parent) override;
};

// The one prompt of the program; it keeps no state.
ISmartConnectPrompt &SmartConnectPrompt();
