/*
 * Moves data over HTTP, FTP and SFTP with libcurl, holding the calling thread until the transfer
 * ends. Each call has its own handle and a Sink on its stack, through which the callbacks learn
 * where bytes go and report why they stopped. The shared settings are applied first and the call's
 * own after them, since libcurl keeps the last value set. perform then turns an HTTP outcome into
 * a FetchResult, while upload reads the libcurl code itself. Downloads go to a temporary file that
 * replaces the target only after the checks pass.
 */
#include "network/CurlTransfer.h"

#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/files/FolderTrouble.h"

namespace network {
namespace {

// libcurl's global setup has to come before its other calls. call_once runs it a single time and
// makes threads that arrive together wait until it is done.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// With these deleters each early return frees the handle and the header list.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// What the write and progress callbacks share.
struct Sink {
    // received counts only accepted bytes; the piece that would pass maxBytes is not added.
    std::int64_t maxBytes = 0;
    std::int64_t received = 0;
    bool overCap = false;
    // Where the body goes: a caller sets either memory or file and leaves the other null. The Sink
    // owns neither.
    QByteArray* memory = nullptr;
    std::FILE* file = nullptr;
    std::atomic_bool* cancel = nullptr;
    int writeError = 0;  // the system's error when the file refused what arrived
};

// libcurl hands over the body piece by piece. Returning anything but the piece's full size makes
// it stop with a write error; overCap and writeError keep the real reason for the message.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // With maxBytes 100 and 90 already received, a piece of 20 is refused whole because 110 > 100;
    // the 90 bytes stay where they were written.
    if (sink->received + std::int64_t(n) > sink->maxBytes) {
        sink->overCap = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->received += std::int64_t(n);
    if (sink->memory) sink->memory->append(data, qsizetype(n));
    if (sink->file && std::fwrite(data, 1, n, sink->file) != n) {
        // EIO stands in when the short write left no error number, so writeError is never 0 after
        // a refusal.
        sink->writeError = errno != 0 ? errno : EIO;
        return 0;
    }
    return n;
}

// Called once per header line. After redirects only the last response's headers remain, because
// each status line empties what was gathered before.
size_t writeHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<QByteArray*>(user);
    const QByteArray line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/") || line.startsWith("ICY ")) headers->clear();  // a new response
    // Past 64 KB further lines are dropped but still reported as taken; a smaller return value
    // would end the transfer.
    if (headers->size() < 64 * 1024) headers->append(line);
    return size * count;
}

// libcurl calls this regularly, also while no data arrives. A 1 ends the transfer with
// CURLE_ABORTED_BY_CALLBACK; without a cancel flag it runs on.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* sink = static_cast<Sink*>(user);
    return sink->cancel && sink->cancel->load() ? 1 : 0;
}

bool isHttps(const QString& url) {
    return url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The settings every transfer shares.
void applyCommon(CURL* c, const QByteArray& url, const TransferLimits& limits, Sink& sink) {
    // libcurl copies texts such as the address, so callers may pass a temporary. The sink is kept
    // as a pointer and must outlive the transfer.
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its timeouts, which would be unsound with transfers on
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(limits.connectTimeoutS));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(limits.totalTimeoutS));
    // Less than 1 byte per second for stallTimeoutS seconds ends the transfer, so a dead
    // connection need not wait for the total limit.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(limits.stallTimeoutS));
    // Refuses at once a body whose announced size is over the cap; writeBody's count covers
    // servers that announce none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // libcurl calls the progress function only when this is 0, so cancelling depends on it.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
}

// HTTP: only http and https, redirects bounded, and from https only to https.
void applyHttp(CURL* c, const QString& url, const TransferLimits& limits) {
    // The same list governs the first request and its redirects: an https address cannot be sent
    // on to http, while an http address may move up to https.
    const char* schemes = isHttps(url) ? "https" : "http,https";
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, schemes);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, schemes);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(limits.maxRedirects));
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Kelvara");
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
}

