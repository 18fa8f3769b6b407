#pragma once
// The program's wall clock at the time the test sets; the steady clock stays the system's.
// Installed with ScopedSeam<platform::TimeSource>.
#include <QDateTime>

#include "platform/TimeSource.h"

struct SetClock final : platform::TimeSource {
    QDateTime at;
    platform::TimeSourceDefaults system;
    Steady steadyNow() override { return system.steadyNow(); }
    void sleepUntil(Steady until) override { system.sleepUntil(until); }
    QDateTime now() override { return at; }
};
