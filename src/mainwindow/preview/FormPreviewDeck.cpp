/*
 * Ties the preview logic held in deck_ to the running program: deck_ asks this object about the
 * preview's player, the library, the strip and the window, and the strip's buttons, knobs and menu
 * items become calls on deck_. attach makes a window's one instance, draws the idle strip and only
 * then connects the controls. The player host can come later than this object, so the volume and
 * seek handlers test for it first. Tapping takes its own path: the record is noted in bpmSave_,
 * and a timer later runs the save through SaveSteps.
 */
#include "mainwindow/preview/FormPreviewDeck.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Canvas.h"
#include "controls/HeldButtonRepeat.h"
#include "controls/SkinColor.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuCheckBox.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_repeat.h"
#include "core/encodedecode_settings.h"
#include "decks/BPMtap.h"
#include "decks/Controler.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preview/PreviewVolumeLaw.h"
#include "platform/Seam.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "playback/AVEngineServices.h"
#include "playback/MyPlayer.h"
#include "playback/OpenFailureMessage.h"
#include "playback/QTAudioPlayer.h"
#include "tools/wait1.h"

namespace {
constexpr std::int64_t kPreviewPlayer = 5;

// Looked up afresh on each call, so no pointer is held across an open or a clear. It may be null:
// the readers below then answer false, 0 or 1, and the setters do nothing.
MyPlayer* previewPlayer() { return avengine::host().player(kPreviewPlayer); }
zuDb& library() { return zuDbMod::zuData(); }

template <class Control>
void show(Control* control, bool on) {
    if (control) control->setVisible(on);
}
}  // namespace

// Can be called again for the same window: the second call returns the first instance and connects
// nothing twice. The window is the QObject parent and deletes it, so the caller must not.
FormPreviewDeck& FormPreviewDeck::attach(form1& window) {
    if (FormPreviewDeck* existing = of(window)) return *existing;
    auto* preview = new FormPreviewDeck(window);
    preview->showIdle();  // nothing previews at the start: the strip waits hidden
    preview->connectStrip();
    return *preview;
}

// The null name matches any object name, so the type alone decides. Only direct children are
// searched, which is where the constructor's parent argument puts the instance.
FormPreviewDeck* FormPreviewDeck::of(const form1& window) {
    return window.findChild<FormPreviewDeck*>(QString(), Qt::FindDirectChildrenOnly);
}

// w_ has to stay declared before deck_ in the class, since members are built in declaration order
// and deck_'s arguments read the window through w_.
FormPreviewDeck::FormPreviewDeck(form1& window)
    : QObject(&window),
      w_(window),
      deck_(*this, *this, *this, *this,
            {w_.eplay, w_.previewRecord, w_.previewpitch, w_.splitMixPreviewMode,
             w_.currentSelectedRecord, w_.mastercuevol}) {}

// ---- The preview player ----

double FormPreviewDeck::open(std::int64_t record) {
    // The player host resolves the record's file or stream itself.
    return avengine::host().openFile(QFileInfo(), record, kPreviewPlayer, false, true);
}

void FormPreviewDeck::clear() { avengine::host().clearPlayer(kPreviewPlayer); }

bool FormPreviewDeck::isPlaying() const {
    MyPlayer* p = previewPlayer();
    return p && p->isPlaying();
}

double FormPreviewDeck::position() const {
    MyPlayer* p = previewPlayer();
    return p ? p->GetPosition() : 0;
}

// 0 stands for no record; the volume handler and cueInSeconds look up only records above 0.
std::int64_t FormPreviewDeck::loadedRecord() const {
    MyPlayer* p = previewPlayer();
    return p ? p->dbRecord() : 0;
}

// The cast gives null both for no player and for a player of another type, and either case counts
// as unscaled, 1.
double FormPreviewDeck::scaleFactor() const {
    auto* movie = dynamic_cast<QTAudioPlayer*>(previewPlayer());
    return movie ? movie->scaleFactor : 1;
}

void FormPreviewDeck::setOutput(const QString& role) {
    if (MyPlayer* p = previewPlayer()) p->SetOutput(role, 0);
}

