/*
 * Sorts addresses by their text alone: isStreamingURL tells a live stream from a download, and
 * ConvertURLToDownloadFolderItem names the local file of a download. For http and https the test
 * works by exclusion: isHttpStream looks for signs of a file, a feed or a directory page, and an
 * address with none of them is a stream. No state is shared, so the order of calls does not
 * matter.
 */
#include "network/StreamURLs.h"

#include <QDir>
#include <array>

#include "core/encodedecode_errors.h"

namespace network {
namespace {

bool has(const QString& text, const char* part) {
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}
bool endsWith(const QString& text, const char* part) {
    return text.endsWith(QLatin1String(part), Qt::CaseInsensitive);
}
bool hasAny(const QString& text, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (has(text, p)) return true;
    return false;
}

// The last "/"-field names a plain file unless it carries a bit rate, a stream word, or
// (for an audio file name) a word of live listening.
bool isPlainFile(const QString& lastField) {
    // A last field without a dot is no file name, so "host/live" stays a stream. The words below
    // are looked for anywhere in the field, its query included: "show128.mp3" is not a plain file.
    if (!lastField.contains(u'.')) return false;
    static const std::array<const char*, 10> bitrates = {"64",  "80",  "96",  "112", "128",
                                                         "160", "192", "224", "256", "320"};
    for (const char* rate : bitrates)
        if (lastField.contains(QLatin1String(rate))) return false;
    if (hasAny(lastField, {"stream", "shoutcast", "icecast", "onair", "broadcast", "livecast"}))
        return false;
    if (hasAny(lastField, {".mp3", ".m4a", ".aac", ".ogg"}) &&
        hasAny(lastField, {"live", "play", "listen"}))
        return false;
    return true;
}

bool isFeedLike(const QString& t) {
    return endsWith(t, ".rss") || endsWith(t, ".xml") ||
           hasAny(t, {"rss", "/feed", "feed.", "feeds.", "podcast"});
}

bool isHttpStream(const QString& t, const QStringList& directoryHosts) {
    QString text = t;
    // Scheme and host alone split into three fields. The added "/" makes four, the last one empty,
    // which stays below the five that mark a folder page such as "host/shows/".
    if (text.split(u'/').size() < 4) text += u'/';
    const QStringList fields = text.split(u'/');
    const QString host = fields.value(2);
    // With a login the colon may stand between name and password, so a host field with "@" does
    // not count as having a port.
    const bool hasPort =
        !host.contains(u'@') && host.contains(u':') && !host.section(u':', 1).isEmpty();
    bool directoryLike = false;
    // The names are looked for in the whole address, not just its host. An empty one must be
    // skipped: every text contains it, so each address would become directory-like.
    for (const QString& h : directoryHosts)
        if (!h.isEmpty() && text.contains(h, Qt::CaseInsensitive)) directoryLike = true;
    const bool downloadable = isPlainFile(fields.last()) ||
                              (text.endsWith(u'/') && fields.size() >= 5) || isFeedLike(text) ||
                              directoryLike;
    if (!downloadable) return true;
    // A port or a playlist ending outweighs the signs of a download: "host:8000/song.mp3" is a
    // stream, "host/song.mp3" is not.
    return hasPort || endsWith(text, ".pls") || endsWith(text, ".m3u") || endsWith(text, ".m3u8");
}

}  // namespace

QStringList defaultDirectoryHosts() {
    return {QStringLiteral("podcasts.apple.com"), QStringLiteral("itunes.apple.com")};
}

bool isStreamingURL(const QString& input, const QStringList& directoryHosts) {
    try {
        const QString text = input.trimmed();
        bool stream = false;
        if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
            text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
            stream = isHttpStream(text, directoryHosts);
            if (has(text.section(u'/', 2, 2), "icy")) stream = true;
        }
        if (text.startsWith(QLatin1String("icy://"), Qt::CaseInsensitive)) stream = true;
        return stream;
    } catch (const std::exception& e) {
        encodedecode::ReportError(QStringLiteral("encodedecode.isStreamingURL"), &e, false);
        return false;
    }
}

QString downloadFileName(const QString& url) {
    QString rest = url.trimmed();
    const qsizetype scheme = rest.indexOf(QLatin1String("://"));
    if (scheme >= 0) rest = rest.mid(scheme + 3);
    const qsizetype slash = rest.indexOf(u'/');
    // The search runs back from the first "/", so an "@" further on in the path is not taken for
    // the end of a login.
    const qsizetype at = rest.lastIndexOf(u'@', slash < 0 ? -1 : slash);
    if (at >= 0 && (slash < 0 || at < slash)) rest = rest.mid(at + 1);
    QString name = rest;
    name.replace(u'/', u'_').replace(u':', u'_');
    // The cut comes before the extension is added, so the extension survives. It has at most four
    // characters, which makes 235 with its dot.
    name = name.left(230);
    if (name.isEmpty()) return {};
    // The extension: what follows "." in the last five characters before any query.
    const QString path = url.section(u'?', 0, 0);
    const QString tail = path.right(5);
    QString ext;
    if (const qsizetype dot = tail.lastIndexOf(u'.'); dot >= 0) ext = tail.mid(dot + 1);
    const bool sharingHost = hasAny(url, {"dropbox.com", "drive.google.com", "box.com"});
    if (sharingHost && has(url, ".mp3")) ext = QStringLiteral("mp3");
    ext.remove(u'/');
    // A query hides the extension from this test: "host/a/b.mp3?x=1" has become "host_a_b.mp3?x=1"
    // and ends up as "host_a_b.mp3?x=1.mp3".
    if (!ext.isEmpty() && !name.endsWith(u'.' + ext, Qt::CaseInsensitive)) name += u'.' + ext;
    return name;
}

QFileInfo ConvertURLToDownloadFolderItem(const QString& url, const QString& downloadsFolder) {
    const QString name = downloadFileName(url);
    if (name.isEmpty() || downloadsFolder.isEmpty()) return {};
    return QFileInfo(QDir(downloadsFolder).filePath(name));
}

}  // namespace network
