#pragma once
// The row data of a track list (the library pane, the playlist and the other panes) as the
// library's search, sort and duration code sees it, without the widget that draws it. Rows
// are numbered from 1; entry 0 of each row array is unused. A row's record is > 0 for a
// library record, 0 for none, -1 for a break row and -3 for a marker row.
#include <QString>
#include <cstdint>
#include <vector>

class ZuListRows {
  public:
    using Index = std::int64_t;

    ZuListRows();
    virtual ~ZuListRows();

    std::vector<Index> listRecords;
    std::vector<QString> rowMetaRaw;
    std::vector<char> selectedRows;  // selection flag per row
    int listCount = 0;
    int cueOffset = 0;  // rows 1..cueOffset lie at and above the cue point
    bool isPlaylist = false;
    int selectedRow = 0;
    Index selectedRecord = 0;
    int rowCount = 0;  // rows that fit in the visible height
    int ScrollPosition = 0;
    double lengthInSeconds = 0;

    // Replaces the rows (records, empty metas, nothing selected).
    void setRows(const std::vector<Index>& records);
    // Grows the three row arrays together so that their last index is `last`.
    void resizeRows(Index last);
    Index rowRecord(int row) const;

    // Exchanges record, meta text and selection flag of rows a and b; the selected row
    // index follows its row.
    void swapRow(int a, int b);
    // Repaint: sets selectedRecord from the selected row (0 at or above the cue point, or
    // for a break or marker row), then asks the view to redraw.
    virtual void Draw();
    // The selected row counted from the cue offset; finds the selected record again when
    // the rows moved under it.
    virtual int listIndex();
    // Selects row cueOffset + position and scrolls it into view.
    virtual void listIndex(bool flag, int position);
    // Rebuilds the time caption from lengthInSeconds (the view's part).
    virtual void TotalTimeDisplay(int row, bool force);

  protected:
    virtual void redraw() {}
};
