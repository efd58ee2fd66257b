/*
 * Counts whole milliseconds since the clock object was built, by subtracting a stored start from
 * the steady clock's nanoseconds.
 */
#include "platform/Clock.h"

#include <chrono>

static qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SteadyClock::SteadyClock() : m_startNs(steadyNs()) {}

qint64 SteadyClock::nowMs() const
{
    return (steadyNs() - m_startNs) / 1000000;
}
