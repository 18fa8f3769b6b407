/*
 * Uploads the output files of a folder to the configured destinations on a worker thread, then
 * reports the outcome on the object's thread. Run copies the lists and paths into the worker,
 * which gathers one error line for each destination that fails and queues finish with the joined
 * text. Only finish writes the result and emits done, so the object's thread needs an event loop.
 */
#include "network/FTPUploadThread.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QSet>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "network/CurlTransfer.h"
#include "platform/Seam.h"
#include "platform/files/BackgroundWrites.h"

namespace network {
namespace {

void reportLine(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

QString defaultKnownHosts() { return QDir::home().filePath(QStringLiteral(".ssh/known_hosts")); }

// The order is the preference: the first key file that exists is taken, and the answer is empty
// when there is none.
QString defaultPrivateKey() {
    for (const char* name : {".ssh/id_ed25519", ".ssh/id_ecdsa", ".ssh/id_rsa"}) {
        const QString path = QDir::home().filePath(QString::fromLatin1(name));
        if (QFile::exists(path)) return path;
    }
    return {};
}

// One warning a run of the program for each plain-FTP server.
void warnPlainFtpOnce(const QString& url) {
    // The set has no lock: it is reached from Run, not from the worker, so Run belongs on one
    // thread.
    static QSet<QString> warned;
    const QString where = addressForMessages(url);
    if (warned.contains(where)) return;
    warned.insert(where);
    reportLine(QStringLiteral("Warning: %1 is plain FTP, which sends its password unencrypted; "
                              "an sftp:// address keeps it private.")
                   .arg(where));
}

}  // namespace

// Files come out stem by stem and by name within a stem. "NowPlaying.txt" is left out while
// "ComingUp.txt" is kept, and "NowPlaying.jpg" gets the remote name "Artwork/NowPlaying.jpg".
QList<OutputFile> outputFilesIn(const QString& logsFolder) {
    QList<OutputFile> files;
    const QDir dir(logsFolder);
    // An empty path must be caught here, because QDir would take it for the current directory.
    if (logsFolder.isEmpty() || !dir.exists()) return files;
    for (const QString& stem : {QStringLiteral("NowPlaying"), QStringLiteral("ComingUp"),
                                QStringLiteral("RecentlyPlayed")}) {
        for (const QString& name :
             dir.entryList({stem + QStringLiteral(".*")}, QDir::Files, QDir::Name)) {
            const QString ext = name.section(u'.', -1).toLower();
            if (stem == QLatin1String("NowPlaying") && ext == QLatin1String("txt")) continue;
            const bool artwork = stem == QLatin1String("NowPlaying") && ext == QLatin1String("jpg");
            files.push_back(
                {dir.filePath(name), artwork ? QStringLiteral("Artwork/") + name : name});
        }
    }
    return files;
}

FTPUploadThread::FTPUploadThread(QObject* parent)
    : QObject(parent), knownHostsFile(defaultKnownHosts()), privateKeyFile(defaultPrivateKey()) {}

FTPUploadThread::~FTPUploadThread() { Kill(); }

void FTPUploadThread::Run() {
    if (running_.load()) return;
    // A joinable std::thread must be joined before it is assigned again, or the program ends.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    cancel_ = false;
    errMsg_.clear();
    for (const QString& url : urls)
        if (url.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) warnPlainFtpOnce(url);
    thread_ = std::thread(&FTPUploadThread::work, this, urls, usernames, passwords, logsFolder,
                          knownHostsFile, privateKeyFile);
}

// Waits for the worker, including a transfer already under way, since the flag is read only
// between files and destinations. running_ is cleared later, by the queued finish.
void FTPUploadThread::Kill() {
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

void FTPUploadThread::work(QStringList urls, QStringList users, QStringList passwords,
                           QString folder, QString knownHosts, QString key) {
    QStringList errors;
    catchAll("FTPUploadThread.Run", [&] {
        // The pages are rewritten on the writing thread: the upload reads them once the
        // writes handed over before it are done, and never the pages of the track before.
        platform::waitForBackgroundWrites();
        const QList<OutputFile> files = outputFilesIn(folder);
        TransferLimits limits;
        limits.totalTimeoutS = 120;
        limits.connectTimeoutS = 45;
        for (int i = 0; i < urls.size() && i < 3 && !cancel_.load(); ++i) {
            UploadLogin login;
            // value() gives an empty string when a list is shorter than urls, so a missing user or
            // password does not read out of range.
            login.user = users.value(i);
            login.password = passwords.value(i);
            login.knownHostsFile = knownHosts;
            // The key is offered only without a password, so a password that is set takes
            // precedence.
            if (login.password.isEmpty()) login.privateKeyFile = key;
            for (const OutputFile& file : files) {
                if (cancel_.load()) break;
                QFile local(file.local);
                // A file that cannot be opened, perhaps removed since the listing, is skipped
                // without an error line.
                if (!local.open(QIODevice::ReadOnly)) continue;
                QString error;
                int code = 0;
                if (!upload(urls[i], file.remote, local.readAll(), login, limits, &error, &code)) {
                    // The file's name, "FTP Error" and the transfer's error number.
                    errors << file.remote + u' ' + TR::TRFTPError() + QStringLiteral(" (") +
                                  QString::number(code) + u')';
                    // Leaves only the file loop; the next destination still gets its turn.
                    break;  // the same server would refuse the others too
                }
            }
        }
    });
    const QString text = errors.join(u'\n');
    QMetaObject::invokeMethod(
        this, [this, text] { finish(text); }, Qt::QueuedConnection);
}

void FTPUploadThread::finish(const QString& errors) {
    catchAll("FTPUploadThread.done", [&] {
        errMsg_ = errors;
        running_ = false;
        // Queuing this call is the worker's last step, so the join hardly waits. It comes before
        // done so that a slot may call Run again.
        if (thread_.joinable()) thread_.join();
        if (errors.isEmpty()) {
            failures_.succeeded();
        } else if (failures_.isNew(errors)) {
            // Only the report is held back for a repeated failure; errMsg_ has the errors of each
            // run.
            for (const QString& line : errors.split(u'\n', Qt::SkipEmptyParts)) reportLine(line);
        }
        emit done();
    });
}

}  // namespace network
