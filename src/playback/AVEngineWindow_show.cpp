// Showing and hiding the video window: the shown flag, the title overlay, the presentation
// mode around full-screen video, keeping the machine and the display awake while a video is
// presented (the system activity's video reason), and giving the window back to the ambient
// video when a main player gives up its video.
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
