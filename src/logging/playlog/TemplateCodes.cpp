/*
 * Fills the codes of a template text with the values of one library record. replaceKelvaraCodes
 * reads the values, then passes the text through replaceCode once per code, each pass working on
 * the result of the one before. Each value is first put on one line and then, unless escaping is
 * off, escaped for the place where its code stands, script or markup.
 */
#include "logging/playlog/TemplateCodes.h"

#include <QUrl>

#include "core/PlainText.h"
#include "core/ScriptText.h"
#include "core/TR.h"
#include "library/zuDbData.h"
#include "logging/playlog/CoverExport.h"
#include "platform/Seam.h"
#include "playback/AVEngineServices.h"

namespace playlog {

// The closing marks belong to the code, so a search for row 1 does not hit row 10, nor one for
// Length the code of LengthSeconds. A negative row gives the code without a number.
QString codeText(const QString& name, std::int64_t row) {
    QString code = QStringLiteral("<!--Kelvara ") + name;
    if (row >= 0) code += u' ' + QString::number(row);
    return code + QStringLiteral("-->");
}

// The apostrophe is replaced last: done first, the ampersand of its entity would be escaped again.
QString htmlEscaped(const QString& value) { return value.toHtmlEscaped().replace(u'\'', "&#39;"); }

QString pageValue(const QString& value, CodeEscaping escaping) {
    return plaintext::oneLine(
        value, escaping == CodeEscaping::Html ? plaintext::Tabs::Kept : plaintext::Tabs::ToSpace);
}

QString pageText(const QString& value, CodeEscaping escaping) {
    const QString text = pageValue(value, escaping);
    return escaping == CodeEscaping::Html ? htmlEscaped(text) : text;
}

// Compares the nearest opening and closing script tags up to the position. With a script opened at
// 10 and closed at 50, a code at 30 finds no closing tag (-1 < 10) and is inside; one at 80 finds
// 50 and is outside. A script never closed counts as open to the end.
bool insideScript(const QString& text, qsizetype position) {
    const qsizetype open =
        text.lastIndexOf(QLatin1String("<script"), position, Qt::CaseInsensitive);
    if (open < 0) return false;
    const qsizetype close =
        text.lastIndexOf(QLatin1String("</script"), position, Qt::CaseInsensitive);
    return close < open;
}

// The search runs over the text as it came in, so an inserted value is not searched in the same
// pass and cannot shift the script test. The code must not be empty, or the loop would never move
// on.
QString replaceCode(const QString& text, const QString& code, const QString& value,
                    CodeEscaping escaping) {
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(code, from, Qt::CaseInsensitive);
        if (at < 0) break;
        out += QStringView(text).mid(from, at - from);
        if (escaping == CodeEscaping::None)
            out += value;
        else
            out += insideScript(text, at) ? scripttext::escaped(value) : htmlEscaped(value);
        from = at + code.size();
    }
    // A hit always moves this past 0, so 0 means that the code does not occur.
    if (from == 0) return text;
    out += QStringView(text).mid(from);
    return out;
}

// At most three decimals, without trailing zeros: 215.5 gives "215.5", and 180 goes from "180.000"
// to "180", where the loop stops because the point is gone. A tiny negative such as -0.0001 ends
// as "-0" and is shown as "0".
QString plainNumber(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

}  // namespace playlog

namespace Logging {

QString replaceKelvaraCodes(const QString& text, const zuDbData& db, std::int64_t r,
                            std::int64_t row, playlog::CodeEscaping escaping) {
    using playlog::codeText;
    using playlog::replaceCode;
    constexpr std::int64_t m = 0;
    const QString title = db.title(r, m);
    const QString lengthSeconds = playlog::plainNumber(db.lengthSeconds(r, m));
    // A record number outside the library shows a length of nothing played.
    const QString length = db.displayTime(r, m, false);
    // Only the Title code shows the live feed text; the picture address below still uses the title
    // as stored.
    const QString shownTitle =
        Seam<AVEngineServices>::get().isStreamingURL(title) ? TR::TRLiveFeed() : title;
    const std::pair<const char*, QString> fields[] = {
        {"Title", shownTitle},
        {"Artist", db.artistFull(r, m)},
        {"Album", db.album(r, m)},
        {"BPM", db.bpm(r, m)},
        {"Categories", db.categories(r, m)},
        {"Composer", db.composer(r, m)},
        {"HighestChart", db.highestChart(r, m)},
        {"Lyricist", db.lyricist(r, m)},
        {"Notes", db.notesSingleLine(r, m)},
        {"Popularity", db.popularity(r, m)},
        {"RecordID", db.recordID(r, m)},
        {"Publisher", db.publisher(r, m)},
        {"Year", db.year(r, m)},
        {"Length", length.isEmpty() ? QStringLiteral("0:00") : length},
        {"LengthSeconds", lengthSeconds},
        {"Path", db.filepath(r, m)},
        {"Filename", db.filename(r, m)},
        {"UniqueID", db.UniqueID(r, m)},
        {"LastPlayDate", db.lastPlay(r, m)},
        {"PlayCount", db.playcount(r, m)},
    };
    QString out = text;
    for (const auto& [name, value] : fields)
        out = replaceCode(out, codeText(QLatin1String(name), row),
                          playlog::pageValue(value, escaping), escaping);

    const QString cover = saveCover(r, row);
    QString address =
        cover.isEmpty() ? QStringLiteral("Logo.png") : QStringLiteral("Artwork/") + cover;
    // Row -1 has one fixed picture name, whether or not a cover was saved; the two codes after the
    // picture still go by the cover.
    if (row == -1) address = QStringLiteral("NowPlaying.jpg");
    // Title and length in the query change the address with the track, so that a browser does not
    // show a cached picture under the same file name. Percent-encoding keeps quotes in a title
    // from ending the attribute.
    const QString picture = QStringLiteral("<img src=\"") + address + u'?' +
                            QString::fromLatin1(QUrl::toPercentEncoding(title)) + lengthSeconds +
                            QStringLiteral("\" alt=\"album artwork\" class=\"KelvaraArtwork\">");
    out = replaceCode(out, codeText(QStringLiteral("ArtworkTrueFalse"), row),
                      cover.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"), escaping);
    // The picture element is this program's own markup: inserted as it stands.
    out = replaceCode(out, codeText(QStringLiteral("Artwork"), row), picture,
                      playlog::CodeEscaping::None);
    out = replaceCode(out, codeText(QStringLiteral("ArtworkFile"), row),
                      cover.isEmpty() ? QString() : address, escaping);
    return out;
}

}  // namespace Logging
