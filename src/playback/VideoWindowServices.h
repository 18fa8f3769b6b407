#pragma once
// What the video window reaches upward for: the main window's flags and decks, its hot keys
// and segue, the sound effects, the menus, the now-playing title overlay and the MusicKit
// sign-in window. The windows that own these install an implementation at start-up through
// `Seam<VideoWindowServices>`; until then every call answers with the neutral value and does
// nothing. Main thread only.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/Seam.h"

class QObject;

class VideoWindowServices {
  public:
    virtual ~VideoWindowServices();

    // form1.MP3PatchEnabled: the out-of-process player serves engine kind 0.
    virtual bool MP3PatchEnabled() { return false; }
    // The player index (Channel) of form1.DeckCurrent; nullopt while there is no current deck.
    virtual std::optional<std::int64_t> currentDeckChannel() { return std::nullopt; }
    // The ambient video playlist runs (its play toggle is down).
    virtual bool ambientPlaylistRunning() { return false; }
    // form1.disableCommandSpaceSegue.
    virtual bool disableCommandSpaceSegue() { return false; }
    // form1.segway_click: segue now.
    virtual void segway_click() {}
    // form1.hotkeys: the sound-effect record of a typed key, nullopt when none is assigned.
    virtual std::optional<std::int64_t> hotkeyRecord(const QString& key) {
        (void)key;
        return std::nullopt;
    }
    // SoundEffects.play(record).
    virtual void playSoundEffect(std::int64_t record) { (void)record; }

    // Menu items by their names ("VideoFullScreen", "VideoHideMenubarWhenFull", ...).
    virtual bool menuItemChecked(const QString& name) {
        (void)name;
        return false;
    }
    virtual QString menuItemText(const QString& name) {
        (void)name;
        return {};
    }
    virtual void enableMenuItem(const QString& name) { (void)name; }

    // The now-playing title overlay (VideoTitleOptions).
    virtual bool titleOverlayOn() { return false; }
    virtual bool titleOverlayExists() { return false; }
    virtual void ShowNowPlayingOverlay() {}
    virtual void setTitleOverlayVisible(bool visible) { (void)visible; }

    // A new MusicKit sign-in window; returns its web view (nullptr where there is none).
    virtual QObject* newMusicKitSignInView() { return nullptr; }
};
