#pragma once

// The "SmartConnect" question asked before an agent, a mission or an application is opened
// while no connection is up: connect now, go on without connecting, or stop. A ticked "Make this
// choice permanent" is stored as the AutoConnect setting by the prompt itself.
// Header-only (target tolvane_contracts), so that Headquarters can ask it without knowing
// the dialog; the frame hands the real one over.

class QWidget;

class ISmartConnectPrompt
{
public:
    enum TAnswer { Yes, No, Cancel };

    virtual ~ISmartConnectPrompt() = default;

    // Shows the question modally over parent; closing the window answers Cancel.
    virtual TAnswer AskSmartConnect(QWidget *parent) = 0;
};
