#pragma once
// DownloadCURLThread: one scheduled download of an address into its downloads-folder file,
// on a worker thread. Up to three attempts; the file is written under a temporary name and
// replaces the old copy only when it arrived whole and probes as playable audio or video
// (an HTML error page or a cut-off file never becomes a track, and a failure keeps the
// previous good copy). `done` is emitted on the object's (main) thread.
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "network/CurlTransfer.h"

namespace network {

class DownloadCURLThread : public QObject {
    Q_OBJECT
  public:
    explicit DownloadCURLThread(QObject* parent = nullptr);
    ~DownloadCURLThread() override;

    QString URL;
    QString Target;  // the downloads-folder file (ConvertURLToDownloadFolderItem)
    bool InsertWhenFinished = false;
    bool InterruptCurrentSong = false;
    bool ReplaceNextWhenFinished = false;
    TransferLimits Limits;

    bool isRunning() const { return running_.load(); }
    QString Error() const { return error_; }  // read after `done`

    // Starts the download (nothing when one runs); Kill asks it to stop and waits for it.
    void Run();
    void Kill();

  signals:
    void done();

  private:
    void work(QString url, QString target, TransferLimits limits);
    void finish(const QString& error);

    std::atomic_bool running_{false};
    std::atomic_bool cancel_{false};
    QString error_;
    std::thread thread_;
};

// The "(delete) …" leftovers of older downloads in the folder, removed.
void clearDeleteLeftovers(const QString& folder);
// Why a finished download is not a playable file (empty: it is).
QString unplayableReason(const QString& file, const QString& contentType);

}  // namespace network
