#pragma once
// The data of a track list without its widget: the rows (record, meta text and selection
// flag of each row, kept aligned), the cue offset that splits history from pending rows,
// the selection with its cursor, the scroll position, the geometry of the last paint and the
// bookkeeping every change ends in. The widget (ZuList) paints it and turns its hooks into
// signals. Main thread only; the duration thread works on a copy of the records.
//
// Rows are numbered from 1 to listCount; position n counts from the cue offset (row
// cueOffset + n). Record numbers: 1 and above a library record, 0 an empty row, -1 a break,
// -3 a marker, -4 a category directive, -5 a load directive.
#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class QFontMetricsF;

#include "controls/ZuListServices.h"
#include "library/ZuListRows.h"

class CalcListDurationThread;

class ZuListModel : public ZuListRows {
  public:
    using Color = std::uint32_t;
    // Rows the arrays hold without growing.
    static constexpr Index kPreparedRows = 100000;

    ZuListModel();
    ~ZuListModel() override;

    // Record facts; the library object unless a test gives its own.
    ZuListLibrary* library = &ZuListLibrary::standard();

    // Look and kind of the list.
    bool allowDupSelection = false;
    bool isPreview = false;
    bool drawSelection = true;
    bool focused = false;
    int mode = 0;  // 0 minimum, 1 normal, 2 expanded; others paint no rows
    QString fontface;
    int fontsize = 0;
    QString sortOrder;
    QString dragType;
    Color backColorHi = 0, backColorLow = 0, backColorSpacer = 0, fontcolor = 0, requestsColor = 0;

    // Geometry of the last paint (0 until the first).
    int lineSpace = 0, rowHeight = 0, rowSpace = 0, topmargin = 0;
    std::vector<int> column3widths = std::vector<int>(51, 0);
    std::vector<int> column4widths = std::vector<int>(51, 0);
    std::array<int, 11> columnwidth{};

    // Selection: in a playlist or with allowDupSelection the row flags decide, elsewhere
    // the set of selected record numbers.
    int selCount = 0;
    Index selectedRecordRaw = 0;
    std::set<Index> selectedRecords;

    // Rule warnings 1..4: (i, 0) warning text, (i, 1) record number as text.
    std::array<std::array<QString, 2>, 6> RuleWarnings{};
    // Whether one of the four rule warnings concerns the record.
    bool hasRuleWarning(Index record) const;

    // Interaction state (mouse and drops).
    int lastLitInsertPoint = 0;
    Index lastRecordOver = 0;
    int lastScrollPos = 0;
    bool MovedTracks = false;
    double doubleClickTicks = 0;  // when the last single click was made (clickticks)
    bool drawTipsNow = false;
    bool trackColorRefresh = false;
    // Where the first row's protected-track label was drawn last, for click tests.
    QRect DRMiconBounds;

    int cueCount() const { return listCount - cueOffset; }
    // Stores nothing; tells the owner the count.
    void setCueCount(int);

    void addRow(Index record, bool reveal, const QString& metaKey = {},
                const QString& metaValue = {}, bool select = false);
    // Empties the list. A playlist clears every in-playlist mark, or with `playedMarksStay`
    // only the marks of rows in the playlist.
    void deleteAllRows(bool redraw, bool playedMarksStay = false);
    Index CuedRecord(int position) const;
    void setCuedRecord(int position, Index record);
    // Seconds until the row at `position` starts.
    double calcSelTime(int position);
    void calculateTotalListTime();

    // Meta text: key TAB value CR lines, keys compared without case.
    static QString metaValue(const QString& meta, const QString& key);
    static QString metaWith(const QString& meta, const QString& key, const QString& value);
    QString rowMeta(int row, const QString& key) const;
    void setRowMeta(int row, const QString& key, const QString& value);

