/*
 * Judges an address by its form, in two stages. An http or https address counts as a stream unless
 * its last part looks like a plain file or the whole looks like a folder or feed; then only a port
 * or a playlist ending makes it one. An "icy" scheme or host settles it whatever the first stage
 * found.
 */
#include "library/events/StreamingUrl.h"

#include <QStringList>

namespace events {

namespace {

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.contains(QLatin1String(word))) return true;
    return false;
}

bool endsWithAny(const QString& text, std::initializer_list<const char*> endings) {
    for (const char* ending : endings)
        if (text.endsWith(QLatin1String(ending))) return true;
    return false;
}

// A file name that still reads as a stream: a bit rate, a streaming word, or a live word
// beside an audio ending.
bool fileNameLooksLive(const QString& name) {
    // The digits may stand anywhere in the name: "show128.mp3" reads as live.
    for (int rate : {64, 80, 96, 112, 128, 160, 192, 224, 256, 320})
        if (name.contains(QString::number(rate))) return true;
    if (containsAny(name, {"stream", "shoutcast", "icecast", "onair", "broadcast", "livecast"}))
        return true;
    return containsAny(name, {".mp3", ".m4a", ".aac", ".ogg"}) &&
           containsAny(name, {"live", "play", "listen"});
}

}  // namespace

bool isStreamingUrl(const QString& input) {
    QString text = input.trimmed().toLower();
    bool stream = false;
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))) {
        // A bare host splits into three parts and would itself be the last one, its dots making it
        // look like a file. The added slash leaves an empty last part instead.
        if (text.split(QLatin1Char('/')).size() < 4) text += QLatin1Char('/');
        const QStringList fields = text.split(QLatin1Char('/'));
        const QString host = fields.value(2);
        // With an "@" the colon may belong to a user name and password, so no port is counted.
        const bool hasPort = !host.contains(QLatin1Char('@')) && host.contains(QLatin1Char(':'));
        const QString last = fields.last();
        const bool plainFile = last.contains(QLatin1Char('.')) && !fileNameLooksLive(last);
        const bool feedLike = endsWithAny(text, {".rss", ".xml"}) ||
                              containsAny(text, {"rss", "/feed", "feed.", "feeds.", "podcast"});
        // A slash right after the host gives four parts and is no folder; "/music/" after it gives
        // five.
        const bool folderLike = text.endsWith(QLatin1Char('/')) && fields.size() >= 5;
        if (plainFile || folderLike || feedLike)
            stream = hasPort || endsWithAny(text, {".pls", ".m3u", ".m3u8"});
        else
            stream = true;
    }
    const QString host = text.section(QLatin1Char('/'), 2, 2);
    return stream || text.startsWith(QLatin1String("icy://")) ||
           host.contains(QLatin1String("icy"));
}

}  // namespace events
