#pragma once
// The list box of the ambient video pane: the themed list box that takes the drag types its
// pane registers (file drops count as "path"), moves its own rows when they are dragged
// within it ("avpl" from this list), and tells its pane where the drop landed. The pointer
// shows a copy cursor while a drag from elsewhere passes over it. Main thread only.
#include <QStringList>
#include <functional>
#include <vector>

#include "controls/ZuListBox.h"

class AmbientListBox final : public ZuListBox {
    Q_OBJECT
  public:
    explicit AmbientListBox(QWidget* parent = nullptr);

    // The raw drag types a drop may carry; "avpl" needs no entry (only this list's own rows
    // are taken under it).
    QStringList acceptedTypes;
    // The drop's vertical offset from the top of the rows, as the drop handler reads it.
    int dropY() const { return dropY_; }
    // The drop index for a vertical offset: the upper two thirds of a row insert before it,
    // the lower third after it, below the last row appends.
    int dropIndexAt(int y) const;

    // Moves the selected rows, in their order, to stand before row `to` (an index of the list
    // as it was); their selection stays with them.
    void moveSelectedRows(int to);
    // Where a row of the list as it stood before the last move of selected rows stands after
    // it; the pane asks right after the move, before other changes of the rows.
    int rowAfterMove(int row) const;

    std::function<void()> DragEnter;
    std::function<void()> DragExit;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool accepts(const QMimeData& data, const QObject* source) const;
    int dropY_ = 0;
    // The last move: the rows taken (indexes before it, in order) and where they went in.
    std::vector<int> movedRows_;
    int movedTo_ = 0;
};