    // Row editing. Each operation checks its rows before it changes anything, so record,
    // meta text and selection flag of every row stay together; a refused edit is reported
    // and leaves the list as it was. The running total and, in a playlist, the records'
    // in-playlist marks follow every edit.
    // `position` counts from the cue point (1 = first pending row); negative = the current row.
    void insertRow(Index record, int position, bool makeCurrent, const QString& metaKey = {},
                   const QString& metaValue = {}, bool select = false);
    void insertRows(const std::vector<Index>& records, int position,
                    const std::vector<QString>& metas, bool select);
    // These take row numbers (1..listCount).
    void moveRow(int from, int to);
    void moveSelectedRows(int target);
    void swapRow(int a, int b);
    void replaceTrack(int row, Index record, bool select);
    // Removes the selected rows, or with `purge` the rows of record 0 and of records whose
    // file path is empty (break and other special rows stay).
    void removeSelectedRows(bool purge, bool redraw);
    // The list index of the first pending row whose `key` is absent or empty; one past the
    // last pending row when every one has it.
    int firstRowWithoutMetaKey(const QString& key) const;

    // The time caption: ", total" and, in a playlist, " \u2022 start in period" for the row
    // at `position` (from the cue point; -1 the current row), as of `now`. The start time
    // is kept per list for the same row and rows ahead of it unless `force`.
    QString timeCaption(int position, bool force, const QDateTime& now);

    // Selection: in a playlist or with allowDupSelection each row on its own, elsewhere by
    // record (every row of a selected record reads as selected). Played rows never stay
    // selected.
    bool Selected(int row);
    void setSelected(int row, bool on);
    void updateSelectionCount();
    // Selects every pending row (every row outside a playlist); the first becomes current.
    void selectAll();

    // Whether the pending count or the first depth + 1 pending records changed since the
    // last call.
    bool isDirtySinceLastAsked(int depth);

    int listIndex() override;
    void listIndex(bool exclusive, int position) override;

    // Bookkeeping after a change (coming-up output or total time, cursor record, Change and
    // CountChanged, scroll bar range), then a repaint request.
    void Draw() override;
    // The bookkeeping part of Draw alone.
    void drawBookkeeping();

    // The absolute row shown in display slot s (slot 1 of a playlist is pinned).
    Index slotRow(int slot) const;
    // A playlist row's label in its slot: "NEXT" in the pinned slot, "END" on the last row,
    // else its number counted from the cue point.
    QString rowLabel(int slot, Index row) const;
    // Line 1's room for each shown slot's label (playlists only; rows past the end get none).
    // `section`, when given, is 800 + the slot whose label is measured (the painting's
    // error report).
    void reserveRowLabelWidths(const QFontMetricsF& metrics, int lastSlot, int* section = nullptr);
    // The display slot under y pixels from the top, with the geometry of the last paint.
    int slotAt(double y) const;
    int pitch() const { return rowHeight + rowSpace; }
    Index recordAt(Index row) const;

  protected:
    // Live modifier keys (Command is Ctrl, Control is Meta).
    virtual Qt::KeyboardModifiers modifiers() const { return {}; }
    virtual void raiseChange() {}
    virtual void raiseCountChanged(int /*count*/) {}
    virtual void requestRepaint() {}
    virtual void showScrollBar() {}
    virtual void pushScrollRange(int /*maximum*/, int /*pageStep*/, int /*value*/) {}
    void redraw() override { requestRepaint(); }

    // Values at the last Change and the last scroll-bar refresh.
    int selCountOld = 0, selectedRowOld = 0, listcountOld = 0, ScrollPositionOld = 0,
        cueoffsetOld = 0, rowCountOLD = 0;
    Index selectedRecordOld = 0;

    virtual void stopTipTimer() {}

  private:
    void ensureRow(Index row);
    int resolvePosition(int position);
    void checkRow(int row, const char* what) const;
    void insertAt(Index row, Index record, const QString& meta, bool select);
    void addLength(Index record, double sign);
    // In a playlist: a track on a pending row, marked and counted into the total.
    void addTrack(Index record);
    bool rowsDecideSelection() const { return isPlaylist || allowDupSelection; }
    void selectShiftRange();
    void scrollCursorIntoView(int position);

    int isDirtyTrackCount_ = 0;
    QByteArray isDirtyHash_;
    std::unique_ptr<CalcListDurationThread> calcThread_;
    // The last start time worked out: for which row, over which rows ahead of it.
    struct SelTime {
        int position = 0;
        std::uint64_t rowsAhead = 0;
        double seconds = 0;
        bool valid = false;
    } lastSelTime_;
};
