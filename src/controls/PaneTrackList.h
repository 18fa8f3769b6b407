#pragma once
// The part of the track list view that the playlist pane works with: the rows with their
// selection, the look fields the pane copies between its two lists, and the list's events.
// It stands in for the owner-drawn track list until that list joins the pane: it keeps the
// same names, paints its rows as plain lines and raises the same signals, so the pane swaps
// to the real list by changing the `PaneList` alias in cPlaylistControl.h.
#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "library/ZuListRows.h"

class QMimeData;

// What a drop on a list hands its owner.
struct PaneDropItem {
    const QMimeData* data = nullptr;
    Qt::DropAction action = Qt::IgnoreAction;
    int y = 0;
};

class PaneTrackList : public QWidget, public ZuListRows {
    Q_OBJECT
  public:
    using Color = std::uint32_t;

    explicit PaneTrackList(QWidget* parent = nullptr);

    bool allowDupSelection = false;
    bool isPreview = false;
    bool drawSelection = true;
    bool focused = false;
    int mode = 0;  // 0 compact, 1 normal, 2 expanded
    int rowHeight = 0;
    QString fontface;
    int fontsize = 0;
    QString sortOrder;
    QString dragType;
    QStringList acceptedDragTypes;
    Color backColorHi = 0, backColorLow = 0, backColorSpacer = 0, fontcolor = 0, requestsColor = 0;
    int selCount = 0;
    Index selectedRecordRaw = 0;

    int cueCount() const { return listCount - cueOffset; }
    // Stores nothing; raises CountChanged with the current cue count.
    void setCueCount(int);

    void addRow(Index record, bool reveal, const QString& metaKey = {},
                const QString& metaValue = {}, bool select = false);
    void deleteAllRows(bool redraw);
    // Removes rows first..last (absolute) with their meta and selection; raises CountChanged.
    void removeRows(int first, int last);
    bool Selected(int row);
    // Rows outside 1..listCount are ignored; True also makes the row the selected row.
    void setSelected(int row, bool on);
    void updateSelectionCount();
    // Bookkeeping (selected record, selection count) and Change when they moved; repaints.
    void Draw();
    void TotalTimeDisplay(int row, bool force) override;

  signals:
    void Change();
    void CountChanged(int count);
    void TimeChange(const QString& text);
    void GotFocus();
    void LostFocus();
    void myDoubleClick();
    void DragExit();
    void DropObject(const PaneDropItem& item);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void redraw() override { update(); }

  private:
    int rowPitch() const;

    int selCountOld_ = -1, selectedRowOld_ = -1, listCountOld_ = -1;
    Index selectedRecordOld_ = -1;
};