// The cap is looked at first, because libcurl itself would only speak of a failed write. Otherwise
// its detailed message is used, or the general text for the code when the buffer is empty.
QString errorText(CURLcode code, const char* buffer, const Sink& sink, const QString& url) {
    if (sink.overCap)
        return QStringLiteral("%1 is larger than allowed").arg(addressForMessages(url));
    if (code == CURLE_ABORTED_BY_CALLBACK) return QStringLiteral("cancelled");
    const QString detail = buffer && buffer[0] ? QString::fromUtf8(buffer)
                                               : QString::fromUtf8(curl_easy_strerror(code));
    return QStringLiteral("%1: %2").arg(addressForMessages(url), detail);
}

// Runs a prepared GET and fills the result's status, type and error.
void perform(CURL* c, const QString& url, Sink& sink, FetchResult& r) {
    char buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, buffer);
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_FILESIZE_EXCEEDED) sink.overCap = true;  // told by Content-Length
    // Status, type and final address are read even after a failure, so the caller can see how far
    // the transfer came.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    char* type = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        r.contentType = QString::fromLatin1(type);
    char* effective = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        r.effectiveUrl = QString::fromUtf8(effective);
    // A transfer that libcurl calls complete still fails here from status 400 up, and its body
    // stays in the result. Statuses below 400 count as ok.
    if (code != CURLE_OK) {
        r.error = errorText(code, buffer, sink, url);
    } else if (r.status >= 400) {
        r.error = QStringLiteral("%1: HTTP status %2").arg(addressForMessages(url)).arg(r.status);
    } else {
        r.ok = true;
    }
}

}  // namespace

// Used wherever an address goes into a message: logins, queries and fragments can carry secrets
// and are cut off. An address that does not parse is not quoted at all.
QString addressForMessages(const QString& url) {
    QUrl u(url);
    if (!u.isValid()) return QStringLiteral("the address");
    return u.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

FetchResult fetch(const QString& url, const TransferLimits& limits,
                  const QList<QByteArray>& headers, std::atomic_bool* cancel) {
    initCurlOnce();
    FetchResult r;
    CurlHandle c(curl_easy_init());
    if (!c) {
        r.error = QStringLiteral("libcurl could not start");
        return r;
    }
    const QByteArray u = url.toUtf8();
    // The body is gathered in the result itself, so after a failure it holds what had arrived by
    // then.
    Sink sink{limits.maxBytes, 0, false, &r.body, nullptr, cancel};
    applyCommon(c.get(), u, limits, sink);
    applyHttp(c.get(), url, limits);
    HeaderList list;
    // curl_slist_append takes the old head and returns the list's head, so ownership is let go for
    // the call and taken back from its result.
    for (const QByteArray& h : headers)
        list.reset(curl_slist_append(list.release(), h.constData()));
    if (list) curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c.get(), CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(c.get(), CURLOPT_HEADERDATA, &r.headers);
    perform(c.get(), url, sink, r);
    // A body over the cap is not ok and is marked truncated, which tells it apart from other
    // failures.
    r.truncated = sink.overCap;
    return r;
}

FetchResult post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                 const TransferLimits& limits) {
    initCurlOnce();
    FetchResult r;
    CurlHandle c(curl_easy_init());
    if (!c) {
        r.error = QStringLiteral("libcurl could not start");
        return r;
    }
    Sink sink{limits.maxBytes, 0, false, &r.body, nullptr, nullptr};
    applyCommon(c.get(), url.toUtf8(), limits, sink);
    applyHttp(c.get(), url, limits);
    // A redirect never turns the POST into a GET of another address.
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    // Since redirects are not followed, a 3xx answer comes back as the result, with its own status
    // and headers.
    curl_easy_setopt(c.get(), CURLOPT_POST, 1L);
    // The size is given outright, so a body with zero bytes inside is sent whole. libcurl does not
    // copy the body; it has to stay unchanged until perform returns.
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, body.constData());
    HeaderList list(curl_slist_append(nullptr, ("Content-Type: " + contentType).constData()));
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, list.get());
    perform(c.get(), url, sink, r);
    r.truncated = sink.overCap;
    return r;
}

