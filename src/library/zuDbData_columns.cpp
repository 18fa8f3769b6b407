// The remaining text columns with their stored forms, and the volume level of column 13.
#include <cmath>

#include "core/encodedecode_time.h"
#include "library/zuDbData.h"

namespace {

// Each value is a position in a record's song array, so a changed number would make a getter and
// its setter work on another field's text.
enum Column {
    kPitchOffset = 8,
    kVolume = 13,
    kLastPlay = 15,
    kVocalist = 16,
    kNotes = 20,
    kRelatedArtist = 21,
    kLyricist = 23,
    kPublisher = 24,
    kRecordID = 25,
};

const QString kNoPitch = QStringLiteral("0.0%");
const QString kFiveSpaces = QStringLiteral("     ");
// Stands for a line break inside stored notes, so that a note of several lines fits in one cell.
constexpr QChar kPilcrow = QChar(0x00B6);

}  // namespace

QString zuDbData::pitchOffset(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    const QString& t = rec(index).song[kPitchOffset];
    return t.isEmpty() ? kNoPitch : t;
}

// Only the exact text "0.0%" becomes an empty cell, which the getter shows as "0.0%" again; a "0%"
// is stored as it comes.
void zuDbData::pitchOffset(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kPitchOffset, value == kNoPitch ? QString() : value);
}

QString zuDbData::lastPlay(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kLastPlay);
}

void zuDbData::lastPlay(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kLastPlay, value);
}

QString zuDbData::vocalist(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kVocalist);
}

void zuDbData::vocalist(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kVocalist, value);
}

// A cell of one space counts as no notes. Line breaks come back as carriage returns (character
// 13), whichever kind the setter was given.
QString zuDbData::notes(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    QString t = rec(index).song[kNotes];
    if (t == u" ") return {};
    t.replace(kPilcrow, QChar(13));
    t.replace(u'\t', kFiveSpaces);
    return t;
}

// CR LF must be replaced first: "a\r\nb" then holds one pilcrow, while replacing each character
// alone would store two breaks.
void zuDbData::notes(Index index, std::int64_t sortMode, const QString& value) {
    QString t = value;
    t.replace(QStringLiteral("\r\n"), QString(kPilcrow));
    t.replace(u'\n', kPilcrow);
    t.replace(u'\r', kPilcrow);
    t.replace(u'\t', kFiveSpaces);
    setColumn(index, sortMode, kNotes, t);
}

QString zuDbData::relatedArtist(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kRelatedArtist);
}

void zuDbData::relatedArtist(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kRelatedArtist, value);
}

QString zuDbData::lyricist(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kLyricist);
}

void zuDbData::lyricist(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kLyricist, value);
}

QString zuDbData::publisher(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kPublisher);
}

void zuDbData::publisher(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kPublisher, value);
}

QString zuDbData::recordID(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kRecordID);
}

void zuDbData::recordID(Index index, std::int64_t sortMode, const QString& value) {
    setColumn(index, sortMode, kRecordID, value);
}

// ---- Volume level: raw 0..255 in column 13, shown on a square-root listening curve ----

std::int64_t zuDbData::volumeLevelRaw(Index index, std::int64_t sortMode) const {
    // An unresolved record gives 0, but an empty cell gives 255, the level the setter stores as no
    // text.
    if (!resolve(index, sortMode)) return 0;
    const QString& t = rec(index).song[kVolume];
    if (t.isEmpty()) return 255;
    // Rounds up, so a stored "12.3" gives 13.
    return encodedecode::truncatedWhole(std::ceil(leadingNumber(t)));
}

void zuDbData::volumeLevelRaw(Index index, std::int64_t sortMode, std::int64_t raw) {
    setColumn(index, sortMode, kVolume, raw == 255 ? QString() : QString::number(raw));
}

// Works from the unrounded stored number and rounds up at the end: raw 64 gives the root of
// 64/255, about 0.501, times 255 = 127.75, so 128.
std::int64_t zuDbData::volumeLevel(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return 0;
    const QString& t = rec(index).song[kVolume];
    const double raw = t.isEmpty() ? 255.0 : leadingNumber(t);
    return static_cast<std::int64_t>(std::ceil(std::pow(raw / 255.0, 0.5) * 255.0));
}

// Squares the level's share of 255 to undo the root: level 128 gives 16384/255 = 64.25, stored as
// 65. Level 255 stays 255, which volumeLevelRaw stores as an empty cell.
void zuDbData::volumeLevel(Index index, std::int64_t sortMode, std::int64_t level) {
    const double x = static_cast<double>(level) / 255.0;
    const auto raw = static_cast<std::int64_t>(std::ceil(x * x * 255.0));
    volumeLevelRaw(index, sortMode, raw);
}
