/*
 * Holds one process-wide reporter behind a mutex that installing, querying and reporting each
 * lock, so different threads may do these at once.
 */
#include "platform/audio/AudioErrors.h"

#include <QDebug>
#include <mutex>

namespace audioerrors {
namespace {
std::mutex& reporterMutex() {
    static std::mutex m;
    return m;
}
Reporter& reporterSlot() {
    static Reporter r;
    return r;
}
}  // namespace

void setReporter(Reporter reporter) {
    std::lock_guard lock(reporterMutex());
    reporterSlot() = std::move(reporter);
}

bool hasReporter() {
    std::lock_guard lock(reporterMutex());
    return bool(reporterSlot());
}

void report(const char* name, const std::exception* exception) {
    // Copied under the lock but called after its release, so a reporter that itself calls
    // setReporter or report does not deadlock.
    Reporter r;
    {
        std::lock_guard lock(reporterMutex());
        r = reporterSlot();
    }
    if (r)
        r(name, exception);
    else
        qWarning("%s: %s", name, exception ? exception->what() : "unknown exception");
}

}  // namespace audioerrors