void FormPreviewDeck::changeVolume(std::int64_t balance, std::int64_t level) {
    avengine::host().changeVolume(balance, level, kPreviewPlayer);
}

void FormPreviewDeck::pauseAt(double seconds) {
    avengine::host().pauseAtSample(seconds, kPreviewPlayer);
}

void FormPreviewDeck::play() {
    if (MyPlayer* p = previewPlayer()) p->Play();
}

void FormPreviewDeck::playAt(double seconds) {
    avengine::host().playAtSample(seconds, kPreviewPlayer);
}

stoppedsound::Stop FormPreviewDeck::soundStop(double from) const {
    return stoppedsound::of(previewPlayer(), from);
}

// Tests for the host first, so the question can be put before any player host exists and is then
// answered with false.
bool FormPreviewDeck::streamOpenFailed() const {
    return avengine::exists() && avengine::host().streamOpenFailed(kPreviewPlayer);
}

void FormPreviewDeck::setRate(double rate) {
    if (MyPlayer* p = previewPlayer()) p->SetRate(rate);
}

// ---- The library ----

bool FormPreviewDeck::isStream(std::int64_t record) const {
    return Seam<AVEngineServices>::get().isStreamingURL(library().filepath(record, 0));
}

// A path alone is not enough: a record whose file has been moved or deleted since still counts as
// unresolved.
bool FormPreviewDeck::resolveFile(std::int64_t record) {
    const QFileInfo file = library().getSongFile(record, 0, true);
    return !file.filePath().isEmpty() && file.exists();
}

QString FormPreviewDeck::titleAndArtist(std::int64_t record) const {
    return library().displayTitleAndArtist(record, 0, false);
}

QString FormPreviewDeck::bpm(std::int64_t record) const { return library().bpm(record, 0); }

void FormPreviewDeck::setBpm(std::int64_t record, const QString& text) {
    library().bpm(record, 0, text);
}

int FormPreviewDeck::volumeLevel(std::int64_t record) const {
    return int(library().volumeLevel(record, 0));
}

double FormPreviewDeck::cueInSeconds(std::int64_t record) const {
    return record > 0 ? library().cueinTimeSeconds(record, 0) : 0;
}

QString FormPreviewDeck::pitchOffset(std::int64_t record) const {
    return library().pitchOffset(record, 0);
}

// ---- The strip ----

void FormPreviewDeck::showStrip(bool on) {
    show(w_.pmovestop(), on);
    show(w_.pmoveback(), on);
    show(w_.pmovefoward(), on);
    show(w_.pplayend(), on);
    show(w_.pCurrentPos(), on);
    show(w_.previewVol(), on);
    show(w_.previewVolLabel(), on);
    show(w_.previewLock(), on);
    show(w_.PreviewBPMTap(), on);
    show(w_.previewBPM(), on);
    // The preview button itself stays visible in both states; its value alone tells whether the
    // strip is up.
    if (w_.previewbutt()) w_.previewbutt()->setValue(on);
}

// The counterpart of showPreviewing. The time and title labels are emptied rather than hidden,
// because showStrip leaves them alone, and a track editor that has not been made yet is not made
// just to be told.
void FormPreviewDeck::showIdle() {
    if (Canvas* logo = w_.Logo(); logo && logo->isEnabled()) logo->setVisible(true);
    showStrip(false);
    if (w_.pcurrenttime()) w_.pcurrenttime()->clear();
    if (w_.ptext()) w_.ptext()->clear();
    // The track editor's play button shows that no preview runs.
    if (FormEditor* editor = FormEditor::of(w_); editor && editor->editorMade())
        editor->editor().showPreviewStopped();
}

void FormPreviewDeck::showPreviewing(const QString& title, const QString& bpmText, int volume) {
    show(w_.Logo(), false);
    showStrip(true);
    if (auto* time = w_.pcurrenttime()) time->setText(QStringLiteral("0:00"));
    if (auto* text = w_.ptext()) {
        text->setTextFormat(Qt::PlainText);  // a tag is never markup
        text->setText(title);
    }
    // Set with its change event, so that the volume law runs.
    if (ZuKnob* knob = w_.previewVol()) knob->setValue(volume);
    if (auto* label = w_.previewBPM()) {
        label->setTextFormat(Qt::PlainText);
        label->setText(bpmText);
    }
    // The strip shows before the possibly slow open.
    w_.repaint();
}

