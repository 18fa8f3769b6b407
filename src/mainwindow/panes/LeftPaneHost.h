#pragma once
// What the left pane's view switch does to the main window: its panels, buttons and lists,
// the search field of the library pane and the refills of the views it shows.
#include <QEasingCurve>
#include <QRect>
#include <cstdint>

enum class LeftPanel { Library, CategoryBrowser, OpenPlaylists, FolderView };
enum class PaneButton { Category, OpenPlaylist, Requests };
enum class LeftPaneList { Library, Category, Folder, SavedPlaylists };

class LeftPaneHost {
  public:
    virtual ~LeftPaneHost() = default;

    virtual std::int64_t ticks() const = 0;  // the 1/60 s clock
    virtual int windowWidth() const = 0;
    virtual QRect paneCanvas() const = 0;  // MasterLibPlayCanvas

    // The library pane's search field holds text in its search-all mode.
    virtual bool globalSearchShowing() const = 0;
    // The window takes the keyboard focus from its controls.
    virtual void takeFocusFromControls() = 0;
    // Empties the search field, runs the find at once with the empty text and closes the
    // field (findClear without taking the focus).
    virtual void emptySearchField() = 0;
    // ksel is 4: a search field's text box has the focus.
    virtual bool searchFieldFocused() const = 0;

    virtual void hideScrollBars() = 0;
    // isAdminModeElseShowLogin: false after it has shown the password window.
    virtual bool adminGate() = 0;

    virtual QRect panelRect(LeftPanel panel) const = 0;
    // Puts the panel at the place at once and shows it.
    virtual void placePanel(LeftPanel panel, const QRect& place) = 0;
    virtual void slidePanel(LeftPanel panel, const QRect& target, const QEasingCurve& curve) = 0;
    virtual void setPanelEnabled(LeftPanel panel, bool enabled) = 0;
    virtual void setButtonLit(PaneButton button, bool lit) = 0;

    virtual void setListEnabled(LeftPaneList list, bool enabled) = 0;
    virtual void focusList(LeftPaneList list) = 0;
    virtual void unfocusLibraryList() = 0;
    virtual void clearSelectionHolder() = 0;           // multiSelectList := nil
    virtual void setLibraryPreview(bool preview) = 0;  // the library list's isPreview
    virtual void setArrowButtons(bool addAllVisible, bool addNextVisible) = 0;
    // The Add All rule: visible unless the interface buttons are hidden and its box is off.
    virtual bool addAllAllowed() const = 0;

    virtual void displaysongs(bool refresh) = 0;
    virtual void showKelvaraPlaylists(bool focus) = 0;
    virtual void displayLoadedPreview() = 0;
    virtual void rebuildCategoryBrowser() = 0;  // buildCatList and a repaint
    virtual void rebuildFolderView() = 0;       // updateList(nil)
};
