#pragma once
// The pane that shows one track list under a caption bar with a filter, the filter's results
// in a second list in its place, and a footer with the row count and time, a row-layout
// button, a progress wheel and a warning sign that opens a report. The main window holds
// two: the library pane on the left (kselIndex 1) and the play queue on the right (2). The
// rows live in the two lists; the pane wires their events to the main window's selection
// state and to its owner's events. Main thread only.
#include <QPalette>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/PlaylistFilter.h"
#include "controls/ZuList.h"
#include "library/PlaylistSort.h"

class QMimeData;
class ZuBevelHeader;
class ZuSearchHeader;
namespace ZuButtonMod {
class ZuButton;
}
namespace SkinColor {
class ZuLabelColor;
}

// The track list the pane holds, and what a drop on it hands the pane.
using PaneList = ZuList;
using PaneDropItem = ZuListDropItem;

class cPlaylistControl : public QWidget, public PlaylistSortPane {
    Q_OBJECT
  public:
    explicit cPlaylistControl(QWidget* parent = nullptr);

    // Children.
    ZuSearchHeader* header() const { return header_; }
    PaneList* list() override { return list_; }
    PaneList* listFiltered() const { return listFiltered_; }
    ZuBevelHeader* footer() const { return footer_; }
    ZuButtonMod::ZuButton* rowsDisplayedPlist() const { return rowsDisplayedPlist_; }
    QWidget* ProgressWheel1() const { return progressWheel_; }
    SkinColor::ZuLabelColor* ReportWarning() const { return reportWarning_; }
    // The list the user sees: listFiltered only while it shows and list does not.
    PaneList* listVisible() const;

    // Caption parts; each assignment recomposes the caption.
    QString ViewName() const { return viewName_; }
    void setViewName(const QString& name);
    QString playlistName() const { return playlistName_; }
    void setPlaylistName(const QString& name);
    QString CategoryName() const { return categoryName_; }
    void setCategoryName(const QString& name);
    QString SortOrder() const;
    void SortOrder(const QString& order) override;
    void setSortOrder(const QString& order) { SortOrder(order); }

    // The report behind the warning sign; non-empty shows the sign.
    QString ReportText() const { return reportText_; }
    void setReportText(const QString& text);
    // Closes the report window when it holds any text; otherwise opens it with this pane's
    // report, when there is one.
    void toggleReport();

    // The pane's set-up for its place in a window, once: the search field's menu of modes
    // (the library pane's with "Search All" first). Its window calls it as soon as its pane
    // host answers which pane is the library's, since a command can reach the field before
    // the pane is first shown; the first show does it for a pane no window set up.
    void Open();

    int kselIndex = 0;
    int myCount = 0;
    QString myTime;
    void updateTime_Count();
    void updateColors();

    // The filter: copies the pending rows of list that match into listFiltered and shows it,
    // hands a library pane's whole-library search to the owner, or returns to list. An
    // empty text with the mode "refresh" repeats the pane's last search.
    void Find(const QString& text, const QString& mode) override;
    bool listFilteredVisible() override;
    // The record fields the filter tests (the library's unless a test gives its own).
    PlaylistFilter::Fields* filterFields = &PlaylistFilter::libraryFields();
    // The source row of a filtered row (0: it maps to none), found again after list changed.
    int sourceRowOf(int filteredRow);

    // Handlers, as the children's events reach them.
    void header_Open();
    bool header_MouseDown(int x, int y);
    void header_NextFocus();
    void list_GotFocus(PaneList* l);
    void list_LostFocus();
    void list_Change();
    void listFiltered_Change();
    void list_CountChanged(int count);
    void listFiltered_CountChanged(int count);
    void list_TimeChange(PaneList* l, const QString& text);
    void list_DropObject(const PaneDropItem& item);
    void listFiltered_DropObject(const PaneDropItem& item);
    // The drop action a drag over the pane's lists announces; IgnoreAction leaves it as is.
    Qt::DropAction dragActionFor(const QMimeData& data) const;
    void rowsDisplayedPlist_MouseUp();
    void ReportWarning_MouseUp();

    static QString rowsIconOf(int mode);

    // The pending rows of list: the selected row or block one place up (down), or with
    // toTop (toBottom) to the first (last) position; `flash` lets the row-button flash run
    // the move to the top or the bottom when it ends.
    void moveup_click(bool toTop, bool flash);
    void movedown_click(bool toBottom, bool flash);

    // The owner's handler of the keys its lists do not use themselves; true: used.
    std::function<bool(const ZuListKey&, PaneList*)> onKeyDown;

  signals:
    void Action();
    void DoubleClick();
    void DropObject(const QMimeData* data, PaneList* list);
    void FindChange(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createChildren();
    void wireLists();
    void updateCaption();
    void updateCount(int count);
    void updateTime(const QString& text);
    void layoutChildren();
    void showList();
    void showFiltered();
    void bringInFiltered();
    // The progress wheel's light and dark looks.
    QPalette lightLook() const;
    QPalette darkLook() const;
    void publish(PaneList* l);
    void refreshSourceRows();
    // The moves themselves, once their checks have passed.
    void moveUp(PaneList& l, bool toTop);
    void moveDown(PaneList& l, bool toBottom);
    void lastSelectedRowBecomesCursor(PaneList& l);

    ZuSearchHeader* header_ = nullptr;
    PaneList* list_ = nullptr;
    PaneList* listFiltered_ = nullptr;
    ZuBevelHeader* footer_ = nullptr;
    ZuButtonMod::ZuButton* rowsDisplayedPlist_ = nullptr;
    QWidget* progressWheel_ = nullptr;
    SkinColor::ZuLabelColor* reportWarning_ = nullptr;

    QString viewName_, playlistName_, categoryName_, reportText_;
    QString findText_, findMode_;                     // the last search that was not a refresh
    std::vector<PlaylistFilter::SourceRef> sources_;  // per filtered row, from 1
    bool opened_ = false;
    bool forwardingDrag_ = false;
};