// The logo doubles as the state flag: showPreviewing hides it and showIdle brings it back.
// isHidden is true only after an explicit hide, so a logo inside a window that is itself hidden
// still counts as idle, which isVisible would get wrong.
bool FormPreviewDeck::idle() const { return w_.Logo() && !w_.Logo()->isHidden(); }

QString FormPreviewDeck::timeText() const {
    return w_.pcurrenttime() ? w_.pcurrenttime()->text() : QString();
}

// Repaints at once instead of waiting for the event loop, so the new time appears even when the
// caller goes on working.
void FormPreviewDeck::setTimeText(const QString& text) {
    if (auto* time = w_.pcurrenttime()) {
        time->setText(text);
        time->repaint();
    }
}

void FormPreviewDeck::setKnobMaximum(std::int64_t hundredths) {
    if (ZuKnob* knob = w_.pCurrentPos()) knob->setMaximum(int(hundredths));
}

// Without the block each progress update would reach pCurrentPos_ValueChanged and seek the player
// to the place just read from it. The block ends with the scope, so the next move by hand gets
// through.
void FormPreviewDeck::setKnobPosition(std::int64_t hundredths) {
    if (ZuKnob* knob = w_.pCurrentPos()) {
        // Only the operator's moves seek the player.
        const QSignalBlocker quiet(knob);
        knob->setValue(int(hundredths));
    }
}

// White sets a tapped value apart from a stored one until the save's readoutToTheme gives the
// label the theme's colour again.
void FormPreviewDeck::showTappedBpm(const QString& bpmText) {
    if (auto* label = w_.previewBPM()) {
        label->setText(bpmText);
        label->setTextColor(QColor(0xFF, 0xFF, 0xFF));
    }
}

bool FormPreviewDeck::locked() const { return w_.previewLock() && w_.previewLock()->value(); }

// ---- The window ----

previewrouting::Inputs FormPreviewDeck::routing() const {
    previewrouting::Inputs in;
    in.discrete = w_.discreteoutput;
    // The left deck is idle when the next deck sits on the left controller's channel. With the
    // left controller on channel 1, a next deck on channel 1 gives true and one on channel 2 gives
    // false; a missing deck or controller gives false.
    in.leftDeckIdle =
        w_.DeckNext && w_.ControllerLeft && w_.DeckNext->Channel == w_.ControllerLeft->Channel;
    in.sameOutputAndChannel = encodedecode::BothDecksUsingSameOutputAndChannel();
    in.playlistStarted = w_.playlistStarted;
    // Option held at this moment sends the preview to the program output.
    in.optionHeld = platform::HeldKeys::optionKey();
    return in;
}

void FormPreviewDeck::reapplyCrossfader() {
    if (w_.mixerWin) w_.mixerWin->pan_click(true);
}

void FormPreviewDeck::reportOpenFailure(std::int64_t record, double openResult) {
    // The fraction is cut towards zero before the lookup, so -43.7 is looked up as -43. Fewer than
    // two lines means there is nothing to show, and the check also keeps the two indexed reads
    // below in range.
    const QStringList lines = openfailure::lines(std::int64_t(std::trunc(openResult)), record);
    if (lines.size() < 2) return;
    Seam<encodedecode::AlertService>::get().dialog(lines[0] + QStringLiteral("\n\n") + lines[1]);
}

void FormPreviewDeck::tellSoundStopped(std::int64_t record, const stoppedsound::Stop& stop) {
    stoppedsound::tell(QStringLiteral("The preview"), record, stop);
}

// The preview's taps go to the tap tempo window's one series, as a deck's do.
double FormPreviewDeck::tapBpm() { return BPMtap::getBPMTapRealTime(); }

// The record is handed over at the tap, since previewRecord may name another track by the time the
// timer fires. Resetting the timer on each tap lets a run of taps end in one save.
void FormPreviewDeck::restartBpmSave() {
    bpmSave_.tapped(w_.previewRecord);
    if (Timer* timer = w_.previewBPMSave()) timer->Reset();
}

