#pragma once
// What the category editor reaches of the main window: the administration flag, a pass of
// the main loop during long work, the library pane's category and its refill, the track
// lists and deck labels redrawn after categories changed, and the category colours switch.
// Installed by the main window's category side while it lives; the default is no main window.
#include <QString>

#include "platform/Seam.h"

class CategoryWindowHost {
  public:
    virtual ~CategoryWindowHost() = default;
    virtual bool adminMode() = 0;
    virtual void mainloop() = 0;
    // The category entry the library pane shows (1: all tracks).
    virtual int libraryCategory() = 0;
    virtual void setLibraryCategory(int entry) = 0;
    // A category renamed (or merged into another): the category view's ticks take the new
    // name, so that its choice of several categories keeps the renamed one.
    virtual void categoryRenamed(const QString& oldName, const QString& newName) = 0;
    // The library pane's refill (`displaysongs`).
    virtual void displaysongs(bool refresh) = 0;
    // The library and playlist lists redrawn.
    virtual void redrawTrackLists(bool library, bool playlist) = 0;
    // The decks' track texts shown again.
    virtual void displayCurrent() = 0;
    // Category colours on in the track lists: the preferences' "Use Category Colors" box
    // ticked, whose own handler stores it and redraws the lists.
    virtual void useCategoryColors() = 0;
};

class CategoryWindowHostDefaults final : public CategoryWindowHost {
  public:
    bool adminMode() override { return false; }
    void mainloop() override {}
    int libraryCategory() override { return 0; }
    void setLibraryCategory(int) override {}
    void categoryRenamed(const QString&, const QString&) override {}
    void displaysongs(bool) override {}
    void redrawTrackLists(bool, bool) override {}
    void displayCurrent() override {}
    void useCategoryColors() override {}
};
template <>
struct SeamDefault<CategoryWindowHost> {
    using type = CategoryWindowHostDefaults;
};
