// The library export file and the import from one, each in one go (the program's window runs
// them a slice at a time through LibraryExportRun and LibraryImportRun).
#include <chrono>
#include <limits>

#include "library/LibraryExportRun.h"
#include "library/LibraryImportRun.h"
#include "library/zuDb.h"

namespace {

constexpr std::chrono::milliseconds kWhole{std::numeric_limits<int>::max()};

}  // namespace

QByteArray zuDb::dbExportText(const QHash<QString, Index>& hotkeys) {
    LibraryExportRun run(*this, hotkeys);
    QByteArray out = LibraryExportRun::header();
    while (!run.step(out, kWhole)) {
    }
    return out;
}

zuDb::ImportResult zuDb::dbImportText(const QByteArray& bytes, QHash<QString, Index>& hotkeys) {
    ImportResult result;
    LibraryImportRun::Rows rows = LibraryImportRun::read(bytes);
    if (rows.refusal != LibraryImportRun::Refusal::None) {
        result.message = LibraryImportRun::message(rows.refusal);
        return result;
    }
    LibraryImportRun run(*this, std::move(rows));
    run.begin(hotkeys);
    while (!run.step(hotkeys, kWhole)) {
    }
    run.finish();
    run.end();
    result.ok = true;
    result.tracks = static_cast<Index>(run.stored());
    result.shortRows = run.shortRows();
    return result;
}
