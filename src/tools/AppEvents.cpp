/*
 * Runs the pending Qt events on request and counts the calls still on the stack, so that code
 * running inside one can tell.
 */
#include "tools/AppEvents.h"

#include <QCoreApplication>

namespace {

int pumping = 0;  // nested calls of processPendingEvents, main thread

}  // namespace

void processPendingEvents(int milliseconds) {
    struct Pumping {
        Pumping() { ++pumping; }
        ~Pumping() { --pumping; }
    } pumped;
    if (milliseconds < 0)
        QCoreApplication::processEvents();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

bool pendingEventsRunning() { return pumping > 0; }
