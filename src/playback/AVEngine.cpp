// The player host: its controls, the index-to-slot rule, the choice of engine by kind, and
// the window's open, close-request and close handlers.
#include "playback/AVEngine.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWebEnginePage>
#include <memory>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "platform/audio/PlainFilePlayer.h"
#include "platform/video/VideoPresentation.h"
#include "playback/ASSPlayer.h"
#include "playback/AUPlayer.h"
#include "playback/AVAudioPlayer.h"
#include "playback/AVEngineServices.h"
#include "playback/IPCPlayer.h"
#include "playback/MKLogin.h"
#include "playback/MKPlayer.h"
#include "playback/QTAudioPlayer.h"
#include "playback/VideoView.h"
#include "playback/VideoWindowServices.h"
#include "playback/myAVFoundataion.h"
#include "playback/myHTMLAudioPlayer.h"

namespace {

// The factory lives in a function's static, so it exists from its first use, whichever code asks
// first.
AVEngine::AVAudioPlayerFactory& avaFactory() {
    static AVEngine::AVAudioPlayerFactory f;
    return f;
}

}  // namespace

// Only hosts built afterwards notice the change, since buildControls reads the factory once per
// slot. An empty factory brings back the plain AVAudioPlayer.
void AVEngine::setAVAudioPlayerFactoryForTesting(AVAudioPlayerFactory factory) {
    avaFactory() = std::move(factory);
}

AVEngine::AVEngine(bool ipcEnabled, QWidget* parent) : AVEngineWindow(parent) {
    // The window settings and the canvas are the video window side's.
    forceAVA = encodedecode::resRead(SettingsIds::Mp3FixOn) == QLatin1String("1");
    // Every stream opened through libvlc sounds on the playlist output (form1.outprogram,
    // the preferences' play output), asked again for each new stream.
    myHTMLAudioPlayer::setPlayOutputDevice(
        [] { return Seam<AVEngineServices>::get().outprogram(); });
    // The controls must exist before Open, which parks every widget in controls_ except the
    // canvas.
    buildControls(ipcEnabled);
    Open();
}

AVEngine::~AVEngine() {
    // The listener's lambda holds this host and reaches myAVF, so it is removed before anything it
    // uses goes away.
    SimpleAudioPlayer::setEndListener(nullptr);
    ASSplayers = {};  // the proxies before the player they point to
    // The IPC controls end their helpers; the engines go before the views they paint into.
    for (auto& p : ipc_)
        if (p) p->close();
    // The views are child widgets and outlive this body, but the engines must not send them a
    // picture while the members are being destroyed, so the sinks are detached first.
    for (auto& p : qt_)
        if (p) p->setFrameSink(nullptr);
    for (auto& p : stream_)
        if (p) p->setFrameSink(nullptr);
}

// The window owns the view as its Qt parent. controls_ merely lists it, for parking in Open and
// for windowControls.
VideoView* AVEngine::makeView(int width, int height, bool visible) {
    auto* view = new VideoView(this);
    view->resize(width, height);
    view->setVisible(visible);
    controls_ << view;
    return view;
}

// Builds each engine together with its view and enters the pair in views_, keyed by the engine's
// MyPlayer address, which is how viewOf finds it again. The engines stay in place for the host's
// whole life, so those keys remain valid; player() only chooses among them.
void AVEngine::buildControls(bool ipcEnabled) {
    for (int s = 0; s < kSlots; ++s) {
        qt_[s] = std::make_unique<QTAudioPlayer>(s);
        // The movie views of slots 4 and 5, which player indexes 5 and 6 use, start hidden.
        VideoView* v = makeView(100, 100, s != 4 && s != 5);
        qt_[s]->setFrameSink(v);
        views_[qt_[s].get()] = v;
    }
    for (int s = 0; s < kSlots; ++s) {
        // Made empty: nothing plays through libvlc until an address opens there.
        stream_[s] = std::make_unique<myHTMLAudioPlayer>();
        VideoView* v = makeView(100, 100, true);
        stream_[s]->setFrameSink(v);  // an HLS video's pictures
        views_[stream_[s].get()] = v;
    }
    for (int s = 0; s < kSlots; ++s) {
        au_[s] = std::make_unique<AUPlayer>(s);
        views_[au_[s].get()] = makeView(32, 32, true);
    }
    // The canvas joins the list of controls but has no entry in views_, as no engine belongs to
    // it.
    controls_ << Canvas1();
    playerMK_ = std::make_unique<MKPlayer>();
    // The profile passed in is not used: the new window takes its profile from playerMK_ itself.
    playerMK_->setNewWindowHandler([this](QWebEngineProfile*) {
        return qobject_cast<QWebEnginePage*>(playerMK_NewWindow(QString()));
    });
    views_[playerMK_.get()] = makeView(32, 32, false);
    for (int s = 0; s < kSlots; ++s) {
        if (avaFactory()) ava_[s] = avaFactory()(s);
        // A factory may decline a slot by returning null, and that slot then gets the ordinary
        // player.
        if (!ava_[s]) ava_[s] = std::make_unique<AVAudioPlayer>();
        views_[ava_[s].get()] = makeView(32, 32, true);
    }
    for (int s = 0; s < kSlots; ++s) {
        ipc_[s] = std::make_unique<IPCPlayer>(s, ipcEnabled);
        // The provider is set before open(), so the movie player of the slot can be reached from
        // the start. It goes through playerQT, which gives null for a slot out of range.
        ipc_[s]->setMoviePlayerProvider([this](int slot) -> MyPlayer* { return playerQT(slot); });
        views_[ipc_[s].get()] = makeView(32, 32, true);
        ipc_[s]->open();
    }
}

