#pragma once

// The hourglass for the lifetime of the guard: an override cursor of the application, so nested
// guards stack and each one takes off only its own.

class TBusyCursor final
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};
