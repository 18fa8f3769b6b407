#pragma once
// What the library tools and the print windows ask of the main window, which lies above
// them, through `Seam<LibraryToolsHost>`: the track list of its left pane (the rows a tag
// re-import walks), one pass of its playback main loop (long runs keep playback going), the
// redraw of both panes' lists and the now-playing text once a run has changed records, and
// the text size of the library list, which printed pages follow. The defaults have no list,
// run nothing and print at the list's standard size.
#include "platform/Seam.h"

class ZuListModel;

class LibraryToolsHost {
  public:
    virtual ~LibraryToolsHost() = default;
    // The left pane's track list, or null.
    virtual ZuListModel* leftPaneList() = 0;
    virtual void mainloop() = 0;
    virtual void redrawTrackLists() = 0;
    virtual int libraryListFontSize() = 0;
    virtual void setSecondaryModalVisible(bool on) = 0;
};

class LibraryToolsHostDefaults : public LibraryToolsHost {
  public:
    // The library list's size when the main window has not set one.
    static constexpr int kStandardFontSize = 14;
    ZuListModel* leftPaneList() override { return nullptr; }
    void mainloop() override {}
    void redrawTrackLists() override {}
    int libraryListFontSize() override { return kStandardFontSize; }
    void setSecondaryModalVisible(bool) override {}
};

template <>
struct SeamDefault<LibraryToolsHost> {
    using type = LibraryToolsHostDefaults;
};
