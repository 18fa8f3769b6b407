#include "tools/AppEvents.h"

#include <QCoreApplication>

void AppEvents::DoEvents(int milliseconds) {
    if (milliseconds < 0)
        QCoreApplication::processEvents();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}
