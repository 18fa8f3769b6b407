/*
 * Holds the out-of-line parts of the scan interface: its destructor and the count-only default
 * report.
 */
#include "library/LibraryScanUi.h"

#include <QtGlobal>

namespace libraryscan {
ScanUi::~ScanUi() = default;

void ScanUiDefaults::showMissingReport(const std::vector<std::int64_t>& records) {
    qInfo("Library scan: %lld missing file(s)", static_cast<long long>(records.size()));
}

}  // namespace libraryscan
