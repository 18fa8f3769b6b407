/*
 * Lets the video window code run without real engines, displays or a helper process. The host
 * double answers the window's overridable questions from maps and flags that the test fills, and
 * writes the orders meant for out-of-process players into a list of strings. Players are told
 * apart by pointer: the window gets one from player() and hands it back to the other overrides,
 * which search the maps for it. The services and presentation doubles install themselves on
 * construction and install null at the end, so they must outlive the calls they are to catch.
 */
#pragma once
// A player host for the video window tests: players by index with a view each (or none),
// out-of-process players by slot, displays and held keys set by the test, and recording
// doubles of the upward services and the desktop presentation.
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "platform/Seam.h"
#include "platform/video/VideoPresentation.h"
#include "playback/AVEngineWindow.h"
#include "playback/MyPlayer.h"
#include "playback/VideoView.h"
#include "playback/VideoWindowServices.h"
#include "support/IdlePlayer.h"

// Play and Stop are counted as well as reflected in playing, so a test can tell a second Play from
// none, which the flag alone would not show.
class FakeVideoPlayer : public IdlePlayer {
  public:
    // Zero by default, so a player has no picture size until the test gives it one.
    std::int64_t width = 0, height = 0, controllerHeight = 0, record = 0;
    bool playing = false;
    int plays = 0, stops = 0;

    std::int64_t baseHeight() override { return height; }
    std::int64_t baseWidth() override { return width; }
    std::int64_t dbRecord() override { return record; }
    std::int64_t getControllerHeight() override { return controllerHeight; }
    bool isPlaying() override { return playing; }
    void Play() override {
        ++plays;
        playing = true;
    }
    void Stop() override {
        ++stops;
        playing = false;
    }
};

class FakeVideoServices : public VideoWindowServicesDefaults {
  public:
    FakeVideoServices() { Seam<VideoWindowServices>::install(this); }
    ~FakeVideoServices() override { Seam<VideoWindowServices>::install(nullptr); }

    bool ambient = false, disableSegue = false, overlayOn = false, overlayExists = false;
    // Maps a key's text to the record it plays.
    std::map<QString, std::int64_t> hotkeys;
    QStringList checked;  // checked menu items
    QString appleFullScreenText;
    // One list for several kinds of call, so their order relative to each other can be checked
    // too.
    QStringList calls;

    bool ambientPlaylistRunning() override { return ambient; }
    bool disableCommandSpaceSegue() override { return disableSegue; }
    void segway_click() override { calls << QStringLiteral("segue"); }
    std::optional<std::int64_t> hotkeyRecord(const QString& key) override {
        const auto it = hotkeys.find(key);
        // A key that is not listed gives no value, which keeps it apart from a key mapped to
        // record 0.
        if (it == hotkeys.end()) return std::nullopt;
        return it->second;
    }
    void playSoundEffect(std::int64_t record) override {
        calls << QStringLiteral("sfx %1").arg(record);
    }
    bool menuItemChecked(const QString& name) override { return checked.contains(name); }
    QString menuItemText(const QString& name) override {
        // Only this one item has a text; asking for any other gives an empty string.
        return name == QStringLiteral("AppleFullScreen") ? appleFullScreenText : QString();
    }
    void enableMenuItem(const QString& name) override { calls << QStringLiteral("enable ") + name; }
    bool titleOverlayOn() override { return overlayOn; }
    bool titleOverlayExists() override { return overlayExists; }
    void ShowNowPlayingOverlay() override { calls << QStringLiteral("placeOverlay"); }
    void setTitleOverlayVisible(bool v) override {
        calls << (v ? QStringLiteral("overlay shown") : QStringLiteral("overlay hidden"));
    }
};

class FakePresentation : public platform::VideoPresentationDefaults {
  public:
    FakePresentation() { Seam<platform::VideoPresentation>::install(this); }
    ~FakePresentation() override { Seam<platform::VideoPresentation>::install(nullptr); }
    QList<int> modes;
    int cursorHides = 0;
    void setSystemUIMode(int mode) override {
        modes << mode;
        // Passes the mode on after noting it, so the default behaviour still takes place and the
        // double only listens in.
        VideoPresentationDefaults::setSystemUIMode(mode);
    }
    // Counts the request without calling the base, unlike the mode change above.
    void obscureCursor() override { ++cursorHides; }
};

class FakeVideoHost : public AVEngineWindow {
  public:
    // Players 0..10, each with its own view (a child widget of the window) unless told not to.
    FakeVideoHost() {
        for (int i = 0; i <= 10; ++i) {
            players[i] = std::make_unique<FakeVideoPlayer>();
            // Owned by the window as its Qt parent, so the views map holds plain pointers and
            // nothing here deletes them.
            auto* view = new VideoView(this);
            // The name, such as "view4" for index 4, lets a child widget be traced back to its
            // player.
            view->setObjectName(QStringLiteral("view%1").arg(i));
            view->setGeometry(kParked, kParked, 100, 100);
            views[i] = view;
        }
    }

