/*
 * Carries out the video size and window-mode commands: each one drives the output, updates the
 * menu check marks and writes a setting. The size commands share applySize, and the three window
 * modes share checkWindowItem. The restore methods map stored text back to the same commands, so
 * restoring also sets the checks and writes the setting again. The stored text is a code of its
 * own and does not always equal the mode number given to the output.
 */
#include "app/VideoModes.h"

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"

namespace {

void store(const QString& value, std::int64_t id) {
    encodedecode::resWrite(value, id, QFileInfo(), true);
}

}  // namespace

// The output changes first, so if it throws, the setting and the checks keep their old values.
// Comparing each check with the one item leaves at most one set; SizeItem::None clears them all.
void VideoModes::applySize(std::int64_t mode, std::int64_t width, std::int64_t height,
                           const QString& stored, SizeItem item) {
    output_.ChangeVidSize(mode, width, height);
    store(stored, SettingsIds::VideoWindowSize);
    checks.VideoNativeSize = item == SizeItem::Native;
    checks.VideoHalfSize = item == SizeItem::Half;
    checks.VideoDoubleSize = item == SizeItem::Double;
    checks.VideoFixedSize360p = item == SizeItem::P360;
    checks.VideoFixedSize720p = item == SizeItem::P720;
    checks.VideoFixedSize1080p = item == SizeItem::P1080;
    checks.VideoFullScreen = item == SizeItem::Full;
    checks.VideoFullScreenStretch = item == SizeItem::Stretch;
    checks.VideoFullScreenZoomCrop = item == SizeItem::ZoomCrop;
}

// The size methods without an error report of their own pass a failure to their caller.
void VideoModes::VideoNativeSizeMethod() { applySize(0, -1, -1, "0", SizeItem::Native); }
void VideoModes::VideoHalfSizeMethod() { applySize(1, -1, -1, "1", SizeItem::Half); }
void VideoModes::VideoDoubleSizeMethod() { applySize(2, -1, -1, "2", SizeItem::Double); }
// Mode 4 serves all the fixed sizes, so the stored text has to tell them apart: "4" is 320 by 240,
// while "5" is 640 by 480, also in mode 4. These two have no check mark of their own.
void VideoModes::VideoFixedSize320x240Method() { applySize(4, 320, 240, "4", SizeItem::None); }
void VideoModes::VideoFixedSize640x480Method() { applySize(4, 640, 480, "5", SizeItem::None); }
void VideoModes::VideoFixedSize360pMethod() { applySize(4, 640, 360, "360p", SizeItem::P360); }
void VideoModes::VideoFixedSize720pMethod() { applySize(4, 1280, 720, "720p", SizeItem::P720); }
void VideoModes::VideoFixedSize1080pMethod() { applySize(4, 1920, 1080, "1080p", SizeItem::P1080); }

// Unlike the size methods above, the three full-screen ones catch their errors here, so a failure
// does not reach restoreSize or its caller.
void VideoModes::videoFullScreenAction() {
    catchAll("App.videoFullScreenAction", [this] { applySize(3, -1, -1, "3", SizeItem::Full); });
}
void VideoModes::VideoFullScreenStretchMethod() {
    catchAll("App.VideoFullScreenStretchMethod",
             [this] { applySize(6, -1, -1, "6", SizeItem::Stretch); });
}
void VideoModes::VideoFullScreenZoomCropMethod() {
    catchAll("App.VideoFullScreenZoomCropMethod",
             [this] { applySize(7, -1, -1, "7", SizeItem::ZoomCrop); });
}

// Callers pass exactly one true value, which keeps the three window-mode checks exclusive.
void VideoModes::checkWindowItem(bool alwaysOn, bool alwaysOff, bool withVideo) {
    checks.VideoAlwaysOn = alwaysOn;
    checks.VideoAlwaysOff = alwaysOff;
    checks.VideoOnWithVideoTrack = withVideo;
}

