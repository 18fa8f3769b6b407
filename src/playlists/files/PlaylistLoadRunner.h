#pragma once
// Runs playlist loads one at a time on the main thread: prepares the destination (empties
// it, or sets aside the rows that must survive the load), starts the job that reads the
// entries off the main thread, writes the rows it hands over into the destination, and at
// every end of a load (done, failed, cancelled) runs the placement: the rows set aside go
// back, the wait window hides, the import category is restored, the skipped entries are
// reported. A load asked for while one runs waits in a queue; nothing is killed.
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "playlists/files/PlaylistLoadHost.h"
#include "playlists/files/PlaylistLoadJob.h"
#include "playlists/files/PlaylistPlacement.h"

// The rows of a preview (or of the ambient playlist): codes and their texts, in step.
// Codes: a record above 0, -1 break, -3 marker, -4 category, -5 next playlist.
struct PlaylistPreviewRows {
    std::vector<std::int64_t> records;
    std::vector<QString> texts;
    QString report;
    // The ambient list's entries that matched no track, each with the rows before it.
    struct Unresolved {
        std::size_t after = 0;
        std::shared_ptr<const zuMetadataItem> item;
    };
    std::vector<Unresolved> unresolved;
};

// A load's progress as shown: the whole percentage done and a percent sign ("33%").
QString loadProgressText(int done, int total);
// The preview's progress label: a space, then the progress text unless its number is below
// 1 ("37%" shows " 37%", "0%" a lone space).
QString previewProgressLabel(const QString& progress);

class PlaylistLoadRunner : public PlaylistLoadSink {
  public:
    PlaylistLoadRunner(PlaylistLoadWindow& window, PlaylistLoadLibrary& library,
                       std::shared_ptr<PlaylistEntryResolver> resolver, QString playlistsFolder);
    ~PlaylistLoadRunner() override;

    // Starts the load, or queues it behind the one that runs.
    void load(PlaylistLoadRequest request);
    // The folder of saved playlists (it follows the data folder).
    void setPlaylistsFolder(const QString& folder) { folder_ = folder; }
    // Reads the saved playlist of that name from the playlists folder and loads it; false
    // when there is no such file (said in the report window and the play log) or it cannot
    // be read (said in the report window). A load into the playlist that fails so empties
    // loadnext.
    bool loadNamed(const QString& name, const PlaylistLoadOptions& options);
    // Ends the running load as cancelled (its rows so far stay, the rows set aside go back);
    // queued loads then run.
    void cancel();
    bool busy() const { return current_.has_value(); }
    // Waits until every job thread has ended (tests and shutdown; the main thread must not
    // be needed by an import then).
    void settle() { job_->join(); }
    int queued() const { return static_cast<int>(queue_.size()); }

    const PlaylistPreviewRows& preview() const { return preview_; }
    // The last load's end, for the caller that waits on it.
    const PlaylistLoadEnd& lastEnd() const { return lastEnd_; }
    std::uint64_t generation() const { return generation_; }
    // Told of every end of a load, once its rows are placed (the open playlists pane shows
    // its preview then).
    using EndListener = std::function<void(PlaylistDestination, const PlaylistLoadEnd&)>;
    void setEndListener(EndListener listener) { endListener_ = std::move(listener); }

    void loadRows(std::uint64_t generation, std::vector<PlaylistLoadRow> rows, int done,
                  int total) override;
    void loadEnded(std::uint64_t generation, PlaylistLoadEnd end) override;
    void loadCounted(std::uint64_t generation, int entries) override;

  private:
    using Index = std::int64_t;
    // A load waiting its turn: its entries, or the opened file the job reads them from.
    struct Queued {
        PlaylistLoadRequest request;
        std::shared_ptr<PlaylistFileChunks> file;
    };
    struct Run {
        PlaylistLoadRequest request;  // options and name; the entries went to the job
        int entries = 0;              // a file's are counted by the job
        PlaylistSetAside aside;
        Index recordsBefore = 0;
        QString heldImportCategories;
        QString fileName;  // from ":filename"
        std::optional<int> cueOffset;
        bool importsStopped = false;
        std::int64_t progressTicks = 0;  // when the progress was last shown (or the run began)
    };
    // A second, in ticks: the least time between two progress texts.
    static constexpr std::int64_t kProgressTicks = 60;

    void enqueue(Queued load);
    void refuseNamed(const PlaylistLoadOptions& options);
    void startNext();
    void prepare(Run& run);
    void preparePlaylist(Run& run, ZuListModel& list);
    void stopImportsWhenCancelled(Run& run);
    void showProgress(Run& run, int done, int total);
    void applyRow(Run& run, PlaylistLoadRow& row);
    void addToPlaylist(const Run& run, Index record, const QString& key = {},
                       const QString& value = {});
    void finish(PlaylistLoadEnd end);
    void placeRows(Run& run);

    PlaylistLoadWindow& window_;
    PlaylistLoadLibrary& library_;
    QString folder_;
    std::unique_ptr<PlaylistLoadJob> job_;
    std::deque<Queued> queue_;
    std::optional<Run> current_;
    std::uint64_t generation_ = 0;
    bool placing_ = false;
    PlaylistPreviewRows preview_;
    PlaylistLoadEnd lastEnd_;
    EndListener endListener_;
};
