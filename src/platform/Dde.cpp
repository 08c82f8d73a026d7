/*
 * Keeps one process-wide DDE client behind DdeClient(): an installed one while it is set,
 * otherwise a built-in that opens no conversation and can only raise windows of this process. Both
 * sit in function-local statics, so they are built on first use.
 */
#include "platform/Dde.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

class SystemDdeClient final : public TDdeClient
{
public:
    std::unique_ptr<TDdeConversation> Connect(const QString &, const QString &) override
    {
        return nullptr;
    }

    // Only our own windows can be looked up and raised here.
    bool ActivateWindow(const QString &title) override
    {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (window->isVisible() && window->title() == title) {
                window->raise();
                window->requestActivate();
                return true;
            }
        }
        return false;
    }
};

std::unique_ptr<TDdeClient> &installed()
{
    static std::unique_ptr<TDdeClient> client;
    return client;
}

} // namespace

TDdeClient &DdeClient()
{
    static SystemDdeClient system;
    return installed() ? *installed() : static_cast<TDdeClient &>(system);
}

// Ownership of the old client passes to the caller; once that is dropped, references taken earlier
// from DdeClient() dangle.
std::unique_ptr<TDdeClient> SetDdeClient(std::unique_ptr<TDdeClient> client)
{
    std::unique_ptr<TDdeClient> previous = std::move(installed());
    installed() = std::move(client);
    return previous;
}
