#pragma once
// The video output modes of the Video menu: the window mode (always open, always closed, open
// while a video plays) and the size mode (the video's own size, half, double, fixed frames,
// three full-screen fits). Each method applies its choice to the player host, sets the check
// marks of its group and stores the choice (settings 3331 and 3010). Main thread only.
#include <QString>
#include <array>
#include <cstdint>

#include "platform/Seam.h"

// The player host's video window as the modes drive it.
class VideoOutput {
  public:
    virtual ~VideoOutput() = default;
    // 1 always open, 2 always closed, 3 open when a video plays.
    virtual std::int64_t vidshow() = 0;
    virtual void setVidshow(std::int64_t mode) = 0;
    // The player index last put into the window, -1 for none.
    virtual std::int64_t lastPlayerVisible() = 0;
    // -1 in any argument keeps the value held.
    virtual void ChangeVidSize(std::int64_t mode, std::int64_t width, std::int64_t height) = 0;
    virtual void showMe() = 0;
    virtual void hideMe() = 0;
    virtual void showMenuBar(bool show) = 0;
    virtual void showPlayerView(std::int64_t index) = 0;
    virtual void playPlayer(std::int64_t index) = 0;
    virtual void stopPlayer(std::int64_t index) = 0;
    virtual bool playerHasVideo(std::int64_t index) = 0;
    // Outside the quit the host hides its window instead of closing it.
    virtual void closeWindow() = 0;
};

// What the modes read of the main window: the ambient video playlist, the playing deck and
// showing the window. The program installs its main window's (Program); until then
// VideoModeWindowDefaults answers.
class VideoModeWindow {
  public:
    virtual ~VideoModeWindow() = default;
    virtual bool ambientPlaylistRunning() = 0;
    // The player index of the deck that plays now, -1 for none.
    virtual std::int64_t playingDeckChannel() = 0;
    virtual void showMainWindow() = 0;
};

// No main window (tests and tools that build none): no ambient video playlist, no playing
// deck, nothing to show.
class VideoModeWindowDefaults : public VideoModeWindow {
  public:
    bool ambientPlaylistRunning() override { return false; }
    std::int64_t playingDeckChannel() override { return -1; }
    void showMainWindow() override {}
};
template <>
struct SeamDefault<VideoModeWindow> {
    using type = VideoModeWindowDefaults;
};

// The check marks of the Video menu's items (the menus show them).
struct VideoMenuChecks {
    bool VideoAlwaysOn = false;
    bool VideoAlwaysOff = false;
    bool VideoOnWithVideoTrack = false;
    bool VideoNativeSize = false;
    bool VideoHalfSize = false;
    bool VideoDoubleSize = false;
    bool VideoFixedSize360p = false;
    bool VideoFixedSize720p = false;
    bool VideoFixedSize1080p = false;
    bool VideoFullScreen = false;
    bool VideoFullScreenStretch = false;
    bool VideoFullScreenZoomCrop = false;
    // "Hide Menubar When Full Screen": read here, set by the menu.
    bool VideoHideMenubarWhenFull = false;
};

class VideoModes {
  public:
    // The player index of the ambient video playlist.
    static constexpr std::int64_t kAmbientPlayer = 8;

    explicit VideoModes(VideoOutput& output) : output_(output) {}

    void VideoNativeSizeMethod();
    void VideoHalfSizeMethod();
    void VideoDoubleSizeMethod();
    void videoFullScreenAction();
    void VideoFixedSize320x240Method();
    void VideoFixedSize640x480Method();
    void VideoFixedSize360pMethod();
    void VideoFixedSize720pMethod();
    void VideoFixedSize1080pMethod();
    void VideoFullScreenStretchMethod();
    void VideoFullScreenZoomCropMethod();

    void VideoAlwaysOnMethod();
    void VideoAlwaysOffMethod();
    void videoOnWithVideoTrackMethod();

    // The stored choices as the main window's opening restores them: the size (setting 3010)
    // first, then the window mode (setting 3331); any other value gives the video's own size
    // and the mode open when a video plays.
    void restoreSize(const QString& stored);
    void restoreWindowMode(const QString& stored);

    VideoMenuChecks checks;

  private:
    enum class SizeItem { None, Native, Half, Double, P360, P720, P1080, Full, Stretch, ZoomCrop };
    void applySize(std::int64_t mode, std::int64_t width, std::int64_t height,
                   const QString& stored, SizeItem item);
    void checkWindowItem(bool alwaysOn, bool alwaysOff, bool withVideo);

    VideoOutput& output_;
};
