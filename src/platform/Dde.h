#pragma once

// Client conversations with a program's DDE-style service (a browser's "WWW_" interface, say):
// open a conversation on a service and topic, request items as text. No program here offers
// such a service, so the system client opens no conversation and callers take their other
// path; tests install a client of their own to play the other side.

#include <QString>

#include <memory>
#include <optional>

class TDdeConversation
{
public:
    virtual ~TDdeConversation() = default;
    // The reply to a request of item, or none when the server gives no data within timeoutMs.
    virtual std::optional<QString> Request(const QString &item, int timeoutMs) = 0;
};

class TDdeClient
{
public:
    virtual ~TDdeClient() = default;
    // A conversation with service on topic, or null when none can be opened.
    virtual std::unique_ptr<TDdeConversation> Connect(const QString &service,
                                                      const QString &topic) = 0;
    // Brings the top-level window with exactly this title to the front; false when there is
    // none.
    virtual bool ActivateWindow(const QString &title) = 0;
};

// The client in use; the system one until another is installed.
TDdeClient &DdeClient();
// Installs a client (tests); nullptr puts the system one back. Returns the previous one.
std::unique_ptr<TDdeClient> SetDdeClient(std::unique_ptr<TDdeClient> client);
