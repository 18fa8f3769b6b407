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
#include <QRect>
#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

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

    // Interaction state (mouse and drops).
    int lastLitInsertPoint = 0;
    Index lastRecordOver = 0;
    int lastScrollPos = 0;
    bool MovedTracks = false;
    std::int64_t doubleClickTicks = 0;
    bool drawTipsNow = false;
    bool trackColorRefresh = false;
    // Where the first row's protected-track label was drawn last, for click tests.
    QRect DRMiconBounds;

    int cueCount() const { return listCount - cueOffset; }
    // Stores nothing; tells the owner the count.
    void setCueCount(int);

    void addRow(Index record, bool reveal, const QString& metaKey = {},
                const QString& metaValue = {}, bool select = false);
    void deleteAllRows(bool redraw);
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

    bool Selected(int row);
    void setSelected(int row, bool on);
    void updateSelectionCount();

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

  private:
    void ensureRow(Index row);
    bool rowsDecideSelection() const { return isPlaylist || allowDupSelection; }
    void selectShiftRange();
    void scrollCursorIntoView(int position);

    int isDirtyTrackCount_ = 0;
    std::uint64_t isDirtyHash_ = 0;
    std::unique_ptr<CalcListDurationThread> calcThread_;
};
