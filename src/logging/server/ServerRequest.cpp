/*
 * Turns a server template into the text that goes out for one item. parseServerDestinations cuts
 * the template into destinations, and serverItemValues collects the item's fields as one-line
 * text. expandServerRequest puts those fields into an address, encoded for a URL or as JSON. The
 * last two functions work on expanded text: cleanServerRequest drops query parameters that came
 * out empty, and decodeTcpMessage turns escapes and percent codes back into characters. Nothing is
 * kept between calls but constant patterns and marks.
 */
#include "logging/server/ServerRequest.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "core/PlainText.h"
#include "core/TR.h"
#include "library/tags/TagTextCleaning.h"
#include "library/zuDbData.h"
#include "logging/playlog/StreamTextFilter.h"
#include "logging/playlog/TemplateCodes.h"
#include "platform/TimeSource.h"

namespace serverlog {

namespace {

constexpr std::int64_t kMode = 0;

// Marks for the commas that do not separate destinations while the template is split.
const QString kComma = QStringLiteral("\U0001F4A9\U0001F62D");
// Both longer marks begin with kComma, which fixes the order in which parseServerDestinations has
// to turn them back.
const QString kCommaQuote = kComma + QStringLiteral("quote");
const QString kCommaSpaceQuote = kComma + QStringLiteral("spacequote");

// Returns the code with both percent signs, as "%Delay=2.5%", so a caller can cut out the number
// or remove the code from a field. Without a closing percent sign it counts as absent.
QString delayCode(const QString& templateText) {
    const qsizetype start = templateText.indexOf(QLatin1String("%Delay="), 0, Qt::CaseInsensitive);
    if (start < 0) return {};
    const qsizetype end = templateText.indexOf(u'%', start + 7);
    if (end < 0) return {};
    return templateText.mid(start, end - start + 1);
}

// The result carries its own quotes: Hello prints as ["Hello"], and dropping the two brackets
// leaves "Hello". A JSON template therefore writes its placeholders without quotes.
QString jsonString(const QString& value) {
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));  // the array's only element
}

QString replaceAllCaseless(QString text, const QString& what, const QString& with) {
    return text.replace(what, with, Qt::CaseInsensitive);
}

// Decomposition splits an accented letter into base letter and mark, so "é" leaves "e". A
// character that has no ASCII part, such as "ß", disappears.
QString toAscii(const QString& text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (c.unicode() < 128) out += c;
    return out;
}

}  // namespace

QString createURLsInText(const QString& text) {
    static const QRegularExpression address(QStringLiteral("\\b(https?://[^\\s<>\"]+)"));
    QString out = text;
    out.replace(address, QStringLiteral("<a href=\"\\1\">\\1</a>"));
    return out;
}

ServerItemValues serverItemValues(const zuDbData& db, std::int64_t record, bool liveStream,
                                  const std::function<bool(const QString&)>& isStreamAddress) {
    ServerItemValues v;
    v.record = record;
    // Has to come before the clamp below, which reads any other negative number as record 0.
    if (record == -1) {
        v.title = QStringLiteral("Talk Break");
        v.length = QStringLiteral("1:00");
        v.lengthSeconds = QStringLiteral("60");
        v.category = QStringLiteral("ID/PSA");
        v.fileName = QStringLiteral("n/a");
        v.nowPlaying = v.title;
        return v;
    }
    // Every value goes on one line of plain text: a server shows it as one title, and a TCP
    // message, decoded again after the template is expanded, takes a line break for the end
    // of the message.
    const auto plain = [](const QString& value) { return plaintext::oneLine(value); };
    const auto filtered = [](const QString& value) {
        return Logging::filterStreamMetadata(plaintext::oneLine(value));
    };
    const std::int64_t r = record < 0 ? 0 : record;
    if (liveStream) {
        // The stream's current song comes from record 0; the item's own record stays for the
        // rest (its artist before the song, its year, notes, path and the like).
        v.title = plain(db.title(0, kMode));
        v.artist = plain(db.artist(0, kMode));
        v.album = plain(db.album(0, kMode));
        v.length = db.displayTime(0, kMode, false);
        v.lengthSeconds = QStringLiteral("240");
        v.category = plain(db.categories(0, kMode));
        v.fileName = QStringLiteral("n/a");
    } else {
        v.record = r;
        v.title = filtered(db.title(r, kMode));
        if (v.title.isEmpty()) v.title = QStringLiteral("N/A");
        v.artist = filtered(db.artistFull(r, kMode));
        v.album = filtered(db.album(r, kMode));
        v.length = db.displayTime(r, kMode, false);
        v.lengthSeconds = playlog::plainNumber(db.lengthSeconds(r, kMode));
        v.category = plain(db.categories(r, kMode));
        v.fileName = plain(db.filename(r, kMode));
    }
    // The title must also equal the item's own. While a live stream plays, v.title is record 0's,
    // so a song name sent by the stream differs from the item's title and is kept.
    if (isStreamAddress && isStreamAddress(v.title) &&
        v.title.compare(plain(db.title(r, kMode)), Qt::CaseInsensitive) == 0) {
        v.title = TR::TRLiveFeed();
        v.nowPlaying = v.title;
    } else {
        v.nowPlaying = QString::fromUtf8(ReadTagsMod::tagZuTrim(v.title.toUtf8(), true));
    }
    // Joined after the live feed text is chosen, so the artist stands before that text too. An
    // artist of nothing but spaces adds no dash.
    const QString artistFull = plain(db.artistFull(r, kMode)).trimmed();
    if (!artistFull.isEmpty()) v.nowPlaying = artistFull + QStringLiteral(" - ") + v.nowPlaying;
    v.year = plain(db.year(r, kMode));
    const QString bpm = db.bpm(r, kMode);
    // Zero and text that is no number both become empty, while "128" stays as written.
    v.bpm = bpm.toDouble() == 0 ? QString() : bpm;
    v.playCount = db.playcount(r, kMode);
    v.composer = plain(db.composer(r, kMode));
    v.lyricist = plain(db.lyricist(r, kMode));
    v.publisher = plain(db.publisher(r, kMode));
    v.recordID = plain(db.recordID(r, kMode));
    v.notes = createURLsInText(plain(db.notesSingleLine(r, kMode)));
    v.path = plain(db.filepath(r, kMode));
    return v;
}