void VideoModes::VideoAlwaysOffMethod() {
    catchAll("App.VideoAlwaysOffMethod", [this] {
        output_.setVidshow(2);
        checkWindowItem(false, true, false);
        output_.showMenuBar(true);
        output_.hideMe();
        // The ambient picture stops; its play button stays down, the decks play on.
        if (Seam<VideoModeWindow>::get().ambientPlaylistRunning())
            output_.stopPlayer(kAmbientPlayer);
        // The setting is written last in each window mode, so a step that throws leaves the
        // previously stored mode in place.
        store(QStringLiteral("2"), SettingsIds::VideoOutputMode);
    });
}

void VideoModes::VideoAlwaysOnMethod() {
    catchAll("App.VideoAlwaysOnMethod", [this] {
        output_.setVidshow(1);
        output_.showMe();
        checkWindowItem(true, false, false);
        // Only the letterbox full screen keeps the menu bar hidden.
        if (checks.VideoFullScreen && checks.VideoHideMenubarWhenFull)
            output_.ChangeVidSize(-1, -1, -1);
        else
            output_.showMenuBar(true);
        output_.showMe();
        // The ambient player is started only when the host reports -1 as the last visible player;
        // with any other value the view is left as it is.
        if (output_.lastPlayerVisible() == -1 &&
            Seam<VideoModeWindow>::get().ambientPlaylistRunning()) {
            output_.playPlayer(kAmbientPlayer);
            output_.showPlayerView(kAmbientPlayer);
        }
        store(QStringLiteral("1"), SettingsIds::VideoOutputMode);
    });
}

// The output mode is 3 but the stored text is "0". A running ambient playlist takes precedence;
// otherwise the playing deck decides whether the video window stays.
void VideoModes::videoOnWithVideoTrackMethod() {
    catchAll("App.videoOnWithVideoTrackMethod", [this] {
        output_.setVidshow(3);
        checkWindowItem(false, false, true);
        VideoModeWindow& window = Seam<VideoModeWindow>::get();
        if (window.ambientPlaylistRunning()) {
            output_.playPlayer(kAmbientPlayer);
            output_.showPlayerView(kAmbientPlayer);
        } else {
            const std::int64_t deck = window.playingDeckChannel();
            // A negative channel means no deck to ask, so it is tested before the video query. In
            // both cases the video window closes.
            if (deck < 0 || !output_.playerHasVideo(deck)) {
                output_.closeWindow();
                // During startup the main window is not brought up from here.
                if (!encodedecode::startingup()) window.showMainWindow();
            }
        }
        store(QStringLiteral("0"), SettingsIds::VideoOutputMode);
    });
}

// Trimming and lower-casing make " 720P " match "720p". Empty or unknown text, as well as "0",
// falls through to the native size, which then stores "0".
void VideoModes::restoreSize(const QString& stored) {
    const QString value = stored.trimmed().toLower();
    if (value == QLatin1String("1")) return VideoHalfSizeMethod();
    if (value == QLatin1String("2")) return VideoDoubleSizeMethod();
    if (value == QLatin1String("3")) return videoFullScreenAction();
    if (value == QLatin1String("4")) return VideoFixedSize320x240Method();
    if (value == QLatin1String("5")) return VideoFixedSize640x480Method();
    if (value == QLatin1String("6")) return VideoFullScreenStretchMethod();
    if (value == QLatin1String("7")) return VideoFullScreenZoomCropMethod();
    if (value == QLatin1String("360p")) return VideoFixedSize360pMethod();
    if (value == QLatin1String("720p")) return VideoFixedSize720pMethod();
    if (value == QLatin1String("1080p")) return VideoFixedSize1080pMethod();
    VideoNativeSizeMethod();
}

// Text other than "1" or "2" selects the video-track mode. An empty setting therefore ends up
// stored as "0", and so would "3", the output's own number for that mode.
void VideoModes::restoreWindowMode(const QString& stored) {
    const QString value = stored.trimmed();
    if (value == QLatin1String("1")) return VideoAlwaysOnMethod();
    if (value == QLatin1String("2")) return VideoAlwaysOffMethod();
    videoOnWithVideoTrackMethod();
}
