#include "library/LibraryScanUi.h"

#include <QtGlobal>

namespace libraryscan {
ScanUi::~ScanUi() = default;

bool ScanUi::doEventsLoopRunning() { return false; }
bool ScanUi::importProgressVisible() { return false; }
void ScanUi::importProgressShowme() {}
void ScanUi::importProgressUpdateTask(const QString&) {}
void ScanUi::importProgressUpdateDetails(const QString&, const QString&) {}
void ScanUi::importProgressUpdateMax(int) {}
void ScanUi::importProgressUpdate(int) {}
bool ScanUi::importProgressCancelPressed() { return false; }
bool ScanUi::waitCancelPressed(bool) { return false; }
void ScanUi::waitSetHeight(int) {}

void ScanUi::showMissingReport(const std::vector<std::int64_t>& records) {
    qInfo("Library scan: %lld missing file(s)", static_cast<long long>(records.size()));
}

bool ScanUi::confirmFullScan(const QString&, const QString&, const QString&, const QString&) {
    return true;
}

QString ScanUi::loadnext() { return loadnext_; }
void ScanUi::loadnext(const QString& name) { loadnext_ = name; }

}  // namespace libraryscan
