#pragma once
// The playlist pane's filter as plain logic: which record fields a search mode tests, the
// match test of one row, and the mapping of a filtered row back to its source row. A
// filtered row remembers its source row together with that row's record and meta text, so
// after rows moved or went away it is found again by identity, or maps to no row at all,
// and a selection in the filter never lands on another track.
#include <QString>
#include <cstdint>

class ZuListRows;

namespace PlaylistFilter {

using Index = std::int64_t;

// The seven fields the filter tests: 0 title key, 1 artist key, 2 album key (first TAB field,
// accents removed), 3 year, 4 categories, 5 BPM, 6 notes.
class Fields {
  public:
    virtual ~Fields() = default;
    virtual QString field(int index, Index record) = 0;
};
// The library's own fields (empty texts while there is no library).
Fields& libraryFields();

constexpr int kFieldCount = 7;
// The one field a mode names ("Titles" ... "Notes", any case), or -1 for all seven.
int fieldForMode(const QString& mode);
// Whether `needle` (accents removed) occurs in the tested field(s) of `record`, ignoring case.
bool rowMatches(Fields& fields, const QString& needle, Index record, int fieldIndex);

// A filtered row's source: the row number when it was filtered, and what that row held.
struct SourceRef {
    int row = 0;
    Index record = 0;
    QString meta;
};
SourceRef sourceOf(const ZuListRows& list, int row);
// The row that now holds the source: its old row when it still does, else the nearest
// pending row with the same record and meta text; 0 when none does.
int resolve(const ZuListRows& list, const SourceRef& source);

}  // namespace PlaylistFilter
