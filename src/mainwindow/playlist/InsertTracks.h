#pragma once
// Insert: the rows selected in the left pane go into the play queue above the playlist's
// selected row, or above the cued row when none is selected, so that they play next. Category
// rows of a previewed playlist become their category's next track by its rotation, load rows
// are left out, and tracks taken from one chosen category carry that category in their meta
// text. With the ambient video playlist on the right the tracks go into that list instead.
// The inserted tracks then leave the requests list (their notes stay for the cue).
//
// The adding guard (the main window's noAddNow) is held from the guard test to the end, on
// every way out: the missing-file alert runs a modal loop in which another add can arrive.
#include <QString>
#include <cstdint>
#include <vector>

class ZuListModel;

class InsertPorts {
  public:
    using Index = std::int64_t;
    virtual ~InsertPorts() = default;

    // The replace warning for the idle deck's track before the rows go in; true when the
    // operator keeps it (withdrawn once the track is no longer heard there).
    virtual bool keepCuedTrack() = 0;
    // The stored location of a record, and whether its media file is found (telling the
    // operator when it is not).
    virtual QString location(Index record) = 0;
    virtual bool fileFound(Index record) = 0;
    // Flashes the selection of both lists as feedback (runs later from a timer).
    virtual void flashBothLists() = 0;
    // The name of category number `number` of the library's list.
    virtual QString categoryName(int number) = 0;
    // The category's next track by its rotation; 0 or less when it has none.
    virtual Index nextOfCategory(const QString& name) = 0;
    // The ambient video playlist: the row the tracks go in before, and one insertion there.
    virtual int ambientInsertRow() = 0;
    virtual void ambientInsert(Index record, int row) = 0;
    // Takes the left pane's selected tracks off the requests list, keeping their notes.
    virtual void takeOffRequests() = 0;
};

namespace inserttracks {

using Index = std::int64_t;

// What the left pane and the right pane show.
struct Views {
    int catnum = 0;  // above 1: exactly one category chosen in the category browser
    QString currentView;
    QString currentViewRight;
};

struct Rows {
    std::vector<Index> records;
    std::vector<QString> metas;  // at the same indexes
};

// The meta line of tracks taken from a category: "category", tab, the name, carriage return.
QString categoryLine(const QString& name);

// The rows the left list's selection stands for, in its order.
Rows collect(ZuListModel& left, const Views& views, const QString& categoryLine,
             InsertPorts& ports);

// The whole command. Returns whether rows went in (false when it stopped early).
bool run(ZuListModel& left, ZuListModel& playlist, const Views& views, bool& noAddNow,
         InsertPorts& ports);

}  // namespace inserttracks
