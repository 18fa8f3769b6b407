#pragma once
// FTPUploadThread: the now-playing output files of the Logs folder uploaded to up to three
// FTP or SFTP destinations on a worker thread: "NowPlaying.<ext>" (every page but the .txt
// line and the artwork), "NowPlaying.jpg" into "Artwork/" (made when missing), and the
// "ComingUp" and "RecentlyPlayed" pages when they exist. SFTP checks the server against the
// known host keys (an unknown or changed key is refused) and logs in with the password or,
// without one, the user's SSH key. 120 s per transfer, 45 s to connect. Errors go to the
// report window with a time stamp; a plain FTP destination gets a warning once, since FTP
// sends its password in clear. Credentials are libcurl options, never in a URL or a log.
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

#include "core/RepeatedFailure.h"

namespace network {

struct OutputFile {
    QString local;   // the file in the Logs folder
    QString remote;  // its name under the destination's folder
};
// The output files that exist in `logsFolder`, in upload order.
QList<OutputFile> outputFilesIn(const QString& logsFolder);

class FTPUploadThread : public QObject {
    Q_OBJECT
  public:
    explicit FTPUploadThread(QObject* parent = nullptr);
    ~FTPUploadThread() override;

    // Parallel lists: "ftp://host[:port]/folder" or "sftp://…", the account, its password.
    QStringList urls, usernames, passwords;
    QString logsFolder;
    QString knownHostsFile;  // default: ~/.ssh/known_hosts
    QString privateKeyFile;  // default: the first of ~/.ssh/id_ed25519, id_ecdsa, id_rsa

    bool isRunning() const { return running_.load(); }
    QString errMsg() const { return errMsg_; }  // read after `done`: every error, one a line

    void Run();  // nothing when an upload runs
    void Kill();

  signals:
    void done();

  private:
    void work(QStringList urls, QStringList users, QStringList passwords, QString folder,
              QString knownHosts, QString key);
    void finish(const QString& errors);

    std::atomic_bool running_{false};
    std::atomic_bool cancel_{false};
    QString errMsg_;
    // The errors of uploads that fail the same way track after track, told once.
    RepeatedFailure failures_;
    std::thread thread_;
};

}  // namespace network
