#pragma once
// encodedecode.GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput: a feed (RSS or Atom), a PLS or
// an M3U playlist, or a file-sharing link becomes the newest playable address it names;
// anything else comes back unchanged. The newest item's texts (title, author, description,
// date, TAB-joined) are kept under the address it gave, and "meta:" + that address returns
// and forgets them. Follows only http and https, at most 5 redirects, at most 4 MB.
#include <QByteArray>
#include <QString>

namespace network {

QString GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url);

// The parsers, on a fetched body (`base` resolves relative entries). Empty when none.
struct FeedItem {
    QString url, title, author, description, date;
};
FeedItem newestFeedItem(const QByteArray& xml, const QString& base);
QString firstPlsEntry(const QByteArray& text, const QString& base);
QString firstM3uEntry(const QByteArray& text, const QString& base);

}  // namespace network
