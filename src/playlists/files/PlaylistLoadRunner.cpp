#include "playlists/files/PlaylistLoadRunner.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/playlistfile/PlaylistFileChunks.h"
#include "library/playlistfile/PlaylistNames.h"
#include "platform/TickClock.h"

namespace {

// The program's own temporary and backup playlists give the pane no name.
QString paneNameFor(const QString& name) {
    if (name.compare(QLatin1String(".tempfile"), Qt::CaseInsensitive) == 0 ||
        name.contains(QLatin1String(".Playlist Backup"), Qt::CaseInsensitive)) {
        return {};
    }
    return name;
}

}  // namespace

QString loadProgressText(int done, int total) {
    return QString::number(total > 0 ? qRound(100.0 * done / total) : 0) + u'%';
}

QString previewProgressLabel(const QString& progress) {
    qsizetype digits = 0;
    while (digits < progress.size() && progress[digits].isDigit()) ++digits;
    const bool shown = digits > 0 && progress.left(digits).toInt() >= 1;
    return u' ' + (shown ? progress : QString());
}

PlaylistLoadRunner::PlaylistLoadRunner(PlaylistLoadWindow& window, PlaylistLoadLibrary& library,
                                       std::shared_ptr<PlaylistEntryResolver> resolver,
                                       QString playlistsFolder)
    : window_(window),
      library_(library),
      folder_(std::move(playlistsFolder)),
      job_(std::make_unique<PlaylistLoadJob>(*this, std::move(resolver))) {}

PlaylistLoadRunner::~PlaylistLoadRunner() { job_.reset(); }

void PlaylistLoadRunner::load(PlaylistLoadRequest request) { enqueue({std::move(request), {}}); }

void PlaylistLoadRunner::enqueue(Queued load) {
    queue_.push_back(std::move(load));
    if (!current_ && !placing_) startNext();
}

// The file is opened and checked here, so that a playlist that cannot be read is refused
// at once; its lines are read on the job's threads.
bool PlaylistLoadRunner::loadNamed(const QString& name, const PlaylistLoadOptions& options) {
    const QString path = PlaylistNames::findFile(folder_, name);
    auto file = std::make_shared<PlaylistFileChunks>();
    if (path.isEmpty()) {
        // Told in the day's play log too, where a station's missing hour is looked for.
        const QString missing =
            QStringLiteral("Error: The Playlist file \u201C%1\u201D is missing.").arg(name);
        window_.reportLine(missing);
        window_.playLogLine(missing);
        refuseNamed(options);
        return false;
    }
    if (!file->open(path)) {
        window_.reportLine(QLatin1String("Error: ") + file->errorText());
        refuseNamed(options);
        return false;
    }
    PlaylistLoadRequest request;
    request.options = options;
    // Named after the file found, as the saved lists show it: a name asked for in other
    // letters ("rock/pop" for "Rock:Pop") would be suggested by Save Playlist, which refuses a
    // second spelling of a saved playlist.
    request.playlistName = PlaylistNames::displayNameFor(QFileInfo(path).fileName());
    enqueue({std::move(request), std::move(file)});
    return true;
}

// A playlist named to follow that cannot be loaded is forgotten: the end of the queue then
// asks for it no more and loops the playlist when Loop Playlist is on.
void PlaylistLoadRunner::refuseNamed(const PlaylistLoadOptions& options) {
    if (options.destination == PlaylistDestination::toPlaylist) window_.setLoadnext({});
}

void PlaylistLoadRunner::cancel() {
    if (!current_) return;
    job_->cancel();
    ++generation_;  // whatever the cancelled run still sends is dropped
    finish({PlaylistLoadEnd::Outcome::Cancelled, {}, {}, {}});
}

void PlaylistLoadRunner::startNext() {
    while (!current_ && !queue_.empty()) {
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        Run run;
        run.entries = static_cast<int>(next.request.items.size());
        std::vector<zuMetadataItem> items = std::move(next.request.items);
        run.request = std::move(next.request);
        run.progressTicks = platform::ticks();
        current_ = std::move(run);
        catchAll("LoadPlaylistThread.Run", [&] { prepare(*current_); });
        PlaylistLoadRequest forJob{current_->request.options, current_->request.playlistName,
                                   std::move(items)};
        job_->start(++generation_, std::move(forJob), folder_, std::move(next.file),
                    current_->recordsBefore);
    }
}