double serverDelaySeconds(const QString& templateText) {
    const QString code = delayCode(templateText);
    if (code.isEmpty()) return 0;
    // "%Delay=2.5%" has 11 characters, 7 before the number and 1 after it, so mid(7, 3) gives 2.5.
    // Text that is no number gives 0.
    return code.mid(7, code.size() - 8).toDouble();
}

QList<ServerDestination> parseServerDestinations(const QString& templateText, const QString& users,
                                                 const QString& passwords) {
    QString text = templateText;
    // Escaped commas go first: in \," the later steps would otherwise take the comma and leave the
    // backslash behind. A comma before a quote is taken as part of JSON, so {"a":1,"b":2} stays in
    // one destination, while [1,2] needs \, to do so.
    text.replace(QStringLiteral("\\,"), kComma);
    text.replace(QStringLiteral(",\""), kCommaQuote + u'"');
    text.replace(QStringLiteral(", \""), kCommaSpaceQuote + u'"');
    const QString delay = delayCode(templateText);
    const QStringList fields = text.split(u',');
    const QStringList userFields = users.split(u',');
    const QStringList passwordFields = passwords.split(u',');
    QList<ServerDestination> destinations;
    // The limit counts positions in the template, empty ones included.
    for (int i = 0; i < 3 && i < fields.size(); ++i) {
        QString field = fields[i].trimmed();
        // The longer marks are restored before kComma. The other way round, their common beginning
        // would turn into a comma and leave the word "quote" in the address.
        field.replace(kCommaSpaceQuote, QStringLiteral(", "));
        field.replace(kCommaQuote, QStringLiteral(","));
        field.replace(kComma, QStringLiteral(","));
        if (!delay.isEmpty()) field.remove(delay, Qt::CaseInsensitive);
        field.remove(u'\r');
        field.remove(u'\n');
        // Longest run first: four spaces after the question mark shrink to one here and to none in
        // the last step.
        field.replace(QStringLiteral("?   "), QStringLiteral("?"));
        field.replace(QStringLiteral("?  "), QStringLiteral("?"));
        field.replace(QStringLiteral("? "), QStringLiteral("?"));
        if (field.isEmpty()) continue;
        ServerDestination d;
        const qsizetype sep = field.indexOf(QLatin1String("://"));
        if (sep >= 0) {
            d.scheme = field.left(sep).toLower();
            d.address = field.mid(sep + 3);
        } else {
            d.address = field;
        }
        if (d.scheme.isEmpty()) d.scheme = QStringLiteral("http");
        if (d.scheme == QLatin1String("telnet")) d.scheme = QStringLiteral("tcp");
        const QString host = d.address.section(u'/', 0, 0);
        const qsizetype colon = host.indexOf(u':');
        if (colon >= 0) {
            QString digits;
            // Digits are read up to the first other character, so "host:8000/x" gives 8000. Nine
            // of them at most always fit an int.
            for (const QChar c : host.mid(colon + 1)) {
                if (!c.isDigit()) break;
                digits += c;
            }
            d.port = digits.left(9).toInt();
        }
        // Paired by position in the template, not by place in the result: in "a,,c" the third user
        // belongs to c although the second field is skipped. A list that is too short gives empty
        // text.
        d.user = userFields.value(i);
        d.password = passwordFields.value(i);
        destinations << d;
    }
    return destinations;
}

