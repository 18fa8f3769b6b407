#pragma once
// The four separation rules (artist with its related artists, album, title, and the same
// hour as yesterday) as pure tests of one playlist row against play-log lines, with the
// texts a clash is told by. Every comparison ignores letter case.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace rules {

// The library track of a playlist row, as the rules compare it: texts trimmed, a related
// artist shorter than 2 characters empty; all empty for a row without a track.
struct RowTrack {
    std::int64_t record = 0;
    QString artist, relatedArtist, title, album;
};

namespace separation {

enum class Rule { Artist, Album, Title, SameHour };

// The minutes (truncated toward zero) from the play on a log line to the row's start when
// the play lies in the window: distance < upper, and distance > lower unless lower is -1 or
// less. -1 when it does not, or when the line's date cannot be read. The logged seconds are
// not used. An unexpected error is reported and reads as no clash, never as one.
int timeSeparation(const QString& line, const QDateTime& rowStart, double upper, double lower);

// True when a logged play and the row count as the same artist: the artists equal, either
// related artist text found as a run of whole words in the other, or one's related artist
// equal to the other's artist. Empty texts never match.
bool artistConflict(const QString& logArtist, const QString& rowArtist, const QString& logRelated,
                    const QString& rowRelated);

// The minutes of the last line in `lines` that clashes with the row under the rule, with
// `minutes` as the rule's separation (unused by the same-hour rule, whose window is more
// than 1380 and less than 1500 minutes); none when no line clashes.
std::optional<int> lastClash(Rule rule, const RowTrack& row, const QStringList& lines,
                             const QDateTime& rowStart, double minutes);

// Whether the rule has something to compare on the row (artist, album or title present).
bool applies(Rule rule, const RowTrack& row);
// The limit handed to enforcement: the separation in whole minutes, 1500 for the same hour.
int limitMinutes(Rule rule, double minutes);

// The row's warning ("Band X or related artist played within 12 minutes.").
QString warningText(Rule rule, const RowTrack& row, int minutes);
// The notice for the report window when the row cannot be moved far enough.
QString noticeText(Rule rule, const RowTrack& row, const QDateTime& rowStart);

}  // namespace separation
}  // namespace rules
