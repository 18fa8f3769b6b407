/*
 * Turns the text of a cue sheet into a list of sub-tracks sorted by start, and tells which of them
 * the play position has entered. parse normalises the text, cuts it in front of each TRACK line
 * and has entryOf read each block into a map. follow then compares the position with that list,
 * and remembers the sheet and the last start it gave so that a sub-track is not given twice in a
 * row.
 */
#include "logging/playlog/CueSheet.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/encodedecode_time.h"

namespace cuesheet {

namespace {

const QString kSeconds = QStringLiteral("seconds");
const QString kIndex = QStringLiteral("index");

void replaceFirst(QString& text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0) text.replace(at, what.size(), with);
}

bool hasStart(const Entry& entry) { return entry.contains(kSeconds); }

// A missing start reads as 0, the same as a real start at 0, which is why hasStart is asked
// separately.
double startOf(const Entry& entry) { return entry.value(kSeconds).toDouble(); }

}  // namespace

QString normalised(const QString& text) {
    QString t = text;
    // Pairs go first; otherwise the next step would turn each "\r\n" into two line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("”\n"), QStringLiteral("\"\n"));
    t.replace(QStringLiteral("“\n"), QStringLiteral("\"\n"));
    t.replace(QStringLiteral(" ”"), QStringLiteral(" \""));
    t.replace(QStringLiteral(" “"), QStringLiteral(" \""));
    t.replace(u'\t', u' ');
    // Lets a TRACK on the very first line match the patterns below and the cut in parse, which all
    // need a line end before it.
    t.prepend(u'\n');
    for (const char* indent : {"\n   TRACK ", "\n  TRACK ", "\n TRACK "})
        t.replace(QString::fromLatin1(indent), QStringLiteral("\nTRACK "), Qt::CaseInsensitive);
    return t;
}

Entry entryOf(const QString& block) {
    Entry entry;
    for (QString line : block.split(u'\n')) {
        line = line.trimmed();
        // Brings the spellings to "name: value": PERFORMER "Sun" becomes PERFORMER: Sun with a
        // closing quote, which is chopped below, and is stored as artist = Sun.
        replaceFirst(line, QStringLiteral(": \""), QStringLiteral(": "));
        replaceFirst(line, QStringLiteral(" \""), QStringLiteral(": "));
        // Must come before the general INDEX step, which would leave the "01" in the value.
        line.replace(QStringLiteral("INDEX 01 "), QStringLiteral("INDEX: "), Qt::CaseInsensitive);
        line.replace(QStringLiteral("INDEX "), QStringLiteral("INDEX: "), Qt::CaseInsensitive);
        if (line.endsWith(u'"')) line.chop(1);
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon < 0) continue;
        QString name = line.left(colon).toLower();
        if (name == QLatin1String("performer")) name = QStringLiteral("artist");
        // A repeated name overwrites the earlier value, so an INDEX 01 line after an INDEX 00 line
        // gives the start.
        entry.insert(name, line.mid(colon + 2));
    }
    // "03:25:10" loses its last three characters and "03:25" gives 205 seconds.
    const QString index = entry.value(kIndex);
    if (!index.isEmpty()) {
        // The frames and their colon are dropped; the rest is minutes and seconds (or hours,
        // minutes and seconds).
        entry.insert(kSeconds, QString::number(encodedecode::convertTimeDisplayToSeconds(
                                   index.left(std::max<qsizetype>(0, index.size() - 3)))));
    }
    return entry;
}

QString nowPlayingLine(const QString& title, const QString& artist, const QString& album) {
    QString line = title + QStringLiteral(" - ") + artist + QStringLiteral(" - ") + album;
    replaceFirst(line, QStringLiteral(" - - "), QStringLiteral(" - "));
    if (line.endsWith(QStringLiteral(" - "))) line.chop(3);
    return line;
}

std::optional<bool> Follower::parse(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    // The lookahead keeps the word TRACK in the piece that follows the cut.
    static const QRegularExpression cut(QStringLiteral("\n(?=TRACK )"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QStringList pieces = normalised(text).split(cut);
    entries_.clear();
    // The piece before the first TRACK is the sheet's own header.
    for (qsizetype i = 1; i < pieces.size(); ++i) entries_.push_back(entryOf(pieces[i]));
    // An empty list passes this test, and the last line then returns false for it.
    if (!std::all_of(entries_.begin(), entries_.end(), hasStart)) return std::nullopt;
    // Blocks with equal starts keep the order of the sheet.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return startOf(a) < startOf(b); });
    return !entries_.empty();
}

std::vector<SubTrack> Follower::follow(double position, double segue) {
    std::vector<SubTrack> entered;
    if (entries_.empty()) return entered;
    const qsizetype ubound = static_cast<qsizetype>(entries_.size()) - 1;
    const QString firstTitle = entries_.front().value(QStringLiteral("title"));
    // Another count or first title is taken as another sheet, and -1 matches no start, so its
    // first sub-track can be given.
    if (ubound != lastUbound_ || firstTitle.compare(lastTitle_, Qt::CaseInsensitive) != 0) {
        lastUbound_ = ubound;
        lastTitle_ = firstTitle;
        lastSecs_ = -1;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry next;
        // The last sub-track has no successor, so a temporary entry holding the segue point stands
        // in for it.
        Entry& following = i + 1 < entries_.size() ? entries_[i + 1] : next;
        if (!hasStart(following)) following.insert(kSeconds, QString::number(segue));
        const Entry& entry = entries_[i];
        if (!hasStart(entry)) continue;
        const double start = startOf(entry);
        const double end = startOf(following);
        // Both bounds are exclusive: with starts 0 and 205 and a segue at 400, position 205 enters
        // nothing, while 205.5 gives the second sub-track with length 195.
        if (!(start < position && position < end)) continue;
        const auto whole = static_cast<long long>(std::trunc(start));
        // The position is still in the sub-track given last, known by its start in whole seconds.
        if (whole == lastSecs_) continue;
        lastSecs_ = whole;
        entered.push_back({.title = entry.value(QStringLiteral("title")),
                           .artist = entry.value(QStringLiteral("artist")),
                           .album = entry.value(QStringLiteral("album")),
                           .seconds = start,
                           .length = end - start});
    }
    return entered;
}

}  // namespace cuesheet