// ---- slots ----

std::int64_t AVEngine::checkedIndex(std::int64_t index) {
    // Guards the playerType array: a bad index throws here instead of reading past its ends.
    if (index < 0 || index >= kIndexes)
        throw OutOfBoundsException(QStringLiteral("Player index out of range: ") +
                                   QString::number(index));
    return index;
}

// Maps a player index to an engine slot 0..6. Indexes 0 and 1 share slot 0, and 7 and 8 share slot
// 6: 8 gives 7, which the second step lowers to 6. Index 2 gives slot 1. Anything else, such as 9
// (8, lowered to 7) or -1, is logged and falls back to slot 0.
int AVEngine::slotOf(std::int64_t index) {
    std::int64_t s = (index == 0 ? 1 : index) - 1;
    if (s >= 7) s -= 1;
    if (s < 0 || s > 6) {
        Seam<AVEngineServices>::get().debugLog(QStringLiteral("Invalid Player Index: ") +
                                               QString::number(index));
        s = 0;
    }
    return static_cast<int>(s);
}

// Picks the engine that now serves an index, by the kind in playerType. The answer changes when
// that kind or the MP3 patch setting changes, so a caller that keeps the pointer may go on talking
// to an engine no longer in use.
MyPlayer* AVEngine::player(std::int64_t index) {
    const int s = slotOf(index);
    // slotOf has already run, so an index outside the array may be logged there before
    // checkedIndex throws.
    switch (playerType[checkedIndex(index)]) {
        case AU:
            // The setting is asked on each call. While it is on, the helper process player of the
            // slot stands in for the one in this process.
            if (Seam<AVEngineServices>::get().MP3PatchEnabled()) return ipc_[s].get();
            return au_[s].get();
        case QT:
            // The track editor's preview player, the editor made if there is none yet (a host
            // with no windows above it has none, and serves the slot's own).
            if (index == 5) {
                // Without an editor player, index 5 goes on to the movie player of its own slot,
                // 4.
                if (MyPlayer* editor = Seam<AVEngineServices>::get().editorPlayer()) return editor;
            }
            return qt_[s].get();
        case MK:
            return playerMK_.get();
        case ASS:
            // Each slot gets its own proxy on first use, and all the proxies share the one
            // scripted player.
            if (!ASSplayers[s]) ASSplayers[s] = std::make_unique<ASSPlayer>(&scriptedPlayer(), s);
            return ASSplayers[s].get();
        case Stream:
            return stream_[s].get();
        case AVA:
            return ava_[s].get();
        // A kind with no case of its own gets the in-process player, without asking for the MP3
        // patch.
        default:
            return au_[s].get();
    }
}

// Made on first need. Code that merely asks about state or passes on news tests ASSsingleton
// directly, so that it does not create the scripted player by asking.
ASSPlayerSingleton& AVEngine::scriptedPlayer() {
    if (!ASSsingleton) {
        ASSsingleton = std::make_unique<ASSPlayerSingleton>();
        ASSsingleton->setWarningStamp([this](const QString& stamp) { ASSlastWarning = stamp; });
    }
    return *ASSsingleton;
}

