#pragma once

// The failures of the program. Everything that fails throws one of these; the application's
// handler shows the message in the error dialog, except EAbort, which ends an operation silently.

#include <QString>

#include <stdexcept>

class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// The silent abort: leaves the current operation without a message.
class EAbort final : public Exception
{
public:
    EAbort()
        : Exception(QStringLiteral("Operation aborted"))
    {
    }
};

// A failure that ordinary use meets (a program that does not start, a viewer that is missing, a
// Schedule Manager that cannot be reached): a plain error message, not an unexpected fault.
class EExpectedError final : public Exception
{
public:
    using Exception::Exception;
};

// A settings store operation failed (unreadable store, value of the wrong type, failed write).
class ERegistryException final : public Exception
{
public:
    using Exception::Exception;
};

// A text does not convert to the value asked for (impossible dates, malformed numbers).
class EConvertError final : public Exception
{
public:
    using Exception::Exception;
};

// A file could not be read or written.
class EInOutError final : public Exception
{
public:
    using Exception::Exception;
};
