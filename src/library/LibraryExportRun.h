#pragma once
// The library export file, written a slice at a time: a header line of the 41 columns'
// localized titles, then one line of 41 tab-separated fields per track in title order, each
// line ended by a line feed. Each step builds the lines of as many tracks as fit in its time,
// so that the caller can let the main loop run between steps; a line reads its record when it
// is built, so changes made between steps show in the later lines. Main thread.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <chrono>
#include <vector>

#include "library/zuDbData.h"

class zuDb;

class LibraryExportRun {
  public:
    using Index = zuDbData::Index;

    // `hotkeys` names each record's hot key; where several keys name one record, the last
    // key in the table's order is written. A key naming no record (outside 0 to the record
    // count) fails with OutOfBoundsException.
    LibraryExportRun(zuDb& db, const QHash<QString, Index>& hotkeys);

    // The header line, its line end included.
    static QByteArray header();
    // Appends the lines of the next tracks to `out` until `budget` has passed; true once
    // every track is written. A library that lost tracks meanwhile ends at its new count.
    bool step(QByteArray& out, std::chrono::milliseconds budget);
    // The tracks written so far and the library's track count.
    Index position() const { return position_; }
    Index total() const;
    const zuDb& library() const { return db_; }

  private:
    QByteArray line(Index position);

    zuDb& db_;
    std::vector<QString> keyOf_;
    Index position_ = 0;
};