// Returns true only once the target holds the complete, checked download. On failure an existing
// target stays as it was and the temporary file is removed.
bool downloadToFile(const QString& url, const QString& target, const TransferLimits& limits,
                    QString* error, const DownloadCheck& check, std::atomic_bool* cancel) {
    initCurlOnce();
    const QFileInfo info(target);
    QDir().mkpath(info.absolutePath());
    // The temporary file lies in the target's own folder, because a rename replaces a file in one
    // step only within one file system. The random number keeps parallel downloads of one target
    // apart.
    const QString temporary =
        info.absoluteDir().filePath(QStringLiteral(".%1.part%2")
                                        .arg(info.fileName())
                                        .arg(QRandomGenerator::global()->bounded(100000, 999999)));
    // What keeps the file from taking the download is this disk's trouble, never the
    // address's: said with the system's reason (a full disk, a folder that cannot be written).
    const auto cannotWrite = [&](int code) {
        QString text = QStringLiteral("cannot write %1: %2")
                           .arg(temporary, QString::fromLocal8Bit(std::strerror(code)));
        const QString trouble = platform::folderTrouble(code, info.absolutePath());
        if (!trouble.isEmpty()) text += u' ' + trouble;
        return text;
    };
    // Cleared so that the reason read after a failed fopen is not left over from an earlier call.
    errno = 0;
    std::FILE* file = std::fopen(QFile::encodeName(temporary).constData(), "wb");
    if (!file) {
        if (error) *error = cannotWrite(errno);
        return false;
    }
    FetchResult r;
    Sink sink{limits.maxBytes, 0, false, nullptr, file, cancel};
    {
        // The handle lives only in this block, so libcurl is finished with the file before it is
        // closed.
        CurlHandle c(curl_easy_init());
        if (c) {
            applyCommon(c.get(), url.toUtf8(), limits, sink);
            applyHttp(c.get(), url, limits);
            perform(c.get(), url, sink, r);
        } else {
            r.error = QStringLiteral("libcurl could not start");
        }
    }
    errno = 0;
    // Buffered bytes may reach the disk only now, so a full disk can first show in fclose; its
    // result decides along with the transfer's.
    const bool written = std::fclose(file) == 0;
    const int closeError = errno;
    // A refused write also makes libcurl fail, with a message that names the address. The disk's
    // own reason replaces it here.
    if (sink.writeError != 0) {
        r.ok = false;
        r.error = cannotWrite(sink.writeError);
    } else if (r.ok && !written) {
        r.ok = false;
        r.error = cannotWrite(closeError != 0 ? closeError : EIO);
    }
    // The check runs after the close, so it sees the whole file on disk, and before the rename, so
    // a refused file never becomes the target.
    if (r.ok && check) {
        if (const QString refused = check(temporary, r.contentType); !refused.isEmpty()) {
            r.ok = false;
            r.error = QStringLiteral("%1: %2").arg(addressForMessages(url), refused);
        }
    }
    if (!r.ok) {
        QFile::remove(temporary);
        if (error) *error = r.error;
        return false;
    }
    std::error_code ec;
    // Replaces an existing target in one step: a reader finds either the old file or the new one.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(target).toStdString(), ec);
    if (ec) {
        QFile::remove(temporary);
        if (error)
            *error = QStringLiteral("cannot replace %1: %2")
                         .arg(target, QString::fromStdString(ec.message()));
        return false;
    }
    return true;
}

namespace {

// The bytes to upload and how far libcurl has read; the data is borrowed and must outlive the
// transfer.
struct Source {
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
};

// Hands over at most one buffer per call. For 100 bytes and a buffer of 64 it gives 64, then 36,
// then 0, which libcurl takes as the end of the data.
size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* s = static_cast<Source*>(user);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), s->data->size() - s->offset);
    std::memcpy(buffer, s->data->constData() + s->offset, size_t(n));
    s->offset += n;
    return size_t(n);
}

