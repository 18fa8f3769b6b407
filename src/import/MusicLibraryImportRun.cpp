#include "import/MusicLibraryImportRun.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "import/ImportFilters.h"
#include "import/ImportLibrarySave.h"
#include "import/ImportState.h"
#include "import/XMLEnableDialog.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/musiclibrary/MusicTrackImport.h"
#include "library/zuDb.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"

namespace autoimport {

namespace {

// Tracks looked at between two turns of the event loop, where progress and Cancel are seen.
constexpr std::size_t kTracksPerTurn = 50;

bool includeMusicVideos() {
    const QString stored = encodedecode::resRead(SettingsIds::ImportITunesMusicVideos).trimmed();
    return stored.isEmpty() || optionIsOn(stored) ||
           stored.compare(u"True", Qt::CaseInsensitive) == 0;
}

// The Import window's category; "Same as Folder" means none here (a library has no folder
// of its own for a track).
QString chosenCategory() {
    const QString category = Import().ImportCategories;
    if (category.compare(QLatin1String(kSameAsFolder), Qt::CaseInsensitive) == 0) return {};
    return category;
}

// The missing files by folder, under the heading of files that could not be found.
QString missingFileReport(const QStringList& paths) {
    if (paths.isEmpty()) return {};
    const QChar cr(u'\r');
    QStringList lines;
    lines << cr + TR::TRTheseFilesCouldNotBeFoundOrImported_col() + cr;
    QString lastFolder;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (file.absolutePath() != lastFolder) {
            lastFolder = file.absolutePath();
            lines << cr + lastFolder + u'/';
        }
        lines << QStringLiteral("    ") + file.fileName();
    }
    return lines.join(cr);
}

QString problemText(const QString& detail) {
    return TR::TRThereWasAProblemOpeningTheiTunesLibraryFile_() + u' ' + detail;
}

}  // namespace

struct MusicLibraryImportRun::Run {
    Done done;
    Result result;
    bool atOpening = false;
    std::int64_t trackCountBefore = 0;
    iTunesLibrary::ImportRules rules;
    QString category;
    bool useGenreTags = true;
    // The source's tracks: the XML's track table, or the native items.
    std::shared_ptr<const PlistValue> library;
    const PlistValue* tracks = nullptr;
    std::vector<NativeMediaItem> items;
    bool native = false;
    std::size_t count = 0, next = 0;
    int pollOffset = 0;  // the XML polls at indexes 0, 50...; the native path at 50, 100...
    std::optional<QDateTime> newestAdded;
    std::optional<QDateTime> xmlModified;
};

MusicLibraryImportRun::MusicLibraryImportRun(zuDb& db, ImportRunHost& host, QObject* parent)
    : QObject(parent), db_(db), host_(host) {}

MusicLibraryImportRun::~MusicLibraryImportRun() = default;

void MusicLibraryImportRun::importNewTracks(Done done) { start(std::move(done), false); }

void MusicLibraryImportRun::importNewTracksAtOpening(Done done) { start(std::move(done), true); }

void MusicLibraryImportRun::start(Done done, bool atOpening) {
    const bool ok = catchAll("iTunesLibrary.importNewTracks", [&] {
        if (run_) return true;
        run_ = std::make_unique<Run>();
        run_->done = std::move(done);
        run_->atOpening = atOpening;
        run_->native = iTunesLibrary::UseNativeiTunesLibraryAPI(false);
        run_->result.native = run_->native;
        if (atOpening && !run_->native &&
            encodedecode::isNone(iTunesLibrary::getiTunesXMLFolderItem())) {
            // No library to read: nothing is new.
            run_->result.notLoaded = true;
            end();
            return true;
        }
        ImportProgress& progress = host_.progress();
        progress.updateProgressTask(TR::TRScanningiTunes_ell());
        progress.updateProgressMax(0);
        progress.showme();
        if (run_->native) {
            importNative();
        } else {
            importXml();
        }
        return true;
    });
    // Left standing, a run an error stopped as it began would turn every later import away.
    if (!ok) failed("iTunesLibrary.importNewTracks");
}

// Nobody may be there to answer: the program starts up, or this is the opening's import.
bool MusicLibraryImportRun::quiet() const {
    // Nobody need be at the screen while the program starts or once a quit is under way.
    return encodedecode::startingup() || encodedecode::quitnow() ||
           encodedecode::unattendedQuit() || (run_ && run_->atOpening);
}

