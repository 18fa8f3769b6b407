#pragma once
// What the library tools and the print windows ask of the main window, which lies above
// them, through `Seam<LibraryToolsHost>`: the window they open over, the track list of its
// left pane (the rows a tag import or the renamer walks, the rows the duplicate scan fills),
// one pass of its playback main loop (long runs keep playback going), the redraw of both
// panes' lists and the now-playing text once a run has changed records, the text size of the
// library list, which printed pages follow, the application's secondary-modal flag, and
// putting the left pane into its "Duplicates" view. The defaults are no main window: no list,
// nothing run or shown, printing at the list's standard size.
#include <QWidget>

#include "library/ZuListRows.h"
#include "platform/Seam.h"

class ZuListModel;

class LibraryToolsHost {
  public:
    virtual ~LibraryToolsHost() = default;
    // The main window, the parent of the tool windows; null without one.
    virtual QWidget* window() = 0;
    // The left pane's track list, or null.
    virtual ZuListModel* leftPaneList() = 0;
    // The same list's rows, for the tools that need only the rows; null without a main window.
    virtual ZuListRows* leftList() = 0;
    virtual void mainloop() = 0;
    virtual void redrawTrackLists() = 0;
    virtual int libraryListFontSize() = 0;
    virtual void setSecondaryModalVisible(bool on) = 0;
    // Requests off, the library pane captioned "Duplicates" with no category or sort, its
    // list emptied and showing duplicates side by side; the left pane on the library view.
    virtual void showDuplicatesView() = 0;
};

class LibraryToolsHostDefaults : public LibraryToolsHost {
  public:
    // The library list's size when the main window has not set one.
    static constexpr int kStandardFontSize = 14;
    QWidget* window() override { return nullptr; }
    ZuListModel* leftPaneList() override { return nullptr; }
    ZuListRows* leftList() override { return nullptr; }
    void mainloop() override {}
    void redrawTrackLists() override {}
    int libraryListFontSize() override { return kStandardFontSize; }
    void setSecondaryModalVisible(bool) override {}
    void showDuplicatesView() override {}
};

template <>
struct SeamDefault<LibraryToolsHost> {
    using type = LibraryToolsHostDefaults;
};
