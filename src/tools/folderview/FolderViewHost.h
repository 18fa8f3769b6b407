#pragma once
// What the folder view reaches of the main window: the selected record and the record
// buttons, the track list that holds the selection (none while the folder view has the
// focus), a pass of the playback loop during a long scan, the way back to the library
// list, the confirmation preference and showing the selected file. Installed by the main
// window's folder view side; the default is no main window.
#include <cstdint>

#include "platform/Seam.h"

class FolderViewHost {
  public:
    virtual ~FolderViewHost() = default;
    virtual void setCurrentSelectedRecord(std::int64_t record) = 0;  // then refreshButtons
    virtual void clearSelectionList() = 0;                           // multiSelectList := nil
    virtual void mainloop() = 0;
    virtual void showLibrary() = 0;  // swapLeftDisplay "library"
    // The confirmation dialogs are turned off in the preferences.
    virtual bool nodialogs() = 0;
    // Shows the current selected record's file in the file manager (a stream in the browser).
    virtual void showSelectedFile() = 0;
};

class FolderViewHostDefaults final : public FolderViewHost {
  public:
    void setCurrentSelectedRecord(std::int64_t) override {}
    void clearSelectionList() override {}
    void mainloop() override {}
    void showLibrary() override {}
    bool nodialogs() override { return false; }
    void showSelectedFile() override {}
};
template <>
struct SeamDefault<FolderViewHost> {
    using type = FolderViewHostDefaults;
};
