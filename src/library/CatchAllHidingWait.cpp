/*
 * Asks the dialog service to hide, provided a Qt application exists and the caller runs on its
 * thread.
 */
#include "library/CatchAllHidingWait.h"

#include <QCoreApplication>
#include <QThread>

#include "core/UiServices.h"

namespace catchall {

void hideWaitOnMainThread() {
    const auto* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        Seam<encodedecode::DialogService>::get().hideme();
}

}  // namespace catchall
