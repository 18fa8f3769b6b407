#pragma once
// The program's lists as the preferences' Views page sets them: the font, the text size and
// the rows per track of the two track lists (the library's and the playlist's), which hold
// the live values, and the list boxes of the other panes and windows that follow the font
// and size; the redraws after a colour or colouring change. Installed by the main window
// while it lives; the defaults hold the start-up values and change nothing.
#include <QFont>
#include <QString>

#include "platform/Seam.h"
#include "preferences/views/ListTextSizes.h"

namespace prefs {

enum class TrackPane { Library, Playlist };

// The font a list draws with for its stored face ("System": the system font).
QFont listFont(const QString& fontface);

class ListsLook {
  public:
    virtual ~ListsLook() = default;
    // The library list's font face ("System" for the system font) and text size.
    virtual QString listFontFace() = 0;
    virtual int listFontSize() = 0;
    // Rows per track of a pane's list: 0 one, 1 two, 2 three.
    virtual int rowMode(TrackPane pane) = 0;

    // The face goes to both track lists (redrawn) and to the list boxes.
    virtual void setListFont(const QString& fontface) = 0;
    // The size goes to both track lists (redrawn); the list boxes take the full or the
    // compact size and row height.
    virtual void setListTextSize(const ListTextSizes& sizes) = 0;
    // The pane's list shows the rows per track and is redrawn.
    virtual void setRowMode(TrackPane pane, int mode) = 0;
    // The playlist's list, then the library's, redrawn (row colours changed).
    virtual void redrawTrackLists() = 0;
    // The category browser's list repainted (its names show the category colours).
    virtual void repaintCategoryList() = 0;
    // The windows and panes recoloured from the theme's list colours.
    virtual void recolourWindows() = 0;
    // The main window's floating scroll bars placed again.
    virtual void resizeFloatingScrollbars() = 0;
};

class ListsLookDefaults final : public ListsLook {
  public:
    QString listFontFace() override { return QStringLiteral("System"); }
    int listFontSize() override { return 13; }
    int rowMode(TrackPane) override { return 0; }
    void setListFont(const QString&) override {}
    void setListTextSize(const ListTextSizes&) override {}
    void setRowMode(TrackPane, int) override {}
    void redrawTrackLists() override {}
    void repaintCategoryList() override {}
    void recolourWindows() override {}
    void resizeFloatingScrollbars() override {}
};

}  // namespace prefs

template <>
struct SeamDefault<prefs::ListsLook> {
    using type = prefs::ListsLookDefaults;
};
