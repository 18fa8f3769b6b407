#pragma once
// What the library tool windows reach of the main window: the window they open over, the
// rows of its left library list (the renamer and the tag import work on them, the duplicate
// scan fills them), a pass of the playback loop during a long run, and putting the left
// pane into its "Duplicates" view. Installed by the main window's library tools side; the
// default is no main window (no rows, nothing to show).
#include <QWidget>

#include "library/ZuListRows.h"
#include "platform/Seam.h"

class LibraryToolsHost {
  public:
    virtual ~LibraryToolsHost() = default;
    virtual QWidget* window() = 0;
    // The rows of the left pane's library list; null without a main window.
    virtual ZuListRows* leftList() = 0;
    virtual void mainloop() = 0;
    // Requests off, the library pane captioned "Duplicates" with no category or sort, its
    // list emptied and showing duplicates side by side; the left pane on the library view.
    virtual void showDuplicatesView() = 0;
};

class LibraryToolsHostDefaults final : public LibraryToolsHost {
  public:
    QWidget* window() override { return nullptr; }
    ZuListRows* leftList() override { return nullptr; }
    void mainloop() override {}
    void showDuplicatesView() override {}
};
template <>
struct SeamDefault<LibraryToolsHost> {
    using type = LibraryToolsHostDefaults;
};