// This and the four accessors below take a slot, not a player index: slot 0 serves indexes 0 and
// 1. A slot out of range gives null rather than an exception, and the host keeps ownership.
QTAudioPlayer* AVEngine::playerQT(std::int64_t slot) const {
    return slot >= 0 && slot < kSlots ? qt_[slot].get() : nullptr;
}
myHTMLAudioPlayer* AVEngine::playerStream(std::int64_t slot) const {
    return slot >= 0 && slot < kSlots ? stream_[slot].get() : nullptr;
}
AUPlayer* AVEngine::playerAU(std::int64_t slot) const {
    return slot >= 0 && slot < kSlots ? au_[slot].get() : nullptr;
}
MyPlayer* AVEngine::PlayerAVA(std::int64_t slot) const {
    return slot >= 0 && slot < kSlots ? ava_[slot].get() : nullptr;
}
IPCPlayer* AVEngine::playerIPC(std::int64_t slot) const {
    return slot >= 0 && slot < kSlots ? ipc_[slot].get() : nullptr;
}

// Covers the engines that keep their own account of a lost output: the helper processes, the
// streams and the scripted player. The first loss found ends the search.
bool AVEngine::outputLostElsewhere() const {
    for (const auto& ipc : ipc_)
        if (ipc && ipc->helperOutputLost()) return true;
    for (const auto& stream : stream_)
        if (stream && stream->outputEnded()) return true;
    return ASSsingleton && ASSsingleton->anySlotLost();
}

// Passes the news to every stream and, if it has been made, to the scripted player.
void AVEngine::soundServerGone(bool gone) {
    for (const auto& stream : stream_)
        if (stream) stream->soundServerGone(gone);
    if (ASSsingleton) ASSsingleton->soundServerGone(gone);
}

void AVEngine::soundServerStandsStill(bool still) {
    for (const auto& stream : stream_)
        if (stream) stream->soundServerStandsStill(still);
    if (ASSsingleton) ASSsingleton->soundServerStandsStill(still);
}

// Gives null for a player the host did not pair with a view, such as a scripted proxy or the track
// editor's player.
VideoView* AVEngine::viewOf(const MyPlayer* p) const {
    const auto it = views_.find(p);
    return it == views_.end() ? nullptr : it->second;
}

QObject* AVEngine::playerMK_NewWindow(const QString&) {
    // A new sign-in window, hidden until its page begins to load; the address is not looked
    // at (the window shows only the service's own sign-in).
    return (new MKLogin(playerMK_->profile()))->page();
}

// ---- window life ----

void AVEngine::Open() {
    catchAll("AVEngine.Open", [&] {
        // The window is hidden before its frame is restored, so it is not seen moving into place.
        hide();
        restoreFrame();
        for (QWidget* control : controls_)
            if (control != Canvas1()) control->move(kParked, kParked);
        update();
        // Must be made before the listener below is set, because the listener calls through it.
        myAVF = std::make_unique<myAVFoundataion>(*this);
        // The platform's one end-of-file listener: every AVAudioPlayer of the host hears it.
        SimpleAudioPlayer::setEndListener([this](const SimpleAudioPlayer* player) {
            // The notice comes from the platform player, so an exception is held here and does not
            // travel back into it.
            catchAll("myAVFoundataion.audioPlayerDidFinishPlaying",
                     [&] { myAVF->Event_audioPlayerDidFinishPlaying(player, true); });
        });
    });
}

// Puts back the placement that saveFrame stored when the host last closed.
void AVEngine::restoreFrame() { encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, false); }

void AVEngine::saveFrame() { encodedecode::windowPositionPrefs(*this); }

void AVEngine::closeEvent(QCloseEvent* event) {
    // Only a quitting program really closes the host; any other close request goes to CancelClose.
    if (encodedecode::quitnow()) {
        Close();
        event->accept();
        return;
    }
    CancelClose(event);
}

void AVEngine::CancelClose(QCloseEvent* event) {
    // A close while the program runs only hides the window: the mode becomes "open when
    // a video plays". After an error the close goes ahead.
    bool refuse = false;
    catchAll("AVEngine.CancelClose", [&] {
        vidshow = 3;
        Seam<AVEngineServices>::get().checkVideoModeMenu(3);
        hideMe();
        encodedecode::resWrite(QStringLiteral("0"), SettingsIds::VideoOutputMode, QFileInfo(),
                               true);
        // Set as the last step, so an exception in any step above leaves it false and the event is
        // accepted.
        refuse = true;
    });
    if (refuse)
        event->ignore();
    else
        event->accept();
}

