#pragma once
// What the folder view reaches of the main window: the selected record and the record
// buttons, the track list that holds the selection (none while the folder view has the
// focus), a pass of the playback loop during a long scan, and the way back to the library
// list. Installed by the main window's folder view side; the default is no main window.
#include <cstdint>

#include "platform/Seam.h"

class FolderViewHost {
  public:
    virtual ~FolderViewHost() = default;
    virtual void setCurrentSelectedRecord(std::int64_t record) = 0;  // then refreshButtons
    virtual void clearSelectionList() = 0;                           // multiSelectList := nil
    virtual void mainloop() = 0;
    virtual void showLibrary() = 0;  // swapLeftDisplay "library"
};

class FolderViewHostDefaults final : public FolderViewHost {
  public:
    void setCurrentSelectedRecord(std::int64_t) override {}
    void clearSelectionList() override {}
    void mainloop() override {}
    void showLibrary() override {}
};
template <>
struct SeamDefault<FolderViewHost> {
    using type = FolderViewHostDefaults;
};
