#pragma once
// What the now-playing displays show: the compact deck's three lines and the colour of its
// texts and clocks, the on-air deck's lines when the queue stands at a break, and the record
// whose artwork the album-art view shows. Composed here from the queue and the library;
// the window puts it on its controls (displayCurrent).
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

#include "mainwindow/transitions/PlaylistQueue.h"

class zuDbData;

namespace NowPlayingDisplay {

struct Context {
    std::int64_t currentPlayingRecord = 0;
    bool discreteoutput = false;
    // With discrete outputs: the on-air deck plays on the left deck's player index.
    bool currentOnLeftOutput = true;
    // While the mixer shows, the album art keeps its picture.
    bool mixerShown = false;
    QColor foreground = Qt::black;  // the theme's foreground, for records without a colour
    // Shown in place of the record's album while a sub-track of its cue sheet plays; the
    // library keeps the record's own album.
    QString albumShown{};
};

struct Lines {
    bool atBreak = false;
    QColor color;
    QString title;   // compact deck, first line
    QString artist;  // second line, or the break notice
    QString info;    // third line
    // The album art's record (-1: no artwork); unset while the mixer shows.
    std::optional<std::int64_t> albumArtRecord;
};

// The queue stands at a break: a cue position on a row that is no record.
bool atBreak(const PlaylistQueue& queue);
// The notice of a break row: waiting for its serial trigger or for a segue; empty for a
// marker row or nothing.
QString breakNotice(const PlaylistQueue& queue);
// Album (year) | Top n | bpm | categories | plays, and the output tag with discrete outputs;
// `albumShown`, when not empty, stands for the album.
QString infoLine(const zuDbData& db, std::int64_t record, bool discreteoutput,
                 bool currentOnLeftOutput, const QString& albumShown = QString());
Lines compose(const PlaylistQueue& queue, zuDbData& db, const Context& context);

}  // namespace NowPlayingDisplay