// ---- The strip's controls ----

void FormPreviewDeck::connectStrip() {
    using ZuButtonMod::ZuButton;
    // The lambda keeps the name as a bare pointer, so callers must pass a string literal or
    // something else that outlives the button. A button the window lacks is skipped.
    const auto onPress = [this](ZuButton* button, const char* name, void (PreviewDeck::*op)()) {
        if (!button) return;
        connect(button, &ZuButton::MouseDown, this,
                [this, name, op] { catchAll(name, [&] { (deck_.*op)(); }); });
    };
    // Acts on release, whereas the strip's stop button calls the same toggle on press.
    if (ZuButton* button = w_.previewbutt())
        connect(button, &ZuButton::MouseUp, this, [this] {
            catchAll("form1.previewbutt.MouseUp", [this] { deck_.previewToggle(); });
        });
    onPress(w_.pmovestop(), "form1.pmovestop.MouseDown", &PreviewDeck::previewToggle);
    onPress(w_.pplayend(), "form1.pplayend.MouseDown", &PreviewDeck::previewEnding);
    onPress(w_.PreviewBPMTap(), "form1.PreviewBPMTap.MouseDown", &PreviewDeck::previewSetBPM);
    if (ZuButton* back = w_.pmoveback())
        new HeldButtonRepeat(back, "form1.previewRewind", [this] { deck_.previewRewind(); });
    if (ZuButton* forward = w_.pmovefoward())
        new HeldButtonRepeat(forward, "form1.previewForward", [this] { deck_.previewForward(); });
    if (ZuKnob* volume = w_.previewVol())
        connect(volume, &ZuKnob::ValueChanged, this, [this] {
            catchAll("form1.previewVol.ValueChanged", [this] { previewVol_ValueChanged(); });
        });
    if (ZuKnob* position = w_.pCurrentPos()) {
        position->hasBorder = true;
        position->showProgress = true;
        connect(position, &ZuKnob::ValueChanged, this, [this] {
            catchAll("form1.pCurrentPos.ValueChanged", [this] { pCurrentPos_ValueChanged(); });
        });
    }
    if (Timer* save = w_.previewBPMSave())
        connect(save, &Timer::Action, this, [this] {
            catchAll("form1.previewBPMSave.Action", [this] { previewBPMSave_Action(); });
        });
    // The Preview items of the File and the Track menus (a track list's own menu among them)
    // start the selection's preview, or stop the preview that plays.
    MenuCommands& commands = Menu::instance().commands();
    for (const char* item : {"FilePreview", "TrackPreview"}) {
        commands.addWindowHandler(&w_, QString::fromLatin1(item), [this] {
            deck_.previewToggle();
            return true;
        });
    }
}

