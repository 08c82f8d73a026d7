#pragma once

// How a run gets the Internet connection its schedule asks for, and gives it back. The engine
// asks before a run's agents start and tells when the run has ended; what is dialled and when it
// is hung up is the connector's business.

#include <QString>

#include <functional>

class ISchedConnector
{
public:
    virtual ~ISchedConnector() = default;
    // connection: the schedule's Connection value. done(true) once the run may start; done(false,
    // why) when the connection could not be made. done may be called before Acquire returns.
    virtual void Acquire(const QString &connection,
                         std::function<void(bool ok, const QString &why)> done) = 0;
    // A run that acquired has ended.
    virtual void Release() = 0;
};
