#pragma once
// What the category browser reaches of the main window: the library pane's category choice
// and its match-all switch, the library pane's refill, the Requests button, and leaving the
// category view, and the track list that holds the current track selection. Installed by the main
// window's category side while it lives; the default is no main window.
#include "platform/Seam.h"

class ZuListModel;

class CatBrowserHost {
  public:
    virtual ~CatBrowserHost() = default;
    // form1.catnum: 1 all tracks, 0 uncategorized, 2 and on one category, -1 several.
    virtual int catnum() = 0;
    virtual void setCatnum(int catnum) = 0;
    virtual bool matchAll() = 0;
    virtual void setMatchAll(bool all) = 0;
    // form1.displaysongs(False), with the Requests button switched off.
    virtual void showChoice() = 0;
    // The main window leaves the category view (swapLeftDisplay "category").
    virtual void closeBrowser() = 0;
    // form1.multiSelectList: the track list whose selected rows a drop on a category takes
    // along; null when no list holds the selection.
    virtual ZuListModel* selectionList() = 0;
};

class CatBrowserHostDefaults final : public CatBrowserHost {
  public:
    int catnum() override { return 1; }
    void setCatnum(int) override {}
    bool matchAll() override { return false; }
    void setMatchAll(bool) override {}
    void showChoice() override {}
    void closeBrowser() override {}
    ZuListModel* selectionList() override { return nullptr; }
};
template <>
struct SeamDefault<CatBrowserHost> {
    using type = CatBrowserHostDefaults;
};
