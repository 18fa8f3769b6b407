#pragma once
// The folders view of the main window's left pane: "Imported Folders" with a search field,
// the tree of the volumes, URL schemes, folders and files of the library, a filtered list
// in the tree's place while a search is set, and a footer counting the rows shown. Folders
// are filled when opened; the folders the operator opened are opened again, in batches of
// 666 every 200 ms, after each rebuild. Files found missing on disk show in red; rows are
// dragged as records, removed from the library and shown in the file manager. One pane for
// the program's run; main thread.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/folderview/FolderList.h"
#include "tools/folderview/FolderTree.h"

class QKeyEvent;
class QLineEdit;
class QMenu;
class QTimer;
class QTreeWidgetItem;
class ZuBevelHeader;
class ZuSearchHeader;

class folderViewControl final : public QWidget {
  public:
    explicit folderViewControl(QWidget* parent);

    // Builds the top level of the tree, or of the filtered list while a search is set.
    void updateList();
    // Runs (text not empty) or ends a search; `mode` "Filter List", "Filenames", "Folders".
    void Find(const QString& text, const QString& mode);
    void updateFooterStats();
    void ScrollbarRefreshTimer_Action();

    QTreeWidget* list() const { return list_; }
    // The list that shows: `list` while the search is empty, else the filtered one.
    QTreeWidget* visibleList() const;
    QTreeWidget* listFiltered() const { return listFiltered_; }
    ZuSearchHeader* header() const { return header_; }
    // The text box of the header's search field.
    QLineEdit* searchField() const;
    ZuBevelHeader* footer() const { return footer_; }
    bool removeEnableOK = false;
    QString searchText, searchMode;

    // One firing of the reopening of remembered folders (the CheckExpand timer's action).
    void CheckExpand_Action();
    bool expandPending() const;
    // One pass of the missing-file lookup over the rows in and just below the view (the
    // CheckMissing timer's action); at most a screenful of lookups.
    void CheckMissing_Action();
    bool missingCheckPending() const;

    // Row actions of either list.
    bool keyDown(QTreeWidget* from, QKeyEvent* event);
    // The track menu for the list's selection; null with no selected row. The caller pops it.
    QMenu* trackMenu(QTreeWidget* from);
    // Removes the records of the selected rows from the library, after asking.
    void RemoveSelected(QTreeWidget* from);
    // Menu handlers: true when a list of the pane has the focus and they acted.
    bool TrackRemoveFromLibrary();
    bool TrackShowFile();
    // The missing-folder alert's answer: true to remove the folder's records. Tests replace it.
    std::function<bool(const QString& message, const QString& location)> askMissingFolder;

    // The row's record, without a missing mark; 0 for a folder row.
    static std::int64_t recordOf(const QTreeWidgetItem* row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void header_Open();
    void layoutChildren();
    void addRows(QTreeWidgetItem* parent, QTreeWidget* target,
                 const std::vector<folderview::Node>& nodes);
    void expandRow(QTreeWidgetItem* row, bool filtered);
    void collapseRow(QTreeWidgetItem* row, bool filtered);
    void selectionChanged(QTreeWidget* from);
    std::vector<QTreeWidgetItem*> visibleRows(QTreeWidget* target) const;

    folderview::FolderList* list_;
    ZuSearchHeader* header_;
    folderview::FolderList* listFiltered_;
    ZuBevelHeader* footer_;
    QTimer* delayFind_;
    QTimer* checkExpand_;
    QTimer* scrollbarRefresh_;
    QTimer* checkMissing_;
    folderview::PathSnapshot snapshot_;
    folderview::Expanded expandedPaths;
    QString lastSearchText;
    int start_ = 0;
    std::int64_t lastTicks_ = 0;  // the footer waits till then during a long sweep
    struct TypeAhead {
        QString jumpMatch;
        std::int64_t jumpMatchClear = 0;
    } listJump_, filteredJump_;
    QTreeWidget* focusedList() const;
    void typeAhead(QTreeWidget* from, TypeAhead& state, const QString& key);
    void showFolder(QTreeWidget* from, QTreeWidgetItem* row);
    // A row as its path and kind, which outlive the row itself.
    struct RowKey {
        QString path;
        bool folder = false;
        bool operator==(const RowKey&) const = default;
    };
    static RowKey keyOf(const QTreeWidgetItem* row);
    static std::vector<RowKey> keysOf(const std::vector<QTreeWidgetItem*>& rows);
    void removeRows(QTreeWidget* from, const std::vector<RowKey>& targets);
};