void PlaylistLoadRunner::prepare(Run& run) {
    const PlaylistLoadOptions& o = run.request.options;
    run.recordsBefore = library_.recordCount();
    switch (o.destination) {
        case PlaylistDestination::toPlaylist:
            if (ZuListModel* list = window_.playlist()) preparePlaylist(run, *list);
            break;
        case PlaylistDestination::toPreview:
        case PlaylistDestination::toAmbient:
            preview_.report.clear();
            if (o.clearList) preview_ = {};
            break;
        case PlaylistDestination::toRequests:
            window_.showWait();
            if (o.clearList) window_.clearRequests();
            break;
    }
    run.heldImportCategories = library_.importCategories();
    library_.setImportCategories({});
    window_.hideImportWindows();
}

void PlaylistLoadRunner::preparePlaylist(Run& run, ZuListModel& list) {
    const PlaylistLoadOptions& o = run.request.options;
    if (!o.doNotLog) {
        const QString verb = o.insertAtTop ? TR::TRInsertedPlaylist() : TR::TROpenedPlaylist();
        window_.playLogLine(verb + QLatin1String(": ") + run.request.playlistName);
    }
    if (!window_.startingUp()) window_.showWait();
    // Flagged rows survive a load that takes the upcoming rows out; a load that leaves them
    // in place does not collect them, or they would stand in the list twice.
    if (o.clearList || o.insertAtTop) collectPriorityRows(list, run.aside);
    if (!o.clearList) {
        list.listIndex(true, 0);
        list.listIndex(true, o.insertAtTop ? 1 : list.cueCount());
        window_.flashLoadedPlaylist();
    } else {
        // The rows the load replaces blink before they go.
        list.selectAll();
        list.listIndex(false, 1);
        window_.flashLoadedPlaylist();
        list.listIndex(true, 0);
        window_.setPlaylistName(paneNameFor(run.request.playlistName));
        // The red marks of tracks played stay; only the marks of rows in the list go.
        list.deleteAllRows(false, true);
        window_.setLoadnext({});
    }
    if (o.insertAtTop) {
        collectUpcomingRows(list, run.aside);
        cutAtCuePoint(list);
        list.listIndex(true, 0);
    }
}

void PlaylistLoadRunner::loadRows(std::uint64_t generation, std::vector<PlaylistLoadRow> rows,
                                  int done, int total) {
    if (!current_ || generation != generation_) return;
    stopImportsWhenCancelled(*current_);
    for (PlaylistLoadRow& row : rows) applyRow(*current_, row);
    if (total > 0) showProgress(*current_, done, total);
}

// At most once a second, never for the playlist (its rows show as they come in) and never
// while the program starts. Rows of a run that ended are dropped before this, so a late
// progress shows nothing.
void PlaylistLoadRunner::showProgress(Run& run, int done, int total) {
    if (run.request.options.destination == PlaylistDestination::toPlaylist || window_.startingUp())
        return;
    const std::int64_t now = platform::ticks();
    if (now - run.progressTicks <= kProgressTicks) return;
    run.progressTicks = now;
    const QString progress = loadProgressText(done, total);
    if (run.request.options.destination == PlaylistDestination::toPreview) {
        window_.previewProgress(previewProgressLabel(progress));
    } else {
        window_.showWait();
        window_.waitProgress(progress);
    }
}

// The operator's Cancel in the import progress window ends the imports of the load (once);
// its other entries still load.
void PlaylistLoadRunner::stopImportsWhenCancelled(Run& run) {
    if (run.importsStopped || !window_.importCancelPressed()) return;
    run.importsStopped = true;
    job_->stopImports();
    window_.hideImportProgress();
}

