#pragma once

// The answer of a call through a generated proxy, waited for; a failure is thrown as Exception
// with the bus error's message (its name when it has none).
//   const int count = BusAnswer(phonebook.EntryCount());

#include "platform/Exceptions.h"

#include <QDBusError>
#include <QDBusPendingReply>

inline QString BusErrorText(const QDBusError &error)
{
    return error.message().isEmpty() ? error.name() : error.message();
}

template<typename... T> auto BusAnswer(QDBusPendingReply<T...> reply)
{
    reply.waitForFinished();
    if (reply.isError())
        throw Exception(BusErrorText(reply.error()));
    if constexpr (sizeof...(T) > 0)
        return reply.value();
}
