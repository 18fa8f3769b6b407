#pragma once
// The library side of the main window: the left pane's view switch, the global find, the
// library pane's events and the sort menu, on form1's panels, buttons and library pane.
// Made once by the window's Open as a child of the window; `of` finds it.
#include <QObject>
#include <vector>

#include "mainwindow/panes/GlobalFind.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/panes/LibraryPaneEvents.h"
#include "mainwindow/panes/LibrarySort.h"

class form1;
class QWidget;

class FormLibraryPanes final : public QObject,
                               public LeftPaneHost,
                               public GlobalFindHost,
                               public LibraryPaneHost,
                               public LibrarySortHost {
    Q_OBJECT

  public:
    // Makes the library side of the window, opens the library pane's lists, connects its
    // events and registers the sort and find menu items.
    static FormLibraryPanes& attach(form1& window);
    static FormLibraryPanes* of(const form1& window);

    LeftPaneViews& views() { return views_; }
    GlobalFind& find() { return find_; }
    // The records of the last global search, positions 1..count, until the pane's list
    // shows them itself.
    const std::vector<std::int64_t>& searchResults() const { return results_; }
    std::int64_t searchCount() const { return resultCount_; }

    // LeftPaneHost.
    std::int64_t ticks() const override;
    int windowWidth() const override;
    QRect paneCanvas() const override;
    bool globalSearchShowing() const override;
    void takeFocusFromControls() override;
    void emptySearchField() override;
    bool searchFieldFocused() const override;
    void hideScrollBars() override;
    bool adminGate() override;
    QRect panelRect(LeftPanel panel) const override;
    void placePanel(LeftPanel panel, const QRect& place) override;
    void slidePanel(LeftPanel panel, const QRect& target, const QEasingCurve& curve) override;
    void setPanelEnabled(LeftPanel panel, bool enabled) override;
    void setButtonLit(PaneButton button, bool lit) override;
    void setListEnabled(LeftPaneList list, bool enabled) override;
    void focusList(LeftPaneList list) override;
    void unfocusLibraryList() override;
    void clearSelectionHolder() override;
    void setLibraryPreview(bool preview) override;
    void setArrowButtons(bool addAllVisible, bool addNextVisible) override;
    bool addAllAllowed() const override;
    void displaysongs(bool refresh) override;
    void showKelvaraPlaylists(bool focus) override;
    void displayLoadedPreview() override;
    void rebuildCategoryBrowser() override;
    void rebuildFolderView() override;

    // GlobalFindHost.
    void stopJumpSearch() override;
    bool requestsLit() const override;
    void setRequestsLit(bool lit) override;
    QString paneViewName() const override;
    void setPaneViewName(const QString& name) override;
    void setPaneCategoryName(const QString& name) override;
    void swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly) override;
    void emptyLibraryList(bool searchResults) override;
    void fillWithMatches(const QString& text) override;
    void showResults() override;
    void clearAndFocusSearchField() override;
    void openSearchFieldWide() override;

    // LibraryPaneHost.
    void setKselIndex(int index) override;
    void setDragType(const QString& key) override;
    void acceptDrops(const QStringList& keys) override;
    void setViewName(const QString& name) override;
    void mainloop() override;
    void noteRequest() override;
    void arrowCursor() override;
    void removeSelectedPlaylistRows() override;
    void removeSelectedAmbientRows() override;
    bool optionHeld() const override;
    void addToPlaylist() override;
    void selectFirstUncuedRow() override;
    void insertBeforeSelected() override;
    void emptySearchText() override;
    void focusVisibleList() override;
    void scrollVisibleListToTop() override;
    void findGlobal(const QString& text) override;

    // LibrarySortHost.
    void showWait() override;
    void hideWait() override;
    void rebuildOrder(std::int64_t sortMode) override;
    void setSortLib(const QString& order) override;
    void redrawPlaylist() override;

  private:
    explicit FormLibraryPanes(form1& window);
    QWidget* panel(LeftPanel panel) const;
    QPoint originOf(const QWidget* widget) const;
    QWidget* savedPlaylistsList() const;
    void connectLibraryPane();
    void connectViewButtons();
    void registerMenuItems();

    form1& w_;
    LeftPaneViews views_;
    GlobalFind find_;
    std::vector<std::int64_t> results_;
    std::int64_t resultCount_ = 0;
    bool sectionsRestored_ = false;  // the playlists pane's sections, once a run
};
