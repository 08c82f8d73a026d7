#pragma once

// Whether the system has a way to the Internet, as the engine asks before a run that needs one,
// and a word when that changes. TSystemNetwork answers from the system's network service
// (NetworkManager); tests hand the engine one of their own.

#include <QObject>

#include <functional>

class INetworkState
{
public:
    virtual ~INetworkState() = default;
    // False only when the system says it is offline; no answer counts as online, so that a
    // machine without a network service runs as before.
    virtual bool Online() const = 0;
    virtual void SetOnChange(std::function<void()> changed) = 0;
};

class TSystemNetwork final : public QObject, public INetworkState
{
    Q_OBJECT
public:
    explicit TSystemNetwork(QObject *parent = nullptr);

    bool Online() const override;
    void SetOnChange(std::function<void()> changed) override { m_changed = std::move(changed); }

private:
    std::function<void()> m_changed;
};
