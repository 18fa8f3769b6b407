#pragma once
// One list of the folder view (the tree or the filtered list): rows with the record number
// of a file row in kRecordRole ("M" in front once the file was found missing), the path or
// folder prefix in kPathRole. It drags a file row as its record ("plst"), draws missing files
// in red (also when selected), and hands its keys and context clicks to the pane. It has no
// platform scroll bars: the program's floating bar lies over its right edge, shown when the
// list scrolls, when the pointer comes near the edge and at the pane's refreshes, and faded
// out after. Main thread.
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>

#include "controls/SkinColor.h"
#include "controls/ZuFloatingScrollBar.h"

namespace folderview {

constexpr int kRecordRole = Qt::UserRole;      // a file row's record ("1234", "M1234")
constexpr int kPathRole = Qt::UserRole + 1;    // a folder's prefix, a file's path
constexpr int kOpenRole = Qt::UserRole + 2;    // "*": to be opened by itself
constexpr int kLoadedRole = Qt::UserRole + 3;  // a folder whose children were added
constexpr int kExistsRole = Qt::UserRole + 4;  // "*": the file was looked up and exists

// The row's tag ("" for a folder, top or pending row); the record without its "M".
QString tagOf(const QTreeWidgetItem* row);
bool isMissing(const QTreeWidgetItem* row);

// Rows in the theme's list colours, as the program's other track lists: the bar colour behind
// them, the font colour for their text, and a selection in the font colour with the back
// colour's text while the list has the focus (a paler bar without it).
class FolderList final : public QTreeWidget,
                         public SkinColor::actionNotificationReceiver,
                         public ZuFloatingScrollBar::Owner {
  public:
    FolderList(QWidget* parent, const char* name);
    ~FolderList() override;
    void PerformAction() override;

    ZuFloatingScrollBar* FloatScroll = nullptr;
    // The bar's range, page and position from the rows shown.
    void FloatScrollRefresh();
    void scrollBarMoved(int value, bool now) override;
    bool scrollBarMayShow() const override;

    // The pane's key handler; true when it took the key.
    std::function<bool(QKeyEvent*)> onKey;
    // The pane's context menu at a global position.
    std::function<void(const QPoint&)> onContextMenu;

    // The row at the top of the view, counted in the rows shown; 0 when none.
    int firstShownRow() const;
    // Rows that fit in the view's height.
    int rowsInView() const;
    // What dragging the row carries: its record as "plst"; null for a row without a record.
    QMimeData* dragPayload(const QTreeWidgetItem* row) const;

  protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    SkinColor::ColorReceiverScope colours_{this};
};

}  // namespace folderview