// ---- The library XML ----

void MusicLibraryImportRun::importXml() {
    const iTunesLibrary::State& state = iTunesLibrary::state();
    if (state.iTunesLib && !iTunesLibrary::iTunesXMLisOutOfDate()) return startXmlTracks();
    // The parse may outlast this run's owner (the main window closing).
    QPointer<MusicLibraryImportRun> self(this);
    iTunesLibrary::loadXml(
        [self](bool ok) {
            catchAll("iTunesLibrary.iTunesImportXML", [&] {
                if (self) self->onXmlLoaded(ok, false);
            });
        },
        retryMs_);
}

void MusicLibraryImportRun::onXmlLoaded(bool ok, bool afterSharingDialog) {
    if (!run_) return;
    if (ok) return startXmlTracks();
    host_.progress().hideme();
    run_->result.notLoaded = true;
    run_->result.suppressDialogs = true;
    const QString error = iTunesLibrary::state().iTunesXMLError;
    if (quiet() || afterSharingDialog) return end();
    if (error != QLatin1String(iTunesLibrary::kMissingXml)) {
        // The parser's own words help whoever looks into the file, not the operator.
        if (!iTunesLibrary::state().parseDetail.isEmpty())
            qWarning().noquote() << "Music library file:" << iTunesLibrary::state().parseDetail;
        host_.alert(problemText(error));
        return end();
    }
    // No library file: say how to make one, then look once more.
    XMLEnableDialog({});
    ImportProgress& progress = host_.progress();
    progress.updateProgressTask(TR::TRScanningiTunes_ell());
    progress.showme();
    QPointer<MusicLibraryImportRun> self(this);
    iTunesLibrary::loadXml(
        [self](bool again) {
            catchAll("iTunesLibrary.iTunesImportXML", [&] {
                if (!self) return;
                if (self->run_ && again) {
                    self->run_->result.notLoaded = false;
                    self->run_->result.suppressDialogs = false;
                }
                self->onXmlLoaded(again, true);
            });
        },
        retryMs_);
}

void MusicLibraryImportRun::startXmlTracks() {
    const bool ok = catchAll("iTunesLibrary.iTunesImportXML", [&] {
        Run& run = *run_;
        run.library = iTunesLibrary::state().iTunesLib;
        if (!run.library) {
            host_.progress().hideme();
            if (!quiet())
                host_.alert(TR::TRThereWasAProblemOpeningTheiTunesLibraryFile_() +
                            QStringLiteral(" (Nil iTunesLib)"));
            run.result.notLoaded = true;
            end();
            return true;
        }
        run.xmlModified = iTunesLibrary::state().iTunesXMLdateModified;
        run.tracks = run.library->find(QStringLiteral("Tracks"));
        if (!run.tracks || !run.tracks->isDict())
            throw RuntimeException(QStringLiteral("the library has no track table"));
        startLoop(run.tracks->items().size(), 0);
        return true;
    });
    if (!ok) failed("iTunesLibrary.iTunesImportXML");
}

// ---- The native interface ----

void MusicLibraryImportRun::importNative() {
    const bool ok = catchAll("iTunesLibrary.importNewTracks Part 1", [&] {
        const iTunesLibrary::State& state = iTunesLibrary::state();
        if ((iTunesLibrary::libraryOutdated() || !state.library) && !iTunesLibrary::init()) {
            notLoaded(TR::TRThereWasAProblemOpeningTheiTunesLibraryFile_());
            return true;
        }
        run_->items = iTunesLibrary::state().library->allMediaItems();
        startLoop(run_->items.size(), 1);
        return true;
    });
    if (!ok) failed("iTunesLibrary.importNewTracks Part 1");
}

void MusicLibraryImportRun::notLoaded(const QString& message) {
    host_.progress().hideme();
    run_->result.notLoaded = true;
    if (!quiet()) host_.alert(message);
    end();
}

// ---- The track loop, shared ----

void MusicLibraryImportRun::startLoop(std::size_t count, int pollOffset) {
    Run& run = *run_;
    run.trackCountBefore = db_.trackCount();
    run.rules.includeMusicVideos = includeMusicVideos();
    run.category = chosenCategory();
    run.rules.lastImport = iTunesLibrary::iTunesLastImportDate();
    run.useGenreTags = useGenreTags();
    const QStringList userList = userFilteredExts();
    run.rules.filteredExtension = [userList](const QString& extension) {
        return isFilteredExtension(extension, true, userList);
    };
    run.count = count;
    run.pollOffset = pollOffset;
    host_.progress().updateProgressMax(static_cast<int>(count) - 1);
    loopBatch();
}