// Closes without a close event. Nothing else would hide the window in that case, so it is done
// here.
void AVEngine::closeForQuit() {
    Close();
    hide();
}

void AVEngine::Close() {
    // The flag is set before the work starts, so the shutdown runs once even if both closeEvent
    // and closeForQuit ask for it, or a step leads back here.
    if (closed_) return;
    closed_ = true;
    catchAll("AVEngine.Close", [&] {
        for (std::int64_t index = 0; index < kIndexes; ++index) {
            if (playerType[index] == ASS) {
                // An empty file unloads the scripted player's slot. This has to come before the
                // kind is changed, because player() looks the engine up by that kind and would
                // otherwise unload the AU player instead.
                player(index)->OpenFile(QFileInfo(), 0, false);
                playerType[index] = AU;
            }
        }
        // The scripted player's document players that hold no document quit.
        if (ASSsingleton) ASSsingleton->quitHelpers();
        saveFrame();
    });
}

// ---- what the video window side asks ----

QWidget* AVEngine::playerView(MyPlayer* p) { return viewOf(p); }
QList<QWidget*> AVEngine::windowControls() { return controls_; }
// The casts in this group also accept null: a null player counts as not out of process, and the
// calls on it do nothing.
bool AVEngine::isOutOfProcessPlayer(MyPlayer* p) { return dynamic_cast<IPCPlayer*>(p) != nullptr; }
MyPlayer* AVEngine::outOfProcessPlayer(int slot) { return playerIPC(slot); }
bool AVEngine::outOfProcessFoundHelper(MyPlayer* p) {
    auto* ipc = dynamic_cast<IPCPlayer*>(p);
    return ipc && ipc->foundHelper();
}
void AVEngine::outOfProcessChangeVidSize(MyPlayer* p, std::int64_t mode, std::int64_t width,
                                         std::int64_t height) {
    if (auto* ipc = dynamic_cast<IPCPlayer*>(p)) ipc->ChangeVidSize(mode, width, height);
}
void AVEngine::outOfProcessShowMe(MyPlayer* p) {
    if (auto* ipc = dynamic_cast<IPCPlayer*>(p)) ipc->ShowMe();
}
void AVEngine::outOfProcessHideMe(MyPlayer* p, bool force) {
    if (auto* ipc = dynamic_cast<IPCPlayer*>(p)) ipc->HideMe(force);
}
void AVEngine::outOfProcessSetTrackTitle(MyPlayer* p, const QString& title) {
    if (auto* ipc = dynamic_cast<IPCPlayer*>(p)) ipc->setTrackTitle(title);
}
bool AVEngine::MP3PatchEnabled() { return Seam<AVEngineServices>::get().MP3PatchEnabled(); }
std::optional<std::int64_t> AVEngine::currentDeckChannel() {
    const std::int64_t channel = Seam<AVEngineServices>::get().deckCurrentChannel();
    // A negative channel means there is no current deck, which the caller sees as an empty value.
    if (channel < 0) return std::nullopt;
    return channel;
}

// ---- the engines' host ----

void AVEngine::EngineHost::getDivertOutputProxyKey(QString& role, QString& deviceName,
                                                   std::int64_t& channel, std::uint32_t& deviceID) {
    // The engines reach the host through this small adapter, which host() installs as their
    // AUPlayerHost.
    host_.getDivertOutputProxyKey(role, deviceName, channel, deviceID);
}
MyPlayer* AVEngine::EngineHost::moviePlayer(int slot) { return host_.playerQT(slot); }
bool AVEngine::EngineHost::discreteOutput() {
    return Seam<AVEngineServices>::get().discreteoutput();
}
bool AVEngine::EngineHost::currentDeckIsLeft() {
    auto& s = Seam<AVEngineServices>::get();
    // Left is decided by comparing channels at the moment of the call, so a changed deck shows at
    // once.
    return s.deckCurrentChannel() == s.controllerLeftChannel();
}
bool AVEngine::EngineHost::isLeftDeck(std::int64_t playerIndex) {
    return playerIndex == Seam<AVEngineServices>::get().controllerLeftChannel();
}
double AVEngine::EngineHost::segueTimeSeconds(std::int64_t record) {
    return auplayerhost::librarySegueTimeSeconds(record);
}
void AVEngine::EngineHost::mixerPanClick(bool fire) {
    Seam<AVEngineServices>::get().mixerPanClick(fire);
}
void AVEngine::EngineHost::redrawDeckWaves() { Seam<AVEngineServices>::get().redrawDeckWaves(); }

