#pragma once
// Runs the event loop until everything the main thread had queued at the call has run: the
// events posted to its objects (a queued call, a deferred close) and the timers of no delay
// started before it. Something a handled input left for later has then happened, so a check
// that it did not happen is a verdict, not a guess at how long it takes. Returns false only
// when the loop did not come round within `ms`.
#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <memory>

#include "support/WaitUntil.h"

inline bool postedBeforeRan(int ms = 30000) {
    // Shared with the marks: a loop that gives up leaves them to run later.
    const auto posted = std::make_shared<bool>(false);
    const auto timed = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [posted] { *posted = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, QCoreApplication::instance(), [timed] { *timed = true; });
    return waitUntil([&] { return *posted && *timed; }, ms);
}