void PlaylistLoadRunner::applyRow(Run& run, PlaylistLoadRow& row) {
    using K = PlaylistLoadRow::Kind;
    const PlaylistDestination d = run.request.options.destination;
    const bool toPlaylist = d == PlaylistDestination::toPlaylist;
    const bool toPreview = d == PlaylistDestination::toPreview;
    const auto previewRow = [&](Index code, const QString& text) {
        preview_.records.push_back(code);
        preview_.texts.push_back(text);
    };
    switch (row.kind) {
        case K::Track:
            // A stream record the library had keeps its fields: made anew as a fresh stream
            // record, it would lose its title, artist, categories, level, cue-in and play
            // count (everything the operator gave it) each time a playlist names it.
            if (row.record > run.recordsBefore)
                library_.fillCreatedRecord(row.record, row.item ? *row.item : zuMetadataItem());
            else if (row.stream)
                library_.fileStreamRecord(row.record);
            if (toPlaylist) {
                addToPlaylist(run, row.record);
            } else if (toPreview || d == PlaylistDestination::toAmbient) {
                previewRow(row.record, {});
            } else if (d == PlaylistDestination::toRequests && !window_.hasRequest(row.record)) {
                window_.addRequest(row.record);
                library_.setRequestHilite(row.record, true);
            }
            break;
        case K::Break:
            if (toPlaylist) addToPlaylist(run, -1);
            if (toPreview) previewRow(-1, {});
            break;
        case K::Marker:
            if (toPlaylist) {
                addToPlaylist(run, -3);
                if (ZuListModel* list = window_.playlist()) {
                    list->rowMetaRaw[static_cast<size_t>(list->listCount)] = row.text;
                }
            }
            if (toPreview) previewRow(-3, row.text);
            break;
        case K::Category:
            if (toPlaylist) {
                const Index picked = library_.pickFromCategory(row.text);
                if (picked >= 1) addToPlaylist(run, picked, QStringLiteral("category"), row.text);
            }
            if (toPreview) previewRow(-4, row.text);
            break;
        case K::NextPlaylist:
            if (toPlaylist) window_.setLoadnext(row.text);
            if (toPreview) previewRow(-5, row.text);
            break;
        case K::CueOffset:
            if (toPlaylist) run.cueOffset = row.number;
            break;
        case K::FileName:
            run.fileName = row.text;
            break;
        case K::Unresolved:
            if (d == PlaylistDestination::toAmbient && row.item)
                preview_.unresolved.push_back({preview_.records.size(), row.item});
            break;
    }
}

void PlaylistLoadRunner::addToPlaylist(const Run& run, Index record, const QString& key,
                                       const QString& value) {
    ZuListModel* list = window_.playlist();
    if (!list) return;
    list->addRow(record, false, key, value);
    const PlaylistLoadOptions& o = run.request.options;
    if (!o.useMetaKey.isEmpty()) list->setRowMeta(list->listCount, o.useMetaKey, o.useMetaValue);
}

void PlaylistLoadRunner::loadCounted(std::uint64_t generation, int entries) {
    if (current_ && generation == generation_) current_->entries = entries;
}

void PlaylistLoadRunner::loadEnded(std::uint64_t generation, PlaylistLoadEnd end) {
    if (!current_ || generation != generation_) return;
    if (end.outcome == PlaylistLoadEnd::Outcome::Failed) {
        const std::runtime_error failure(end.error.toStdString());
        encodedecode::ReportError(QStringLiteral("LoadPlaylistThread.Run"), &failure, false);
    }
    finish(std::move(end));
}

// Every end of a load comes here once.
void PlaylistLoadRunner::finish(PlaylistLoadEnd end) {
    Run run = std::move(*current_);
    current_.reset();
    lastEnd_ = std::move(end);
    // A load asked for during the placement (the cue of the next row can ask for one) waits
    // until the placement is over.
    placing_ = true;
    catchAll("LoadPlaylistThread.PostFlight", [&] { placeRows(run); });
    if (endListener_) endListener_(run.request.options.destination, lastEnd_);
    placing_ = false;
    startNext();
}

void PlaylistLoadRunner::placeRows(Run& run) {
    window_.hideImportProgress();
    library_.setImportCategories(run.heldImportCategories);
    const PlaylistDestination d = run.request.options.destination;
    const QString report =
        skippedEntriesReport(run.request.playlistName, lastEnd_.badlines, lastEnd_.badCloud);
    if (!report.isEmpty()) {
        if (d == PlaylistDestination::toPreview) {
            preview_.report = report;
        } else {
            window_.showReport(report);
        }
    }
    if (d == PlaylistDestination::toPlaylist) {
        if (ZuListModel* list = window_.playlist()) {
            if (!run.fileName.isEmpty()) window_.setPlaylistName(run.fileName);
            if (run.request.options.randomize) window_.shuffle();
            const PlaylistPlacementResult placed =
                placeOnPlaylist(*list, run.aside, run.request.options.insertAtTop, run.entries,
                                static_cast<int>(lastEnd_.badlines.size()), run.cueOffset);
            window_.showPlaylistScrollBar();
            if (placed.cueNext) window_.cueNext();
        }
    } else if (d == PlaylistDestination::toRequests) {
        window_.showRequests();
    }
    if (run.recordsBefore < library_.recordCount()) library_.libraryGrew();
    window_.redrawLibraryList();
    window_.waitProgress({});
    window_.hideWait();
}
