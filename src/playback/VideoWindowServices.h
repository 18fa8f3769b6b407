#pragma once
// What the video window reaches upward for: the main window's flags and decks, its hot keys
// and segue, the sound effects, the menus and the now-playing title overlay. The windows
// that own these install an implementation at start-up through
// `Seam<VideoWindowServices>`; until then VideoWindowServicesDefaults answers every call with
// the neutral value and does nothing. Main thread only.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/Seam.h"

class QObject;

class VideoWindowServices {
  public:
    virtual ~VideoWindowServices();

    // form1.MP3PatchEnabled: the out-of-process player serves engine kind 0.
    virtual bool MP3PatchEnabled() = 0;
    // The player index (Channel) of form1.DeckCurrent; nullopt while there is no current deck.
    virtual std::optional<std::int64_t> currentDeckChannel() = 0;
    // The ambient video playlist runs (its play toggle is down).
    virtual bool ambientPlaylistRunning() = 0;
    // form1.disableCommandSpaceSegue.
    virtual bool disableCommandSpaceSegue() = 0;
    // form1.segway_click: segue now.
    virtual void segway_click() = 0;
    // form1.hotkeys: the sound-effect record of a typed key, nullopt when none is assigned.
    virtual std::optional<std::int64_t> hotkeyRecord(const QString& key) = 0;
    // SoundEffects.play(record).
    virtual void playSoundEffect(std::int64_t record) = 0;

    // Menu items by their names ("VideoFullScreen", "VideoHideMenubarWhenFull", ...).
    virtual bool menuItemChecked(const QString& name) = 0;
    virtual QString menuItemText(const QString& name) = 0;
    virtual void enableMenuItem(const QString& name) = 0;

    // The now-playing title overlay (VideoTitleOptions).
    virtual bool titleOverlayOn() = 0;
    virtual bool titleOverlayExists() = 0;
    virtual void ShowNowPlayingOverlay() = 0;
    virtual void setTitleOverlayVisible(bool visible) = 0;
};

class VideoWindowServicesDefaults : public VideoWindowServices {
  public:
    bool MP3PatchEnabled() override { return false; }
    std::optional<std::int64_t> currentDeckChannel() override { return std::nullopt; }
    bool ambientPlaylistRunning() override { return false; }
    bool disableCommandSpaceSegue() override { return false; }
    void segway_click() override {}
    std::optional<std::int64_t> hotkeyRecord(const QString&) override { return std::nullopt; }
    void playSoundEffect(std::int64_t) override {}

    bool menuItemChecked(const QString&) override { return false; }
    QString menuItemText(const QString&) override { return {}; }
    void enableMenuItem(const QString&) override {}

    bool titleOverlayOn() override { return false; }
    bool titleOverlayExists() override { return false; }
    void ShowNowPlayingOverlay() override {}
    void setTitleOverlayVisible(bool) override {}
};
template <>
struct SeamDefault<VideoWindowServices> {
    using type = VideoWindowServicesDefaults;
};