// Gathers the knob, both channels' stored levels and the record's own level, lets
// previewvolume::apply work out the result, stores the cue levels in the window and then sets the
// player. Storing comes before the host check, so a knob moved early still leaves its levels
// behind.
void FormPreviewDeck::previewVol_ValueChanged() {
    ZuKnob* knob = w_.previewVol();
    if (!knob) return;
    previewvolume::Inputs in;
    in.knob = knob->value();
    const std::int64_t left = w_.ControllerLeft ? w_.ControllerLeft->Channel : 0;
    const std::int64_t right = w_.ControllerRight ? w_.ControllerRight->Channel : 0;
    // Turns a channel into an array slot: 1 to 4 map to themselves, while 0, a missing controller
    // or a channel such as 7 give slot 0. Slot 0 is read for a stored level, but the cue writes
    // below skip it.
    const auto at = [](std::int64_t n) { return n >= 1 && n <= 4 ? std::size_t(n) : 0; };
    in.leftStored = w_.outvolset[at(left)];
    in.rightStored = w_.outvolset[at(right)];
    // loadedRecord goes through the player host, so it is asked only once the host exists. With no
    // record, recordLevel keeps its default.
    const std::int64_t record = avengine::exists() ? loadedRecord() : 0;
    if (record > 0) in.recordLevel = volumeLevel(record);
    // Discrete output overrides the comparison: two decks on the same output and channel do not
    // count as shared while it is on.
    in.shared = encodedecode::BothDecksUsingSameOutputAndChannel() && !w_.discreteoutput;
    in.playlistStarted = w_.playlistStarted;
    const previewvolume::Result r = previewvolume::apply(in);
    w_.mastercuevol = r.masterCueVolume;
    if (at(left)) w_.cuevol[at(left)] = r.leftCue;
    // Written after the left, so when both controllers use one channel the right's value is the
    // one that stays.
    if (at(right)) w_.cuevol[at(right)] = r.rightCue;
    if (!avengine::exists()) return;  // no player host yet: the levels wait for it
    switch (r.route) {
        case previewvolume::Route::Centre:
            changeVolume(0, r.previewLevel);
            reapplyCrossfader();
            break;
        case previewvolume::Route::SplitLeft:
            // The flag is set before the crossfader is applied again, so it already holds during
            // that call. The preview's own balance of -128, against 0 for the centre, is set last.
            w_.splitMixPreviewMode = true;
            reapplyCrossfader();
            changeVolume(-128, r.previewLevel);
            break;
        case previewvolume::Route::CentreOnlyShared:
            // Unlike the centre route, this one leaves the crossfader as it stands and changes
            // only the preview's level.
            changeVolume(0, r.previewLevel);
            break;
    }
}

void FormPreviewDeck::pCurrentPos_ValueChanged() {
    ZuKnob* knob = w_.pCurrentPos();
    if (!knob || !avengine::exists()) return;
    deck_.seek(previewvolume::seekTarget(knob->value(), knob->maximum()));
}

// The program's side of one BPM save. PreviewBpmSave decides which steps run and in what order;
// this class only carries them out, and it lives on the stack of previewBPMSave_Action for the
// length of that call.
class FormPreviewDeck::SaveSteps final : public PreviewBpmSave::Steps {
  public:
    explicit SaveSteps(form1& window) : w_(window) {}
    void showWait() override { wait1::instance().showme(false); }
    void writeTag(std::int64_t record) override { library().updateTag(record, 0, false, {11}); }
    void sortByBpm() override { library().sortDatabase(3); }
    void markLibraryChanged() override { library().libraryChanged(true); }
    // The song list, the playlist, the current track's display and both decks are all refreshed,
    // so that none goes on showing the value from before the save.
    void refreshDisplays() override {
        w_.displaysongs(false);
        if (w_.cPlaylist() && w_.cPlaylist()->list()) w_.cPlaylist()->list()->update();
        w_.displayCurrent();
        for (Controler* deck : {w_.DeckCurrent, w_.DeckNext})
            if (deck) deck->updateTrackDisplay();
    }
    void hideWait() override { wait1::instance().hideme(); }
    void readoutToTheme() override {
        if (auto* label = w_.previewBPM())
            label->setTextColor(SkinColor::toQColor(SkinColor::GlobalForeColor()));
    }

  private:
    form1& w_;
};

void FormPreviewDeck::previewBPMSave_Action() {
    // The timer can fire while no library is open, and the steps write through library(), so the
    // save is not started then.
    if (!zuDbMod::hasZuData()) return;
    SaveSteps steps(w_);
    bpmSave_.save(steps);
}

// With nothing stored, both the knob and the master cue volume start at unity. A stored value is
// clamped while still 64 bits wide and narrowed afterwards, so 5000000000 ends at kTop instead of
// wrapping, and -20 ends at 0.
void FormPreviewDeck::restoreVolume() {
    ZuKnob* knob = w_.previewVol();
    if (!knob) return;
    const QString stored = encodedecode::resRead(SettingsIds::PreviewVolume);
    if (stored.isEmpty()) {
        w_.mastercuevol = previewvolume::kUnity;
        knob->setValue(previewvolume::kUnity, true);
        return;
    }
    knob->setValue(static_cast<int>(std::clamp<std::int64_t>(settingtext::whole(stored), 0,
                                                             previewvolume::kTop)),
                   true);
}
