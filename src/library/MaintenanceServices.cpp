/*
 * Default services: the folder scan ignores its arguments, and the clock counts from its own first
 * call.
 */
#include "library/MaintenanceServices.h"

#include <QElapsedTimer>

#include "library/zuDb.h"

MaintenanceServices::~MaintenanceServices() = default;

void MaintenanceServicesDefaults::scanfolder(const QFileInfo&, bool, bool) {
    zuDb::lastRecordImported(-1);
}

double MaintenanceServicesDefaults::nowSeconds() {
    // Initialised once, so the first call returns about 0.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(started.elapsed()) / 1000.0;
}
