#pragma once
// Playback > Announce Selection on the main window: reads where the window's keyboard focus
// is and the selected record, and hands the announcement to the desktop's speech service.
// Made once as a child of the window by `attach`, which binds the menu item. Main thread.
#include <QObject>

#include "mainwindow/window/SelectionAnnouncer.h"

class form1;

class FormAnnounce final : public QObject {
    Q_OBJECT

  public:
    static FormAnnounce& attach(form1& window);

    // The menu command: true when it silenced a repeat; false otherwise and after a failure.
    bool PlaybackAnnounceSelection_Action();
    // What the command reads of the window.
    AnnounceFocus focus() const;
    std::optional<AnnounceRecord> record() const;

  private:
    explicit FormAnnounce(form1& window);
    void browserFocus(AnnounceFocus& f) const;

    form1& w_;
    SelectionAnnouncer announcer_;
};
