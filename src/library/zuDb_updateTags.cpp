// The tag-write queue of the library object: category and multi-record edits queue one
// request per changed record and start the worker, which writes the Kelvara tags in the
// background and tells each file whose tag it could not write. At quit the queue is written
// out on the main thread, with progress and the same telling.
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/MaintenanceServices.h"
#include "library/UpdateTagsThread.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"

namespace {
constexpr int kHotKeyField = 54;
}

UpdateTagsThread& zuDb::ensureUpdateTagsThread() {
    if (!updateTagsThread_) {
        auto* worker = new UpdateTagsThread([this](Index record,
                                                   const UpdateTagsThread::Request& request) {
            return updateTagWith(record, 0, request.changeModDate, {request.field}, request.hotKey);
        });
        // When the library object goes, the requests still queued are written, not dropped.
        updateTagsThread_ = std::shared_ptr<UpdateTagsThread>(worker, [this](UpdateTagsThread* t) {
            t->stop();
            for (const auto& [record, request] : t->takeAll())
                updateTagWith(record, 0, request.changeModDate, {request.field}, request.hotKey);
            delete t;
        });
    }
    return *updateTagsThread_;
}

void zuDb::updateTags(Index record, bool changeModDate, int field) {
    catchAll("zuDb.updateTags", [&] {
        UpdateTagsThread& queue = ensureUpdateTagsThread();
        // A request still queued for the record is widened, never narrowed: the save that
        // queued it asked for its fields too (a multi-track save's every field, then a drop on
        // a category for the categories alone, writes every field).
        if (const std::optional<UpdateTagsThread::Request> queued = queue.request(record)) {
            if (queued->field != field) field = 0;
            changeModDate = changeModDate || queued->changeModDate;
        }
        // The worker may not read the main window's hot-key table: the record's key is
        // taken now, for the requests that write it.
        std::optional<QString> hotKey;
        if (field == 0 || field == kHotKeyField) {
            hotKey = QString();
            for (const auto& [key, value] : Seam<HotkeyTable>::get().hotkeys()) {
                if (value == record) {
                    hotKey = key;
                    break;
                }
            }
        }
        queue.put(record, changeModDate, field, std::move(hotKey));
    });
}

zuDb::Index zuDb::updateTagsPending() const {
    return updateTagsThread_ ? updateTagsThread_->pending() : 0;
}

void zuDb::updateTagsStart() {
    catchAll("zuDb.updateTagsStart", [&] { ensureUpdateTagsThread().start(); });
}

void zuDb::updateTagsDrain() {
    catchAll("zuDb.updateTagsDrain", [&] {
        if (!updateTagsThread_) return;
        updateTagsThread_->stop();
        const auto rest = updateTagsThread_->takeAll();
        if (rest.empty()) return;
        Seam<encodedecode::DialogService>::get().showme(false);
        const double total = static_cast<double>(rest.size());
        for (size_t i = 0; i < rest.size(); ++i) {
            if (i % 10 == 0) {
                const int percent = static_cast<int>(std::lround(100.0 * double(i) / total));
                Seam<MaintenanceServices>::get().waitUpdateProgress(
                    TR::TRUpdatingTags() + QStringLiteral(": %1%").arg(percent));
            }
            Seam<LibraryWindowUi>::get().mainloop();
            const auto& [record, request] = rest[i];
            tagwrite::tellUnwritten(
                updateTagWith(record, 0, request.changeModDate, {request.field}, request.hotKey));
        }
        Seam<encodedecode::DialogService>::get().hideme();
    });
}