    std::map<std::int64_t, std::unique_ptr<FakeVideoPlayer>> players;
    // Erasing an entry, or setting it to null, gives that player no view; the widget itself
    // remains a child of the window.
    std::map<std::int64_t, QWidget*> views;
    // Out-of-process players: those of the indexes listed, one per slot.
    std::map<int, std::unique_ptr<FakeVideoPlayer>> ipc;
    // By slot, not by player index; a slot without an entry counts as not found.
    std::map<int, bool> helperFound;
    std::map<std::int64_t, int> ipcIndex;  // player index -> slot served by ipc[slot]
    QList<QRect> screens{QRect(0, 0, 1920, 1080)};
    HeldKeys keys;
    bool realKeys = false;  // the window's own tracking of the held keys
    bool helper = false;
    std::optional<std::int64_t> deck;
    QStringList calls;
    int closeRequests = 0;

    // Returns the in-process player even when the index has been turned over to a slot, and throws
    // for an index outside 0 to 10.
    FakeVideoPlayer* fake(std::int64_t index) { return players.at(index).get(); }
    FakeVideoPlayer* useOutOfProcess(std::int64_t index, int slot) {
        // Using a slot a second time destroys its earlier player, so a pointer from the first call
        // must not be used afterwards.
        ipc[slot] = std::make_unique<FakeVideoPlayer>();
        ipcIndex[index] = slot;
        return ipc[slot].get();
    }

    // The out-of-process mapping is looked at first: after useOutOfProcess(4, 3), index 4 is
    // served by ipc[3] and no longer by players[4]. An index in neither map gives null.
    MyPlayer* player(std::int64_t index) override {
        const auto s = ipcIndex.find(index);
        if (s != ipcIndex.end()) return ipc.at(s->second).get();
        const auto it = players.find(index);
        return it == players.end() ? nullptr : it->second.get();
    }

    using AVEngineWindow::keyPressEvent;
    using AVEngineWindow::keyReleaseEvent;

  protected:
    // Searches only the in-process players, so an out-of-process player has no view and gets null.
    QWidget* playerView(MyPlayer* p) override {
        for (auto& [i, pl] : players)
            if (pl.get() == p) return views.count(i) ? views[i] : nullptr;
        return nullptr;
    }
    bool isOutOfProcessPlayer(MyPlayer* p) override {
        for (auto& [s, pl] : ipc)
            if (pl.get() == p) return true;
        return false;
    }
    MyPlayer* outOfProcessPlayer(int slot) override {
        const auto it = ipc.find(slot);
        // A slot that was never set up gives null, so code walking over the slots meets gaps.
        return it == ipc.end() ? nullptr : it->second.get();
    }
    bool outOfProcessFoundHelper(MyPlayer* p) override {
        for (auto& [s, pl] : ipc)
            if (pl.get() == p) return helperFound[s];
        return false;
    }
    // Turns the pointer back into its slot for the recorded text. A player that is not out of
    // process gives -1, which then shows up as "ipc-1" in calls.
    int slotOf(MyPlayer* p) {
        for (auto& [s, pl] : ipc)
            if (pl.get() == p) return s;
        return -1;
    }
    void outOfProcessChangeVidSize(MyPlayer* p, std::int64_t m, std::int64_t w,
                                   std::int64_t h) override {
        // The numbers are written in argument order: mode 2 at 640 by 360 for slot 3 becomes
        // "ipc3.ChangeVidSize 2 640 360".
        calls << QStringLiteral("ipc%1.ChangeVidSize %2 %3 %4").arg(slotOf(p)).arg(m).arg(w).arg(h);
    }
    void outOfProcessShowMe(MyPlayer* p) override {
        calls << QStringLiteral("ipc%1.ShowMe").arg(slotOf(p));
    }
    void outOfProcessHideMe(MyPlayer* p, bool force) override {
        // The force flag is part of the entry, so a forced hide and an ordinary one do not compare
        // equal.
        calls << QStringLiteral("ipc%1.HideMe %2").arg(slotOf(p)).arg(force ? "true" : "false");
    }
    void outOfProcessSetTrackTitle(MyPlayer* p, const QString& t) override {
        // The title is appended after arg() has run, so a percent sign followed by a digit in it
        // stays as it is.
        calls << QStringLiteral("ipc%1.trackTitle ").arg(slotOf(p)) + t;
    }
    bool MP3PatchEnabled() override { return helper; }
    std::optional<std::int64_t> currentDeckChannel() override { return deck; }
    QList<QRect> displays() override { return screens; }
    // By default the keys are whatever the test put into keys; with realKeys set, the window's own
    // tracking answers, fed by the key events the test sends.
    HeldKeys heldKeys() override { return realKeys ? AVEngineWindow::heldKeys() : keys; }
    void closeEvent(QCloseEvent* e) override {
        ++closeRequests;
        // Calls QWidget's handler directly, which accepts the event, so a close request is counted
        // and then goes through.
        QWidget::closeEvent(e);
    }
};
