/*
 * Each TestTrack becomes one zuDb record, with its texts written straight into the columns. The
 * tests then reach the protected side of the store through thin wrappers, and read a whole sort
 * order as a list of record indexes.
 */
#pragma once
// A record store filled from short descriptions, for the search, sort and duration tests.
#include <QString>

#include "library/zuDb.h"

struct TestTrack {
    QString title{}, artist{}, artistLast{}, album{}, year{}, bpm{}, categories{}, path{};
    QString segue{}, cuein{}, playcount{}, uniqueID{};
};

class TestDb : public zuDb {
  public:
    Index add(const TestTrack& t) {
        const Index r = newRecord();
        title(r, 0, t.title);
        artist(r, 0, t.artist);
        artistLast(r, 0, t.artistLast);
        album(r, 0, t.album);
        year(r, 0, t.year);
        bpm(r, 0, t.bpm);
        // An empty text is not written here, so the column stays as newRecord left it.
        if (!t.categories.isEmpty()) setColumn(r, 0, 6, t.categories);
        // Tracks given no path still get different ones, as the record index is part of it: record
        // 3 gets /music/3.mp3.
        filepath(r, 0, t.path.isEmpty() ? QStringLiteral("/music/%1.mp3").arg(r) : t.path);
        segueTime(r, 0, t.segue);
        cueinTime(r, 0, t.cuein);
        playcount(r, 0, t.playcount);
        if (!t.uniqueID.isEmpty()) UniqueID(r, 0, t.uniqueID);
        return r;
    }
    void setColumnText(Index r, int col, const QString& v) { setColumn(r, 0, col, v); }
    const Record& record(Index r) const { return rec(r); }
    // The record indexes of sort order `mode`, positions 1..trackCount.
    std::vector<Index> order(int mode) const {
        std::vector<Index> out;
        for (Index p = 1; p <= trackCount(); ++p) out.push_back(dissort(p, mode));
        return out;
    }
};
