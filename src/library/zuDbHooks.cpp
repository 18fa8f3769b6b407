#include "library/zuDbHooks.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"

namespace zuDbHooks {

namespace {

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

// A time-stamped line in the report window; posted to the main thread from a worker.
void reportLine(const QString& text) {
    if (onMainThread()) {
        Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text] {
            catchAll("zuDb.reportLine", [&] {
                Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
            });
        },
        Qt::QueuedConnection);
}

}  // namespace

void installDefaultHooks(zuDb& db) {
    zuDb* const library = &db;

    zuDb::FileHooks& file = db.fileHooks();
    file.sortDatabase = [library](std::int64_t mode) { library->sortDatabase(mode); };
    file.shoeboxRefresh = [library] { library->shoeboxRefresh(); };
    file.saveShoeboxRotationCache = [library] { return library->saveShoeboxRotationCache(); };
    file.removeEmptyCategories = [library](bool quiet) { library->removeEmptyCategories(quiet); };
    file.lengthNativeSeconds = [library](const QFileInfo& media) {
        return library->lengthNativeSeconds(media, 0, 0);
    };
    file.copyKelvTagToRecord = [library](zuDb::Index record, const QFileInfo& media) {
        library->copyKelvTagToRecord(record, media);
    };
    file.updateTag = [library](zuDb::Index record, bool touchDate) {
        library->updateTag(record, 0, touchDate);
    };

    zuDb::SlotHooks& slot = db.slotHooks();
    slot.shoeboxRefresh = [library] { library->shoeboxRefresh(); };
    slot.removeCategoryDialog = [library] { library->removeCategoryDialog(); };

    zuDb::RotationHooks& rotation = db.rotationHooks();
    // The draw skips a record whose date or daypart restriction shuts it out now.
    rotation.restrictionsAllowNow = [library](zuDb::Index record) {
        return library->restrictDateAllowedToday(record, 0) &&
               library->restrictDaypartAllowedNow(record, 0);
    };
    // The rotation settings window stores its check box as "1" in setting 3377.
    rotation.multicatReconciliation = [] {
        return encodedecode::resRead(SettingsIds::MultiCategoryReconciliation).trimmed() ==
               QStringLiteral("1");
    };
    rotation.reportLine = reportLine;
    // The exclude lists as stored (settings 3025 and 3116); the category operations store
    // their changes themselves, and the preferences window adds its text areas when open.
    rotation.rulesExcludeCategories = [] {
        return encodedecode::resRead(SettingsIds::RulesExcludedCategories);
    };
    rotation.loggingExcludeCategories = [] {
        return encodedecode::resRead(SettingsIds::LoggingExcludedCategories);
    };
}

}  // namespace zuDbHooks
