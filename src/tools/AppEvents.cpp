#include "tools/AppEvents.h"

#include <QCoreApplication>

void processPendingEvents(int milliseconds) {
    if (milliseconds < 0)
        QCoreApplication::processEvents();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}
