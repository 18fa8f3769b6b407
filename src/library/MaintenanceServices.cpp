#include "library/MaintenanceServices.h"

#include <QElapsedTimer>

#include "library/zuDb.h"

MaintenanceServices::~MaintenanceServices() = default;

void MaintenanceServices::scanfolder(const QFileInfo&, bool, bool) { zuDb::lastRecordImported(-1); }

void MaintenanceServices::setImportCanceledByUser(bool) {}

void MaintenanceServices::hideImportWindows() {}

void MaintenanceServices::showImportProgress() {}

QFileInfo MaintenanceServices::ConvertURLToDownloadFolderItem(const QString&) { return {}; }

void MaintenanceServices::waitUpdateProgress(const QString&) {}

std::optional<QString> MaintenanceServices::requestNotes(std::int64_t) { return std::nullopt; }

double MaintenanceServices::nowSeconds() {
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(started.elapsed()) / 1000.0;
}
