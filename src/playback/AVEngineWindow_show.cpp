// Showing and hiding the video window: the shown flag, the title overlay, the presentation
// mode around full-screen video, keeping the machine and the display awake while a video is
// presented (the system activity's video reason), the one unseen show of a run, and giving
// the window back to the ambient video when a main player gives up its video.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/encodedecode_activity.h"
#include "platform/Seam.h"
#include "platform/video/VideoPresentation.h"
#include "playback/AVEngineWindow.h"
#include "playback/MyPlayer.h"
#include "playback/VideoWindowServices.h"

void AVEngineWindow::showMe() {
    const std::int64_t v = lastPlayerVisible < 0 ? 0 : lastPlayerVisible;
    MyPlayer* p = player(v);
    if (p != nullptr && isOutOfProcessPlayer(p))
        outOfProcessShowMe(p);  // the AV helper's own window shows the video
    else
        show();
    showing = true;
    VideoWindowServices& services = Seam<VideoWindowServices>::get();
    if (services.titleOverlayOn()) {
        services.ShowNowPlayingOverlay();
        services.setTitleOverlayVisible(true);
    }
    encodedecode::updateActivity(encodedecode::Activities::Video, true);
    if (windowState() & Qt::WindowFullScreen) {
        activateWindow();
        setFocus();
    }
}

void AVEngineWindow::hideMe() {
    hide();
    showing = false;
    VideoWindowServices& services = Seam<VideoWindowServices>::get();
    if (services.titleOverlayExists()) services.setTitleOverlayVisible(false);
    for (int slot = 0; slot <= 6; ++slot) {
        if (MyPlayer* ipc = outOfProcessPlayer(slot)) outOfProcessHideMe(ipc, true);
    }
    showMenuBar(true);
    encodedecode::updateActivity(encodedecode::Activities::Video, false);
}

namespace {

std::optional<bool>& placesForTesting() {
    static std::optional<bool> places;
    return places;
}

// X11 puts a window where it is placed; Wayland leaves the place to the compositor, and the
// offscreen platform shows nothing anywhere.
bool platformPlacesWindows() {
    if (placesForTesting()) return *placesForTesting();
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb");
}

// Left of every screen, as far as a window's place can lie: X11 carries a place in 16 bits.
int farLeftOfEveryScreen(int width) {
    constexpr int kFarthest = -32768;
    int left = -32000;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        left = std::min(left, screen->virtualGeometry().left() - width - 100);
    return std::max(left, kFarthest);
}

}  // namespace

bool AVEngineWindow::offEveryScreen() const {
    const QRect frame = frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(frame)) return false;
    return true;
}

void AVEngineWindow::setPlacesWindowsForTesting(std::optional<bool> places) {
    placesForTesting() = places;
}

void AVEngineWindow::showUnseenForOnePass() {
    if (showing || isVisible()) return;  // already shown: hiding it would take its picture
    const UnseenShow shown = showUnseen();
    // The hide waits for the next pass of the event loop rather than running one here: a
    // pass run from inside a player's open would let the timers reach that player half open.
    QTimer::singleShot(0, this, [this, shown] { putBackAfter(shown); });
}

AVEngineWindow::UnseenShow AVEngineWindow::showUnseen() {
    UnseenShow shown{pos(), viewerLeft, viewerTop, windowOpacity(), platformPlacesWindows()};
    setWindowOpacity(0);
    if (shown.placed) {
        // A window manager may keep a window it manages partly on the screen wherever it is
        // placed (openbox does), and lists it in the task bar: for the show the window goes
        // past the window manager, changed in place on the window system's own window.
        winId();
        setBypassWindowManager(true);
        move(farLeftOfEveryScreen(frameGeometry().width()), shown.place.y());
    } else {
        // Where the window cannot be placed, transparency alone does not keep it off the
        // screen (not every compositor honours it), nor out of the task bar: it is shown
        // without a window on the screen at all.
        setAttribute(Qt::WA_DontShowOnScreen, true);
    }
    show();
    return shown;
}

void AVEngineWindow::putBackAfter(const UnseenShow& shown) {
    const bool wanted = showing;  // shown on purpose meanwhile: it stays, where it belongs
    // Hidden first either way: what the show changed takes effect at the window's next show.
    if (wanted)
        hide();
    else
        hideMe();
    setWindowOpacity(shown.opacity);
    if (shown.placed) {
        setBypassWindowManager(false);
        if (offEveryScreen()) {  // where the show put it, not placed anew meanwhile
            // The window system may still report the far place after this (its answer to
            // the move there): the move event that brings it puts the window back again.
            unseenPlace_ = shown.place;
            move(shown.place);
            viewerLeft = shown.viewerLeft;  // the move to the far place set them
            viewerTop = shown.viewerTop;
        }
    } else {
        setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    if (wanted) show();
}

void AVEngineWindow::setBypassWindowManager(bool bypass) {
    // Only the one flag changes: the window's frame may have changed meanwhile.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::BypassWindowManagerHint, bypass);
    if (flags == windowFlags()) return;
    overrideWindowFlags(flags);
    if (QWindow* native = windowHandle()) native->setFlags(flags);
}

void AVEngineWindow::showMenuBar(bool show) {
    catchAll("AVEngine.showMenuBar", [&] {
        // 1 while the main window is full screen (its menu item then offers the way out).
        const auto fitsMainWindow = [] {
            return Seam<VideoWindowServices>::get().menuItemText(
                       QStringLiteral("AppleFullScreen")) == TR::TRExitFullScreen()
                       ? 1
                       : 0;
        };
        int mode = 0;
        if (show) {
            mode = fitsMainWindow();
        } else {
            const QList<QRect> ds = displays();
            if (ds.size() <= 1) {
                mode = 3;
            } else {
                const QRect s = ds.value(static_cast<int>(zoomOnScreen()));
                const bool onIt = s.x() - 5 < viewerLeft && viewerLeft < s.x() + s.width() &&
                                  s.y() - 5 < viewerTop && viewerTop < s.y() + s.height();
                mode = onIt ? fitsMainWindow() : 3;
            }
        }
        Seam<platform::VideoPresentation>::get().setSystemUIMode(mode);
    });
}

void AVEngineWindow::hideMainVideoOrRestartAmbient(bool force) {
    catchAll("AVEngine.hideMainVideoOrRestartAmbient", [&] {
        const bool ambient = Seam<VideoWindowServices>::get().ambientPlaylistRunning();
        const bool visiblePlayer = lastPlayerVisible > -1 && player(lastPlayerVisible) != nullptr;
        if (!ambient) {
            if (showing && vidshow == 3) {
                if (force || !(visiblePlayer && playerHasVideo(lastPlayerVisible))) hideMe();
            }
            return;
        }
        if (force || (visiblePlayer && !playerHasVideo(lastPlayerVisible))) {
            showMe();
            MyPlayer* ambientPlayer = player(8);
            if (ambientPlayer == nullptr) throw NilObjectException(QStringLiteral("player(8)"));
            ambientPlayer->Play();
            showPlayerView(8);
        }
    });
}

bool AVEngineWindow::playerHasVideo(std::int64_t index) {
    return catchAll(
        "AVEngine.playerHasVideo",
        [&] {
            MyPlayer* p = player(index);
            if (p == nullptr) throw NilObjectException(QStringLiteral("player"));
            return p->baseHeight() > 1;
        },
        false);
}