// ---- what the out-of-process players reach of the video window ----

namespace {
// Turns the services' negative "no deck" channel into an empty value, for the current and the next
// deck alike.
std::optional<std::int64_t> deck(std::int64_t channel) {
    if (channel < 0) return std::nullopt;
    return channel;
}
// The now-playing title overlay follows the video output.
void refreshOverlay() {
    // The overlay is only refreshed when it already exists; moving or resizing the helper does not
    // bring one up.
    if (Seam<VideoWindowServices>::get().titleOverlayExists())
        Seam<VideoWindowServices>::get().ShowNowPlayingOverlay();
}
}  // namespace

int AVEngine::HelperVideoHost::displayCount() { return ipcvideohost::screenCount(); }
void AVEngine::HelperVideoHost::obscureCursor() {
    Seam<platform::VideoPresentation>::get().obscureCursor();
}
bool AVEngine::HelperVideoHost::videoAlwaysOnChecked() {
    return Seam<AVEngineServices>::get().videoAlwaysOnChecked();
}
bool AVEngine::HelperVideoHost::hideMenubarWhenFullChecked() {
    return Seam<AVEngineServices>::get().hideMenubarWhenFullChecked();
}
bool AVEngine::HelperVideoHost::playlistStarted() {
    return Seam<AVEngineServices>::get().playlistStarted();
}
std::optional<std::int64_t> AVEngine::HelperVideoHost::currentDeckChannel() {
    return deck(Seam<AVEngineServices>::get().deckCurrentChannel());
}
std::optional<std::int64_t> AVEngine::HelperVideoHost::nextDeckChannel() {
    return deck(Seam<AVEngineServices>::get().deckNextChannel());
}
void AVEngine::HelperVideoHost::helperWindowHidden() {
    // The user closed the helper's window: the host's close request hides the video window.
    if (host_.showing) host_.close();
}
// Keeps the host window under the helper's window: the stored position and the real one change
// together, and the overlay is placed last so that it follows the new position.
void AVEngine::HelperVideoHost::helperWindowMoved(std::int64_t left, std::int64_t top) {
    host_.viewerLeft = left;
    host_.viewerTop = top;
    host_.move(static_cast<int>(left), static_cast<int>(top));
    refreshOverlay();
}
void AVEngine::HelperVideoHost::helperWindowResized(std::int64_t width, std::int64_t height) {
    // The size is stored as well as applied, in the same order as for a move.
    host_.viewerWidth = width;
    host_.viewerHeight = height;
    host_.resize(static_cast<int>(width), static_cast<int>(height));
    refreshOverlay();
}

namespace avengine {
namespace {
AVEngine* theHost = nullptr;
}  // namespace

// Makes the host on the first call. theHost is set only after the constructor returns, so nothing
// run by that constructor may call host(): it would find null and begin a second one. The seams
// are installed later still, so engines being built see the defaults.
AVEngine& host() {
    if (!theHost) {
        theHost = new AVEngine(Seam<AVEngineServices>::get().MP3PatchEnabled());
        Seam<AUPlayerHost>::install(&theHost->engineHost());
        Seam<IPCPlayerVideoHost>::install(&theHost->helperVideoHost());
        // A service that is already installed is kept, so another implementation can be put in
        // place beforehand.
        if (!Seam<encodedecode::PlayerHostService>::isInstalled())
            Seam<encodedecode::PlayerHostService>::install(theHost);
        // Widgets go before the application object.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
                // The seams are cleared before the delete, so that none of them is left pointing
                // at a destroyed host.
                Seam<AUPlayerHost>::install(nullptr);
                Seam<IPCPlayerVideoHost>::install(nullptr);
                // Cleared only if it is still this host; a service installed by someone else
                // stays.
                if (&Seam<encodedecode::PlayerHostService>::get() == theHost)
                    Seam<encodedecode::PlayerHostService>::install(nullptr);
                delete theHost;
                // With the pointer null, exists() answers false again. A later call to host()
                // would build a new host, so code that runs during the quit should ask exists()
                // first.
                theHost = nullptr;
            });
    }
    return *theHost;
}
// Asks without creating the host, as closeForQuit below also does: a program that never played
// anything builds no window just to close it.
bool exists() { return theHost != nullptr; }
void closeForQuit() {
    if (theHost) theHost->closeForQuit();
}
}  // namespace avengine
