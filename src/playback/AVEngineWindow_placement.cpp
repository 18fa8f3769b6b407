// The visible player's view: one player's picture in the window at a time, every other view
// parked out of sight; and the display that the full-screen modes use.
#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "playback/AVEngineWindow.h"
#include "playback/MyPlayer.h"
#include "playback/VideoWindowServices.h"

namespace {

// Turns a null player into an exception, which leaves the rest of the showPlayerView block undone.
MyPlayer* required(MyPlayer* p, const char* what) {
    if (p == nullptr) throw NilObjectException(QString::fromUtf8(what));
    return p;
}

}  // namespace

// Shrinks the view to a one-pixel-wide strip two pixels above the window's bottom edge, so it is
// still in the window until park moves it.
void AVEngineWindow::collapse(QWidget* view) {
    view->setGeometry(0, height() - 2, 1, 40);
    view->repaint();
    repaint();
}

// Changes the place and keeps the size. An x equal to kParked is also the mark by which a view
// counts as already parked.
void AVEngineWindow::park(QWidget* view) {
    view->move(kParked, kParked);
    view->repaint();
    repaint();
}

// A null keep spares no control but the canvas.
void AVEngineWindow::collapseAndParkAllBut(QWidget* keep) {
    const QList<QWidget*> controls = windowControls();
    const auto inTheWindow = [&](QWidget* c) {
        return c != keep && c != canvas_ && c->x() != kParked;
    };
    for (QWidget* c : controls)
        if (inTheWindow(c)) collapse(c);
    // The test runs afresh here: collapse left x at 0, so the views just shrunk are picked up
    // again.
    for (QWidget* c : controls)
        if (inTheWindow(c)) park(c);
}

void AVEngineWindow::showPlayerView(std::int64_t index) {
    if (index == 5) return;  // the preview never takes the video window
    catchAll("AVEngine.showPlayerView", [&] {
        // Cleared first, so a throw below leaves no stale index behind; showMe and ChangeVidSize
        // read a negative value as player 0.
        lastPlayerVisible = -1;
        MyPlayer* p = required(player(index), "player");
        QWidget* v = viewFor(p);
        QWidget* a = viewFor(required(player(8), "player(8)"));
        const bool helperInUse = MP3PatchEnabled();

        if (playerHasVideo(index)) {
            collapseAndParkAllBut(v);
            // Must be set before ChangeVidSize, which lays out the view of this player; the three
            // -1 arguments keep the remembered mode and fixed size.
            lastPlayerVisible = index;
            ChangeVidSize(-1, -1, -1);
            if (vidshow != 2) {
                showMe();
                if (!shownFirstESCwarning_) videoFullExitWarning();
                shownFirstESCwarning_ = true;
            }
            if (helperInUse) {
                for (int slot = 0; slot <= 6; ++slot) {
                    MyPlayer* ipc = outOfProcessPlayer(slot);
                    if (ipc != nullptr && outOfProcessFoundHelper(ipc) && ipc != p)
                        outOfProcessHideMe(ipc, false);
                }
            }
            // Another player's picture has taken the window, so the ambient player stops.
            if (index != 8) required(player(8), "player(8)")->Stop();
        } else if (index != 8) {
            if (v != nullptr) {
                collapse(v);
                park(v);
            }
            if (Seam<VideoWindowServices>::get().ambientPlaylistRunning()) {
                collapseAndParkAllBut(a);
                MyPlayer* ambient = required(player(8), "player(8)");
                if (!ambient->isPlaying()) ambient->Play();
                lastPlayerVisible = 8;
                ChangeVidSize(-1, -1, -1);
                if (a != nullptr) a->repaint();
                repaint();
                if (helperInUse) {
                    for (int slot = 0; slot <= 6; ++slot) {
                        MyPlayer* ipc = outOfProcessPlayer(slot);
                        if (ipc != nullptr && outOfProcessFoundHelper(ipc) && ipc != player(8))
                            outOfProcessHideMe(ipc, false);
                    }
                }
            }
            if (isOutOfProcessPlayer(p)) outOfProcessHideMe(p, false);
        }
        updateTitle();
    });
}

// Gives 0 for one display or none, and 1 for two, wherever the window is.
std::int64_t AVEngineWindow::zoomOnScreen() {
    const QList<QRect> ds = displays();
    const int n = std::max<int>(1, static_cast<int>(ds.size()));
    if (n < 3) return n - 1;
    const int left = windowLeft(), top = windowTop();
    int found = 0;
    for (int i = 0; i < n; ++i) {
        const QRect& d = ds[i];
        // Both edges count and the last match wins: with displays 1920 wide side by side from 0, a
        // left of 1920 matches the first and second, giving 1.
        if (d.x() <= left && left <= d.x() + d.width() && d.y() <= top && top <= d.y() + d.height())
            found = i;
    }
    // 0 means the first display or no match; either way the second display is used.
    return found == 0 ? 1 : found;
}
