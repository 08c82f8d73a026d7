#pragma once

// A well-known bus name taken for as long as this object lives: asked for without waiting (queued
// behind an owner that has it, never taking it over), so the start-up does not wait on the bus;
// given back when it goes, whether or not the answer had come yet.

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>

#include <optional>

class TBusNameClaim final
{
public:
    TBusNameClaim(QDBusConnection bus, QString name);
    ~TBusNameClaim();
    TBusNameClaim(const TBusNameClaim &) = delete;
    TBusNameClaim &operator=(const TBusNameClaim &) = delete;

private:
    QDBusConnection m_bus;
    QString m_name;
    std::optional<QDBusPendingCall> m_request; // none without a bus
};