void MusicLibraryImportRun::loopBatch() {
    Run& run = *run_;
    const char* name =
        run.native ? "iTunesLibrary.importNewTracks Part 12" : "iTunesLibrary.iTunesImportXML";
    const bool ok = catchAll(name, [&] {
        for (std::size_t n = 0; run.next < run.count; ++n) {
            const std::size_t mark = run.next + static_cast<std::size_t>(run.pollOffset);
            if (mark % kTracksPerTurn == 0 && mark > 0 && n > 0) {
                // Let the main loop and the window run before the next fifty.
                QMetaObject::invokeMethod(
                    this,
                    [this] { catchAll("iTunesLibrary.importNewTracks", [&] { loopBatch(); }); },
                    Qt::QueuedConnection);
                return true;
            }
            if (mark % kTracksPerTurn == 0) {
                host_.progress().updateProgress(static_cast<int>(mark));
                if (host_.progress().cancelPressed()) {
                    run.result.canceled = true;
                    break;
                }
            }
            importOne(run.next++);
        }
        endSteps();
        return true;
    });
    if (!ok) failed(name);
}

void MusicLibraryImportRun::importOne(std::size_t index) {
    Run& run = *run_;
    iTunesLibrary::NewMusicRecord values;
    iTunesLibrary::TrackPath path;
    if (run.native) {
        const NativeMediaItem& item = run.items[index];
        if (iTunesLibrary::passedOver(item, run.rules)) return;
        path = iTunesLibrary::trackPath(item.location);
        if (path.missingFile) run.result.missing << path.file.absoluteFilePath();
        if (path.path.isEmpty() || iTunesLibrary::heldRecord(db_, path) > 0) return;
        values = iTunesLibrary::recordFrom(item, path, run.category, run.useGenreTags);
    } else {
        const iTunesLibrary::MusicTrack track =
            iTunesLibrary::trackFromXml(run.tracks->items()[index]);
        if (track.added && (!run.newestAdded || *track.added > *run.newestAdded))
            run.newestAdded = track.added;
        if (iTunesLibrary::passedOver(track, run.rules)) return;
        path = iTunesLibrary::trackPath(track.location);
        if (path.missingFile) run.result.missing << path.file.absoluteFilePath();
        if (path.path.isEmpty() || iTunesLibrary::heldRecord(db_, path) > 0) return;
        values = iTunesLibrary::recordFrom(track, path, run.category, run.useGenreTags);
    }
    if (iTunesLibrary::commitRecord(db_, values) > 0) ++run.result.added;
}

void MusicLibraryImportRun::endSteps() {
    Run& run = *run_;
    ImportProgress& progress = host_.progress();
    const int added = run.result.added;
    saveLibraryAfterImport(db_, progress, added);
    progress.hideme();
    // The mark is the time the library file was written (else the newest track in it), not
    // the end of this run: tracks added to the library after the file was written are new
    // to the next import.
    if (!run.result.canceled && added > 0) {
        const std::optional<QDateTime> mark =
            run.native ? std::optional<QDateTime>(platform::currentDateTime())
                       : (run.xmlModified ? run.xmlModified : run.newestAdded);
        if (mark) iTunesLibrary::setiTunesLastImportDate(mark);
    }
    const QString report = missingFileReport(run.result.missing);
    if (report.isEmpty()) {
        if (!run.atOpening) host_.hideReport();
    } else {
        host_.showReport(report);
    }
    end();
}

// An unexpected error was reported where it happened: what was added stays and is marked
// for the next save; the import mark does not move.
void MusicLibraryImportRun::failed(const char* /*name*/) {
    if (!run_) return;
    run_->result.failed = true;
    if (run_->result.added > 0) {
        db_.sortDatabase(-1);
        db_.libraryChanged(true);
    }
    host_.progress().hideme();
    end();
}

void MusicLibraryImportRun::end() {
    std::unique_ptr<Run> run = std::move(run_);
    if (run && run->done) catchAll("Import.ImportiTunesLib", [&] { run->done(run->result); });
}

}  // namespace autoimport
