#pragma once
// The main window's lists as the preferences' Views page sets them: both panes' track
// lists (which hold the live font, size and rows per track) and the list boxes of the open
// playlists pane, the folder view, the category browser, the log window and the sound-effect
// pads. Made once as a child of the window by `attach`; installed while it lives.
#include <QObject>

#include "platform/Seam.h"
#include "preferences/views/ListsLook.h"

class form1;

class FormListsLook final : public QObject, public prefs::ListsLook {
    Q_OBJECT

  public:
    static FormListsLook& attach(form1& window);

    QString listFontFace() override;
    int listFontSize() override;
    int rowMode(prefs::TrackPane pane) override;
    void setListFont(const QString& fontface) override;
    void setListTextSize(const prefs::ListTextSizes& sizes) override;
    void setRowMode(prefs::TrackPane pane, int mode) override;
    void redrawTrackLists() override;
    void repaintCategoryList() override;
    void recolourWindows() override;
    void resizeFloatingScrollbars() override;

    // The preferences window's colour refresh when the window is made, else the windows'.
    void refreshColours();

  private:
    explicit FormListsLook(form1& window);

    form1& w_;
    ScopedSeam<prefs::ListsLook> installed_{this};
};
