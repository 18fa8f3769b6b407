/*
 * Turns the address of a feed, a playlist or a shared-file page into the address of the media
 * itself, and gives the input back when it finds nothing better. Feeds and playlists are fetched
 * with a blocking call and parsed from memory. For a feed, the chosen item's texts are kept in a
 * table under the resolved address, and a later call with "meta:" before that address collects
 * them. The table is shared by all callers, so it is touched only with its mutex held.
 */
#include "network/FeedResolver.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include "network/CurlTransfer.h"

namespace network {
namespace {

QMutex& textsMutex() {
    static QMutex m;
    return m;
}
QHash<QString, QString>& itemTexts() {
    static QHash<QString, QString> texts;
    return texts;
}

// The query is cut off first, so "list.pls?id=7" still counts as ".pls".
bool endsIn(const QString& url, const char* ext) {
    return url.section(u'?', 0, 0).endsWith(QLatin1String(ext), Qt::CaseInsensitive);
}

// Makes an entry absolute: "a.mp3" in a list at /radio/list.m3u becomes /radio/a.mp3 on the same
// host. Any scheme but http and https gives an empty string, which callers treat as no entry, so a
// list cannot point at a local file.
QString resolved(const QString& entry, const QString& base) {
    const QUrl u = QUrl(base).resolved(QUrl(entry.trimmed()));
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    return u.toString();
}

// A loose guess: the words may stand anywhere in the address, host and query included. A wrong
// guess costs one fetch, after which a body without a usable item gives the input back.
bool looksLikeFeed(const QString& url) {
    return endsIn(url, ".rss") || endsIn(url, ".xml") ||
           url.contains(QLatin1String("rss"), Qt::CaseInsensitive) ||
           url.contains(QLatin1String("/feed"), Qt::CaseInsensitive) ||
           url.contains(QLatin1String("feed."), Qt::CaseInsensitive) ||
           url.contains(QLatin1String("feeds."), Qt::CaseInsensitive) ||
           url.contains(QLatin1String("podcast"), Qt::CaseInsensitive);
}

// A file-sharing page link made into its direct download.
QString sharedFileLink(const QString& url) {
    if (url.contains(QLatin1String("dropbox.com/"), Qt::CaseInsensitive) &&
        url.contains(QLatin1String("dl=0")))
        return QString(url).replace(QLatin1String("dl=0"), QLatin1String("dl=1"));
    return {};
}

// RSS dates (RFC 822, zone names like "GMT" included) and Atom dates (ISO 8601).
QDateTime feedDate(const QString& input) {
    QString text = input.trimmed();
    static const QRegularExpression zoneName(QStringLiteral("\\s+(GMT|UTC|UT|Z)$"));
    // "Tue, 05 Mar 2024 10:00:00 GMT" ends in "+0000" after this, a numeric zone for the RFC
    // parser.
    text.replace(zoneName, QStringLiteral(" +0000"));
    QDateTime d = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!d.isValid()) d = QDateTime::fromString(input.trimmed(), Qt::ISODate);
    return d;
}

}  // namespace

