#pragma once
// The import of the tracks added to a music library since the last import: through the
// native interface when that is the source (never on this platform), else from the library
// XML the media application exports. The XML is parsed on a worker; the tracks are then
// looked at on the main thread, fifty per turn of the event loop, each one passed over by
// the import rules, already held (by its path) or made into a new record that is filled
// apart and committed whole. Tracks whose files are missing are reported. After the loop
// the library is sorted, refreshed and saved once, and a complete import that added
// records moves the import mark to the XML file's time. Main thread.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "import/ImportRunHost.h"

class zuDb;

namespace autoimport {

class MusicLibraryImportRun final : public QObject {
  public:
    struct Result {
        int added = 0;
        QStringList missing;  // files the library names that are not there
        bool canceled = false;
        bool failed = false;           // an unexpected error stopped it (reported)
        bool notLoaded = false;        // the library could not be read (said already)
        bool suppressDialogs = false;  // the caller shows no closing message
        bool native = false;           // the native interface was the source
    };
    using Done = std::function<void(const Result&)>;

    MusicLibraryImportRun(zuDb& db, ImportRunHost& host, QObject* parent = nullptr);
    ~MusicLibraryImportRun() override;

    // importNewTracks: runs the import of the source in use; `done` follows on the main
    // thread. A call while one runs is ignored.
    void importNewTracks(Done done);
    // The same for the opening's welcome, which nobody may have to answer: it says nothing of
    // its own (no request to export the library, no alert of a library that could not be
    // read), shows no progress where there is no library file at all (it is done at once
    // then), and leaves the report window alone when every file was found.
    void importNewTracksAtOpening(Done done);
    bool running() const { return run_ != nullptr; }

    // The pause before the second parse of a library XML that failed to parse.
    void setRetryMs(int ms) { retryMs_ = ms; }

  private:
    struct Run;
    void start(Done done, bool atOpening);
    bool quiet() const;
    void importXml();
    void onXmlLoaded(bool ok, bool afterSharingDialog);
    void startXmlTracks();
    void importNative();
    void startLoop(std::size_t count, int pollOffset);
    void loopBatch();
    void importOne(std::size_t index);
    void endSteps();
    void failed(const char* name);
    void notLoaded(const QString& message);
    void end();

    zuDb& db_;
    ImportRunHost& host_;
    std::unique_ptr<Run> run_;
    int retryMs_ = 3000;
};

}  // namespace autoimport