QString expandServerRequest(const QString& address, const ServerItemValues& v, const QString& user,
                            const QString& password, const QByteArray& coverJpeg) {
    QString text = address;
    const qsizetype json = text.indexOf(QLatin1String("\\json"), 0, Qt::CaseInsensitive);
    const bool jsonForm = json >= 0;
    // Only the modifier itself is cut out. It switches the encoding of the account and the
    // timestamp as well as the item's values.
    if (jsonForm) text.remove(json, 5);
    const std::pair<const char*, QString> placeholders[] = {
        {"%Username%", user},
        {"%Password%", password},
        {"%NowPlaying%", v.nowPlaying},
        {"%Title%", v.title},
        {"%Artist%", v.artist},
        {"%Album%", v.album},
        {"%Year%", v.year},
        {"%Length%", v.length},
        {"%LengthSeconds%", v.lengthSeconds},
        {"%Category%", v.category},
        {"%BPM%", v.bpm},
        {"%PlayCount%", v.playCount},
        {"%Composer%", v.composer},
        {"%Lyricist%", v.lyricist},
        {"%Publisher%", v.publisher},
        {"%RecordID%", v.recordID},
        {"%Notes%", v.notes},
        {"%Filename%", v.fileName},
        {"%Path%", v.path},
    };
    for (const auto& [name, value] : placeholders) {
        // Percent-encoding also protects the later rounds of this loop: a title that reads
        // %Artist% becomes %25Artist%25, which no longer matches a placeholder.
        const QString encoded =
            jsonForm ? jsonString(value) : QString::fromLatin1(QUrl::toPercentEncoding(value));
        text = replaceAllCaseless(text, QLatin1String(name), encoded);
    }
    // Hex digits need no encoding, so the picture goes in bare, without quotes even in the JSON
    // form. No picture leaves nothing.
    text = replaceAllCaseless(text, QStringLiteral("%CoverArt%"),
                              QString::fromLatin1(coverJpeg.toHex().toUpper()));
    // The time of expansion, not of queueing. In a URL 13:05:00 becomes 13%3A05%3A00.
    const QString now = platform::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    text = replaceAllCaseless(
        text, QStringLiteral("%Timestamp%"),
        jsonForm ? jsonString(now) : QString::fromLatin1(QUrl::toPercentEncoding(now)));
    return text;
}

// Expects text that is still percent-encoded: the first replacement looks for encoded characters,
// and an encoded "&" or "=" inside a value cannot be taken for a separator.
QString cleanServerRequest(const QString& input) {
    QString text = input;
    text.replace(QStringLiteral("%2FRM%20"), QStringLiteral("%2FRM%C2%A0"));
    const qsizetype q = text.indexOf(u'?');
    // Gives the first parameter a leading "&" like the others, so one pattern fits them all. It is
    // taken out again at the end.
    if (q >= 0) text.insert(q + 1, u'&');
    static const QRegularExpression empty(QStringLiteral("&([a-zA-Z0-9]*)=&"));
    static const QRegularExpression emptyLast(QStringLiteral("&([a-zA-Z0-9]*)=$"));
    // Two passes, because a match uses up the "&" its neighbour needs: "&a=&b=&c=1" becomes
    // "&b=&c=1", then "&c=1". A name with other characters than letters and digits is left alone.
    text.replace(empty, QStringLiteral("&"));
    text.replace(empty, QStringLiteral("&"));
    const QRegularExpressionMatch last = emptyLast.match(text);
    if (last.hasMatch()) text.remove(last.capturedStart(), last.capturedLength());
    const qsizetype qa = text.indexOf(QLatin1String("?&"));
    if (qa >= 0) text.remove(qa + 1, 1);
    return text;
}

QString decodeTcpMessage(const QString& input) {
    QString text = input;
    // Escapes are replaced before percent-decoding, so a backslash inside a value, still %5C here,
    // cannot form a line break with the letters after it. \CRLF goes before \CR, which would leave
    // "LF" behind.
    text.replace(QStringLiteral("\\R"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\\CRLF"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\\CR"), QStringLiteral("\r"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\\LF"), QStringLiteral("\n"), Qt::CaseInsensitive);
    text = QUrl::fromPercentEncoding(text.toUtf8());
    // Runs before the \alphanum step, so with both codes "Café" ends as "Cafe"; with \alphanum
    // alone it ends as "Caf".
    if (text.contains(QLatin1String("\\ASCII"), Qt::CaseInsensitive)) {
        text.remove(QStringLiteral("\\ASCII"), Qt::CaseInsensitive);
        text = toAscii(text);
    }
    if (text.contains(QLatin1String("\\alphanum"), Qt::CaseInsensitive)) {
        text.remove(QStringLiteral("\\alphanum"), Qt::CaseInsensitive);
        static const QString kept = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890-= ");
        QString out;
        for (const QChar c : text)
            if (kept.contains(c.toLower())) out += c;
        text = out;
    }
    return text;
}

}  // namespace serverlog
