#pragma once

// The request language of the server logging: a template of up to three destinations
// ("scheme://host[:port]/path?query" with placeholders such as %Title%), a delay code
// %Delay=N%, the \json modifier, and the escapes of TCP messages. Pure text work.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class zuDbData;

namespace serverlog {

// The values of one queued item, taken when it was queued.
struct ServerItemValues {
    std::int64_t record = -1;
    QString title, artist, album, length, lengthSeconds, category, fileName, nowPlaying;
    // Record fields the placeholders read (empty for a break).
    QString year, bpm, playCount, composer, lyricist, publisher, recordID, notes, path;
};

struct ServerDestination {
    QString address;  // everything after "scheme://"
    QString scheme;   // "http", "https", "ftp", "sftp", "tcp" (others are sent as http)
    int port = 0;     // 0: none written
    QString user;
    QString password;
};

// `liveStream`: the deck on air plays a live stream, whose metadata record 0 holds: title,
// artist, album, length and category come from it, everything else from `record`.
// `isStreamAddress` tells whether a title is the bare address of a stream; it is asked of the
// title the item carries (record 0's metadata while a live stream plays).
ServerItemValues serverItemValues(const zuDbData& db, std::int64_t record, bool liveStream,
                                  const std::function<bool(const QString&)>& isStreamAddress);

QList<ServerDestination> parseServerDestinations(const QString& templateText, const QString& users,
                                                 const QString& passwords);
// The delay of %Delay=N% in seconds; 0 without one.
double serverDelaySeconds(const QString& templateText);

QString expandServerRequest(const QString& address, const ServerItemValues& values,
                            const QString& user, const QString& password,
                            const QByteArray& coverJpeg);
QString cleanServerRequest(const QString& text);
QString decodeTcpMessage(const QString& text);

// Bare web addresses of a text made into links.
QString createURLsInText(const QString& text);

}  // namespace serverlog
