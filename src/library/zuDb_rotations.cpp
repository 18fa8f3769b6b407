// The rotation entry points: each runs its step of the rotation table under its error trap.
// Also the draw's tests of a candidate, which a library object may answer otherwise.
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "library/RotationTable.h"
#include "library/zuDb.h"
#include "platform/system/ThreadPriority.h"

void zuDb::shoeboxArtistEvenDistro(Index category, Index lastPosition) {
    catchAll("zuDb.shoeboxArtistEvenDistro",
             [&] { rotationTable_.spreadArtists(*this, category, lastPosition); });
}

void zuDb::shoeboxLoad(Index category) {
    catchAll("zuDb.shoeboxLoad", [&] { rotationTable_.build(*this, category); });
}

void zuDb::shoeboxReshuffleCheck(Index category) {
    catchAll("zuDb.shoeboxReshuffleCheck", [&] { rotationTable_.reshuffleIfDue(*this, category); });
}

void zuDb::shoeboxResuffleCategoryNow(const QString& name, bool force) {
    catchAll("zuDb.shoeboxResuffleCategoryNow",
             [&] { rotationTable_.reshuffleNow(*this, name, force); });
}

void zuDb::shoeboxRefreshCategory(Index category) {
    rotationTable_.refreshCategory(*this, category);
}

void zuDb::shoeboxRefresh() {
    catchAll("zuDb.shoeboxRefresh", [&] {
        refreshShoeboxThread_.start([this](RefreshShoeboxThread& thread) {
            platform::lowerCurrentThreadPriority();
            rotationTable_.refreshAll(*this, thread);
        });
    });
}

void zuDb::shoeboxRefreshAll() {
    catchAll("zuDb.shoeboxRefresh", [&] {
        for (Index j = 0; j <= catListCount(); ++j) shoeboxRefreshCategory(j);
    });
}

zuDb::Index zuDb::shoeboxGetNextRecord(const QString& name) {
    return catchAll(
        "zuDb.shoeboxGetNextRecord",
        [&]() -> Index { return rotationTable_.nextRecord(*this, name); }, Index{0});
}

void zuDb::shoeboxMoveRecordPosition(Index record, const QString& name, Index position) {
    catchAll("zuDb.shoeboxMoveRecordPosition",
             [&] { rotationTable_.moveRecord(*this, record, name, position); });
}

void zuDb::shoeboxReconcilePlayedTrack(Index record) {
    catchAll("zuDb.shoeboxReconcilePlayedTrack",
             [&] { rotationTable_.reconcilePlayed(*this, record); });
}

void zuDb::shoeboxReconcileTrack(Index record, const QString& name) {
    catchAll("zuDb.shoeboxReconcileTrack", [&] { rotationTable_.reconcile(*this, record, name); });
}

bool zuDb::saveShoeboxRotationCache() {
    // The rotations of a library known to be short name fewer records than the files hold.
    return libraryLoadedWhole() && rotationTable_.saveFiles(*this);
}

void zuDb::loadRotationFiles(const RecordRenumbering& renumber) {
    rotationTable_.loadFiles(*this, renumber);
}

bool zuDb::restrictionsAllowNow(Index record) {
    return restrictDateAllowedToday(record, 0) && restrictDaypartAllowedNow(record, 0);
}

bool zuDb::songFileExists(Index record) {
    const QFileInfo file = getSongFile(record, 0, false);
    return !file.filePath().isEmpty() && file.exists();
}

// The rotation settings window stores its check box as "1" in setting 3377.
// Never written means on, as the rotation settings window shows it.
bool zuDb::multicatReconciliation() {
    const QString stored =
        encodedecode::resRead(SettingsIds::MultiCategoryReconciliation).trimmed();
    return stored.isEmpty() || stored == QStringLiteral("1");
}