// Reads the feed as a stream, filling `current` between an item's start and end tags and comparing
// it with `best` at the end tag. Malformed XML stops the loop, but items completed before that
// point still count. The result has an empty url when no item carries usable media.
FeedItem newestFeedItem(const QByteArray& xml, const QString& base) {
    QXmlStreamReader r(xml);
    FeedItem best, current;
    QDateTime bestDate;
    bool inItem = false, haveBest = false;
    while (!r.atEnd()) {
        r.readNext();
        // name() leaves out the namespace prefix, so "dc:creator" matches "creator"; lower case
        // lets "pubDate" match. When an item repeats an element, the last one wins.
        const QString name = r.name().toString().toLower();
        if (r.isStartElement()) {
            if (name == QLatin1String("item") || name == QLatin1String("entry")) {
                // Titles and dates outside an item belong to the feed itself and are ignored while
                // this is false.
                inItem = true;
                current = {};
            } else if (inItem && name == QLatin1String("enclosure")) {
                current.url = resolved(r.attributes().value(QLatin1String("url")).toString(), base);
            } else if (inItem && name == QLatin1String("link") &&
                       r.attributes().value(QLatin1String("rel")) == QLatin1String("enclosure")) {
                // Atom names its media in a link with rel="enclosure"; other links lead to pages
                // and are passed over.
                current.url =
                    resolved(r.attributes().value(QLatin1String("href")).toString(), base);
            } else if (inItem && name == QLatin1String("title")) {
                current.title = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (inItem &&
                       (name == QLatin1String("author") || name == QLatin1String("creator"))) {
                current.author =
                    r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (inItem &&
                       (name == QLatin1String("description") || name == QLatin1String("summary"))) {
                current.description =
                    r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (inItem &&
                       (name == QLatin1String("pubdate") || name == QLatin1String("published") ||
                        name == QLatin1String("updated"))) {
                current.date = r.readElementText().trimmed();
            }
        } else if (r.isEndElement() && inItem &&
                   (name == QLatin1String("item") || name == QLatin1String("entry"))) {
            inItem = false;
            // An item without usable media must not win, however new it is.
            if (current.url.isEmpty()) continue;
            const QDateTime date = feedDate(current.date);
            // The newest dated item; without dates, the first (feeds list newest first).
            if (!haveBest || (date.isValid() && (!bestDate.isValid() || date > bestDate))) {
                best = current;
                bestDate = date;
                haveBest = true;
            }
        }
    }
    return best;
}

QString firstPlsEntry(const QByteArray& text, const QString& base) {
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("File"), Qt::CaseInsensitive) && line.contains(u'=')) {
            // Everything after the first "=" is taken, so an address with "=" in its query stays
            // whole. The first usable line wins, whatever its File number.
            const QString url = resolved(line.section(u'=', 1), base);
            if (!url.isEmpty()) return url;
        }
    }
    return {};
}

QString firstM3uEntry(const QByteArray& text, const QString& base) {
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QString url = resolved(line, base);
        if (!url.isEmpty()) return url;
    }
    return {};
}

QString GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& input) {
    const QString url = input.trimmed();
    if (url.startsWith(QLatin1String("meta:"), Qt::CaseInsensitive)) {
        QMutexLocker lock(&textsMutex());
        // take() removes the texts, so they can be collected once; a second call gets an empty
        // string. The 5 is the length of "meta:".
        return itemTexts().take(url.mid(5));
    }
    if (const QString direct = sharedFileLink(url); !direct.isEmpty()) return direct;
    const bool pls = endsIn(url, ".pls"), m3u = endsIn(url, ".m3u") || endsIn(url, ".m3u8");
    if (!pls && !m3u && !looksLikeFeed(url)) return input;
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return input;
    TransferLimits limits;
    // Tight limits, because the caller waits: 20 seconds at most, and a list over 4 MB counts as a
    // failed fetch.
    limits.maxBytes = 4 * 1024 * 1024;
    limits.connectTimeoutS = 8;
    limits.totalTimeoutS = 20;
    limits.stallTimeoutS = 10;
    const FetchResult r = fetch(url, limits);
    if (!r.ok) return input;
    // Relative entries belong to the address that served the list, which after a redirect is not
    // the one asked for.
    const QString base = r.effectiveUrl.isEmpty() ? url : r.effectiveUrl;
    if (pls) return firstPlsEntry(r.body, base).isEmpty() ? input : firstPlsEntry(r.body, base);
    if (m3u) {
        if (r.body.contains("#EXT-X-")) return input;  // HLS: the player takes the list itself
        const QString entry = firstM3uEntry(r.body, base);
        return entry.isEmpty() ? input : entry;
    }
    const FeedItem item = newestFeedItem(r.body, base);
    if (item.url.isEmpty()) return input;
    // Locked only after the fetch, so a slow server does not hold up other callers.
    QMutexLocker lock(&textsMutex());
    QStringList texts{item.title, item.author, item.description, item.date};
    // Tabs separate the four fields, title, author, description and date, so a tab inside one
    // would shift those after it.
    for (QString& t : texts) t.replace(u'\t', u' ');
    itemTexts().insert(item.url, texts.join(u'\t'));
    return item.url;
}

}  // namespace network
