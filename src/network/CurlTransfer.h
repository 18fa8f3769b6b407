#pragma once
// The one way the program moves data over HTTP(S), FTP and SFTP: libcurl with the same safe
// settings everywhere. Certificates and host names are verified; only the schemes a call
// allows are followed, and a redirect from https never goes to plain http; every transfer
// has a size cap, a connect time-out, a stall time-out and a total time-out; a cancel flag
// stops it. Credentials are handed to libcurl as options, never put in a URL or a log.
// Blocking: call these on a worker thread (or with short time-outs where a caller must wait).
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

namespace network {

struct TransferLimits {
    std::int64_t maxBytes = 64 * 1024 * 1024;
    int connectTimeoutS = 15;
    int totalTimeoutS = 300;
    int stallTimeoutS = 30;  // less than one byte a second for this long ends it
    int maxRedirects = 5;
};

struct FetchResult {
    bool ok = false;
    long status = 0;  // the HTTP status (0 for others)
    QByteArray body;
    QByteArray headers;      // the raw response header lines (of the last response)
    bool truncated = false;  // the body reached the size cap (then ok is false)
    QString contentType;
    QString effectiveUrl;  // after redirects
    QString error;         // what went wrong, without credentials
};

// GET of an http or https address into memory (the body is cut off at the cap: an error).
FetchResult fetch(const QString& url, const TransferLimits& limits = {},
                  const QList<QByteArray>& headers = {}, std::atomic_bool* cancel = nullptr);

// POST of `body` with that content type to an http or https address; no redirect is
// followed. The reply's body is kept up to the cap.
FetchResult post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                 const TransferLimits& limits = {});

// GET into `target`: written to a temporary name beside it and renamed over it only when
// complete, so a failed transfer leaves the previous copy. `contentType` receives the
// server's type. `check` (when given) sees the complete temporary file and the server's type
// before the rename and answers why it is refused (empty: accepted).
using DownloadCheck = std::function<QString(const QString& file, const QString& contentType)>;
bool downloadToFile(const QString& url, const QString& target, const TransferLimits& limits,
                    QString* error, const DownloadCheck& check = {},
                    std::atomic_bool* cancel = nullptr);

// An upload destination: "ftp://host[:port]/folder/" or "sftp://host[:port]/folder/".
struct UploadLogin {
    QString user;
    QString password;        // empty: none (key authentication for SFTP)
    QString privateKeyFile;  // SFTP key authentication
    QString knownHostsFile;  // SFTP: the host keys accepted (an unknown or changed key fails)
};

// Uploads `data` as `remotePath` (relative to the destination's folder; missing folders are
// created). FTP passwords travel in clear: callers warn. On failure `error` says why and
// `code` holds libcurl's error number (for an address refused before any transfer, the
// number of that kind of failure: an unsupported scheme, a refused login, a host key that
// cannot be checked).
bool upload(const QString& destination, const QString& remotePath, const QByteArray& data,
            const UploadLogin& login, const TransferLimits& limits, QString* error,
            int* code = nullptr);

// The host and path of an address without its login part, for messages.
QString addressForMessages(const QString& url);

}  // namespace network
