#include "import/DroppedFileImport.h"

#include <QScopeGuard>

#include "core/CatchAll.h"
#include "import/DropReport.h"

DroppedFileImport::DroppedFileImport(DropImportHost& host, QList<QFileInfo>& queue)
    : host_(host), queue_(queue) {}

DroppedFileImport::~DroppedFileImport() = default;

void DroppedFileImport::queueFiles(const QList<QFileInfo>& files) {
    queue_.append(files);
    if (!queue_.isEmpty()) host_.restartCountdown();
}

void DroppedFileImport::DropImportTimer_Action() {
    // Files dropped while a batch is asked for or runs wait, unasked, for that batch's end.
    if (asking_ || processing_) return;
    const bool ran = catchAll("form1.DropImportTimer.Action", [&] {
        startBatch();
        return true;
    });
    // An error ends the batch: the next drop imports again.
    if (!ran) {
        asking_ = false;
        processing_ = false;
    }
}

void DroppedFileImport::startBatch() {
    if (queue_.isEmpty()) return;
    asking_ = true;
    const auto asked = qScopeGuard([this] { asking_ = false; });
    // A closed lock keeps the files queued for the next batch.
    if (!host_.adminGate()) return;
    DropImportOptions& options = Seam<DropImportOptions>::get();
    options.hideImportWindows();
    QString category;
    // Files dropped while the options are asked go into this batch with the answer given.
    if (!options.showDragnDropOptions(category)) {
        queue_.clear();
        return;
    }
    processing_ = true;
    // The queue is worked from its end: the last queued item is counted first.
    QStringList items;
    for (auto it = queue_.crbegin(); it != queue_.crend(); ++it) items << it->absoluteFilePath();
    queue_.clear();
    run_ = std::make_unique<FileImportRun>(
        items, category, [this](const FileImportRun::Result& result) { finish(result); }, nullptr,
        host_.importProgress());
}

// A batch cancelled while its files were counted imported nothing and says nothing; one that
// could not run (no library, an error, reported where it happened) has no summary either.
// The batch ends once its summary is answered; files dropped until then start the next
// batch, which asks for them.
void DroppedFileImport::finish(const FileImportRun::Result& result) {
    const auto ended = qScopeGuard([this] {
        processing_ = false;
        if (!queue_.isEmpty()) host_.restartCountdown();
    });
    if (result.canceled || result.stopped) return;
    host_.showSummary(dropreport::importSummary(result.added));
    if (!result.failed.isEmpty()) host_.reportFailed(result.failed);
}
