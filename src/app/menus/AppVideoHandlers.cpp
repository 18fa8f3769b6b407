// The application's handlers of the Video menu: each open mode and size goes to the video
// modes of the application object (which mark their group and store the choice), the
// full-screen choices then let the player host give its notice on how to leave; the two
// toggles flip their own mark and act on the new state.
#include <QAction>
#include <QString>
#include <array>
#include <utility>

#include "app/App.h"
#include "app/VideoModes.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"

namespace AppMenuHandlers {
namespace {

VideoModes* modes() {
    App* app = App::instance();
    return app ? &app->video() : nullptr;
}

// Runs one video-mode method, then shows the marks it set on the menu's items.
template <typename Method>
void apply(Menu& menu, Method method, bool exitWarning = false) {
    VideoModes* video = modes();
    if (!video) return;
    (video->*method)();
    syncVideoMenuChecks(menu);
    if (exitWarning) avengine::host().videoFullExitWarning();
}

bool fullScreenSizeMarked(const VideoMenuChecks& c) {
    return c.VideoFullScreen || c.VideoFullScreenStretch || c.VideoFullScreenZoomCrop;
}

}  // namespace

void syncVideoMenuChecks(Menu& menu) {
    VideoModes* video = modes();
    if (!video) return;
    const VideoMenuChecks& c = video->checks;
    const std::array<std::pair<const char*, bool>, 13> marks{{
        {"VideoAlwaysOn", c.VideoAlwaysOn},
        {"VideoAlwaysOff", c.VideoAlwaysOff},
        {"VideoOnWithVideoTrack", c.VideoOnWithVideoTrack},
        {"VideoNativeSize", c.VideoNativeSize},
        {"VideoHalfSize", c.VideoHalfSize},
        {"VideoDoubleSize", c.VideoDoubleSize},
        {"VideoFixedSize360p", c.VideoFixedSize360p},
        {"VideoFixedSize720p", c.VideoFixedSize720p},
        {"VideoFixedSize1080p", c.VideoFixedSize1080p},
        {"VideoFullScreen", c.VideoFullScreen},
        {"VideoFullScreenStretch", c.VideoFullScreenStretch},
        {"VideoFullScreenZoomCrop", c.VideoFullScreenZoomCrop},
        {"VideoHideMenubarWhenFull", c.VideoHideMenubarWhenFull},
    }};
    for (const auto& [name, on] : marks) menu.setChecked(QString::fromLatin1(name), on);
}

bool VideoOnWithVideoTrack_Action(Menu& menu) {
    apply(menu, &VideoModes::videoOnWithVideoTrackMethod);
    return false;
}

bool VideoAlwaysOn_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoAlwaysOnMethod, true);
    return false;
}

bool VideoAlwaysOff_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoAlwaysOffMethod);
    return false;
}

bool VideoHalfSize_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoHalfSizeMethod);
    return true;
}

bool VideoNativeSize_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoNativeSizeMethod);
    return true;
}

bool VideoDoubleSize_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoDoubleSizeMethod);
    return true;
}

bool VideoFixedSize360p_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoFixedSize360pMethod);
    return true;
}

bool VideoFixedSize720p_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoFixedSize720pMethod);
    return true;
}

bool VideoFixedSize1080p_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoFixedSize1080pMethod);
    return true;
}

bool VideoFullScreen_Action(Menu& menu) {
    apply(menu, &VideoModes::videoFullScreenAction, true);
    return true;
}

bool VideoFullScreenStretch_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoFullScreenStretchMethod, true);
    return true;
}

bool VideoFullScreenZoomCrop_Action(Menu& menu) {
    apply(menu, &VideoModes::VideoFullScreenZoomCropMethod, true);
    return true;
}

// Turned off, the menu bar is asked back at once; turned on, it is asked away only while the
// playlist runs (the video covers the screen then). This desktop keeps its panels: the
// presentation mode asked for is stored, and the menu bar stays.
bool VideoHideMenubarWhenFull_Action(Menu& menu) {
    VideoModes* video = modes();
    if (!video) return false;
    VideoMenuChecks& c = video->checks;
    c.VideoHideMenubarWhenFull = !c.VideoHideMenubarWhenFull;
    syncVideoMenuChecks(menu);
    if (!fullScreenSizeMarked(c)) return false;
    if (!c.VideoHideMenubarWhenFull)
        avengine::host().showMenuBar(true);
    else if (Seam<MenuMainWindow>::get().playlistStarted())
        avengine::host().showMenuBar(false);
    return false;
}

bool VideoOnlyShowAmbient_Action(Menu& menu) {
    const QString name = QStringLiteral("VideoOnlyShowAmbient");
    const QAction* item = menu.item(name);
    const bool on = !(item && item->isChecked());
    menu.setChecked(name, on);
    AVEngine& host = avengine::host();
    if (on) {
        if (Seam<VideoModeWindow>::get().ambientPlaylistRunning()) {
            if (MyPlayer* ambient = host.player(VideoModes::kAmbientPlayer)) ambient->Play();
            host.showPlayerView(VideoModes::kAmbientPlayer);
        }
        return true;
    }
    const std::int64_t deck = Seam<VideoModeWindow>::get().playingDeckChannel();
    if (deck >= 0 && host.playerHasVideo(deck)) host.showPlayerView(deck);
    return true;
}

}  // namespace AppMenuHandlers
