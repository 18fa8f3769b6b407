#pragma once
// The error reports that reach the error-report window, kept by their lines while the object
// lives; `shown()` waits until the reporter has shown what was pending.
#include <QStringList>
#include <cstdint>

#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

struct ReportedErrors final : encodedecode::ErrorReportServiceDefaults {
    QStringList lines;
    encodedecode::ErrorReportService* before =
        Seam<encodedecode::ErrorReportService>::install(this);
    ~ReportedErrors() override { Seam<encodedecode::ErrorReportService>::install(before); }
    void Dialog(const QString& line, const QString&, std::int64_t) override { lines << line; }
    QStringList shown() {
        waitUntil([] { return !encodedecode::errorPending(); });
        return lines;
    }
};
