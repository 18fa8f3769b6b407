/*
 * Passes the menu's questions and commands straight on to the main window, keeping no state of its
 * own beyond the window reference. The member that serves the library tools is built before this
 * constructor's body and destroyed after the destructor's, so its seam is installed first and
 * withdrawn last.
 */
#include "mainwindow/FormMenuWindow.h"

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/form1.h"
#include "mainwindow/window/FullScreenMode.h"

FormMenuWindow::FormMenuWindow(form1& window) : window_(window) {
    Seam<MenuMainWindow>::install(this);
}

FormMenuWindow::~FormMenuWindow() {
    if (&Seam<MenuMainWindow>::get() == this) Seam<MenuMainWindow>::install(nullptr);
}

QWidget* FormMenuWindow::window() { return &window_; }

bool FormMenuWindow::playlistStarted() { return window_.playlistStarted; }

int FormMenuWindow::playlistCueCount() {
    cPlaylistControl* pane = window_.cPlaylist();
    const ZuList* list = pane ? pane->list() : nullptr;
    // Without a pane or a list the count is 0, the same answer as for a list whose own count is 0.
    return list ? list->cueCount() : 0;
}

void FormMenuWindow::playstart_click() { window_.playstart_click(); }

void FormMenuWindow::segway_clicked() { window_.segway_clicked(); }

void FormMenuWindow::autoseg_click() { window_.autoseg_click(); }

void FormMenuWindow::addrnd() { window_.addrnd(); }

// The seam holds only a plain pointer, so the caller must keep the returned pointer: releasing the
// last copy runs the destructor, which withdraws the object from the seam.
std::shared_ptr<FormMenuWindow> form1::makeMenuWindow(form1& window) {
    return std::make_shared<FormMenuWindow>(window);
}

void FormMenuWindow::PlayPauseBreak() { window_.PlayPauseBreak(nullptr, false); }

void FormMenuWindow::rewind_click() { window_.rewind_click(); }

void FormMenuWindow::fastforward_click() { window_.fastforward_click(); }

void FormMenuWindow::playcurend_click() { window_.playcurend_click(); }

void FormMenuWindow::mixer_click() { window_.mixer_click(); }

void FormMenuWindow::FullScreenMode(bool enter) { fullscreen::FullScreenMode(window_, enter); }

void FormMenuWindow::mainloop() { window_.mainloop(); }
