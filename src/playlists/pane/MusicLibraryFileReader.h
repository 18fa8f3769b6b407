#pragma once
// Reads a music library XML file on a worker thread, with the library's own reader, and
// hands the parsed library to its owner on the owner's thread, so that a file of hundreds of
// megabytes never holds up the main loop. A new read of another file replaces the running one,
// whose result is then dropped; so is the result of a reader that is gone. Owner's thread only.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class PlistValue;
template <typename T>
class QFutureWatcher;

class MusicLibraryFileReader {
  public:
    struct Result {
        std::shared_ptr<const PlistValue> library;  // null when the file could not be read
        QString error;   // the reader's text then: "(Dictionary)", "(Missing XML)", ...
        QString detail;  // the parser's own words, for whoever looks into the file
        QString path;
        QDateTime modified;  // the file's date when the read began
    };
    using Done = std::function<void(Result)>;

    MusicLibraryFileReader(QObject* owner, Done done);
    ~MusicLibraryFileReader();
    MusicLibraryFileReader(const MusicLibraryFileReader&) = delete;
    MusicLibraryFileReader& operator=(const MusicLibraryFileReader&) = delete;

    // Starts reading the file, unless that file is being read already.
    void read(const QString& path, const QDateTime& modified);
    bool reading() const { return watcher_ != nullptr; }
    // How long a failed parse waits before its second try (3 s; tests shorten it).
    void setRetryMs(int ms) { retryMs_ = ms; }

  private:
    void finished(QFutureWatcher<Result>* watcher);

    QObject* owner_;
    Done done_;
    std::unique_ptr<QFutureWatcher<Result>> watcher_;
    QString path_;
    int retryMs_ = 3000;
};
