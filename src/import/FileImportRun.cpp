#include "import/FileImportRun.h"

#include <QFileInfo>

#include "core/CatchAll.h"
#include "import/FolderImportRun.h"
#include "library/zuDbMod.h"

namespace {

// A run without a progress window shows nothing and is never cancelled.
struct QuietProgress final : autoimport::ImportProgress {
    void showme() override {}
    void hideme() override {}
    void updateProgressTask(const QString&) override {}
    void updateProgressDetails(const QString&, const QString&) override {}
    void updateProgressMax(int) override {}
    void updateProgress(int) override {}
    bool cancelPressed() override { return false; }
};

}  // namespace

// The caller reports the outcome itself: no closing message and no report of the run's own.
struct FileImportRun::QuietHost final : autoimport::ImportRunHost {
    explicit QuietHost(autoimport::ImportProgress* shown) : shown(shown) {}
    autoimport::ImportProgress& progress() override { return shown ? *shown : quiet; }
    void alert(const QString&) override {}
    void showReport(const QString&) override {}
    void hideReport() override {}
    autoimport::ImportProgress* shown;
    QuietProgress quiet;
};

FileImportRun::FileImportRun(const QStringList& items, const QString& category, Done done,
                             QObject* parent, autoimport::ImportProgress* progress)
    : QObject(parent), done_(std::move(done)), host_(std::make_unique<QuietHost>(progress)) {
    const bool started = catchAll("AutoImportMod.AutoImport", [&] {
        if (!zuDbMod::hasZuData()) return false;
        // The folder import's own run: the same walk, reads and records, as a list import.
        run_ = std::make_unique<autoimport::FolderImportRun>(zuDbMod::zuData(), *host_, this);
        autoimport::ImportRequest request;
        request.items = items;
        request.category = category;
        request.suppressDialogs = true;
        request.listImport = true;
        run_->AutoImport(request, [this](const autoimport::FolderImportRun::Result& made) {
            Result result;
            result.records = made.records;
            result.added = made.added;
            result.canceled = made.canceled;
            result.stopped = made.failed;
            for (const QString& path : made.bad) result.failed << QFileInfo(path).fileName();
            tell(result);
        });
        return true;
    });
    if (started) return;
    // Told from the event loop: the caller has the run in hand by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Result result;
            result.stopped = true;
            tell(result);
        },
        Qt::QueuedConnection);
}

void FileImportRun::tell(const Result& result) {
    finished_ = true;
    if (done_) catchAll("AutoImportMod.importedRecs", [&] { done_(result); });
}

FileImportRun::~FileImportRun() {
    // The run cancels and waits for its worker; `done` is then never called.
    run_.reset();
}