// SFTP: accept only a host key that the known-hosts file holds; unknown or changed fails.
int checkHostKey(CURL*, const curl_khkey*, const curl_khkey*, curl_khmatch match, void*) {
    // Rejecting ends the connection, and neither result adds a key to the file: a new server's key
    // has to be put there beforehand.
    return match == CURLKHMATCH_OK ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
}

}  // namespace

// Sends data to remotePath below the destination's folder. On failure code receives a libcurl
// number, also for refusals made here before connecting; on success it is left untouched.
bool upload(const QString& destination, const QString& remotePath, const QByteArray& data,
            const UploadLogin& login, const TransferLimits& limits, QString* error, int* code) {
    const auto failed = [code](CURLcode number) {
        if (code) *code = int(number);
        return false;
    };
    initCurlOnce();
    const bool sftp = destination.startsWith(QLatin1String("sftp://"), Qt::CaseInsensitive);
    const bool ftp = destination.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive);
    if (!sftp && !ftp) {
        if (error)
            *error = QStringLiteral("%1: only ftp and sftp uploads")
                         .arg(addressForMessages(destination));
        return failed(CURLE_UNSUPPORTED_PROTOCOL);
    }
    QUrl base(destination);
    // Logins come only through the login argument; one written into the address is refused before
    // a connection is made.
    if (!base.userInfo().isEmpty()) {
        if (error)
            *error = QStringLiteral("%1: a login belongs in the password store, not the address")
                         .arg(addressForMessages(destination));
        return failed(CURLE_LOGIN_DENIED);
    }
    // The slash keeps folder and file apart: the folder "/music" and "now.txt" give
    // "/music/now.txt". The path is joined in decoded form and encoded afterwards, so a blank in a
    // name travels as "%20".
    QString folder = base.path();
    if (!folder.endsWith(u'/')) folder += u'/';
    base.setPath(folder + remotePath);
    const QString url = base.toString(QUrl::FullyEncoded);

    CurlHandle c(curl_easy_init());
    if (!c) {
        if (error) *error = QStringLiteral("libcurl could not start");
        return failed(CURLE_FAILED_INIT);
    }
    // Takes whatever the server sends back during the upload; it is not looked at.
    QByteArray ignored;
    Sink sink{limits.maxBytes, 0, false, &ignored, nullptr, nullptr};
    applyCommon(c.get(), url.toUtf8(), limits, sink);
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, sftp ? "sftp" : "ftp");
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    Source source{&data, 0};
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &source);
    curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
    // When the remote folder is missing, libcurl creates it and tries again.
    curl_easy_setopt(c.get(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    const QByteArray user = login.user.toUtf8(), password = login.password.toUtf8();
    const QByteArray key = QFile::encodeName(login.privateKeyFile);
    const QByteArray known = QFile::encodeName(login.knownHostsFile);
    if (!user.isEmpty()) curl_easy_setopt(c.get(), CURLOPT_USERNAME, user.constData());
    if (!password.isEmpty()) curl_easy_setopt(c.get(), CURLOPT_PASSWORD, password.constData());
    if (sftp) {
        // SFTP without a known-hosts file stops here, before connecting, since checkHostKey would
        // have nothing to compare with.
        if (known.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1: no known host keys to check the server against")
                             .arg(addressForMessages(destination));
            return failed(CURLE_PEER_FAILED_VERIFICATION);
        }
        curl_easy_setopt(c.get(), CURLOPT_SSH_KNOWNHOSTS, known.constData());
        curl_easy_setopt(c.get(), CURLOPT_SSH_KEYFUNCTION, checkHostKey);
        // A key file decides the method: with one only public-key login is offered, without one
        // only the password.
        if (!key.isEmpty()) {
            curl_easy_setopt(c.get(), CURLOPT_SSH_PRIVATE_KEYFILE, key.constData());
            curl_easy_setopt(c.get(), CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
        } else {
            curl_easy_setopt(c.get(), CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD));
        }
    }
    char buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, buffer);
    const CURLcode performed = curl_easy_perform(c.get());
    if (performed != CURLE_OK) {
        if (error) *error = errorText(performed, buffer, sink, destination);
        return failed(performed);
    }
    return true;
}

}  // namespace network
