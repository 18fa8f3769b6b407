#include "mainwindow/preview/FormPreviewDeck.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <cmath>

#include "controls/Canvas.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuCheckBox.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "core/UiServices.h"
#include "core/encodedecode_playback.h"
#include "core/encodedecode_repeat.h"
#include "decks/Controler.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playback/AVEngineServices.h"
#include "playback/MyPlayer.h"
#include "playback/QTAudioPlayer.h"

namespace {
constexpr std::int64_t kPreviewPlayer = 5;

MyPlayer* previewPlayer() { return avengine::host().player(kPreviewPlayer); }
zuDb& library() { return zuDbMod::zuData(); }

template <class Control>
void show(Control* control, bool on) {
    if (control) control->setVisible(on);
}
}  // namespace

FormPreviewDeck& FormPreviewDeck::attach(form1& window) {
    if (FormPreviewDeck* existing = of(window)) return *existing;
    auto* preview = new FormPreviewDeck(window);
    preview->showIdle();  // nothing previews at the start: the strip waits hidden
    if (ZuButtonMod::ZuButton* button = window.previewbutt()) {
        QObject::connect(button, &ZuButtonMod::ZuButton::MouseUp, preview,
                         [preview] { preview->deck().previewToggle(); });
    }
    return *preview;
}

FormPreviewDeck* FormPreviewDeck::of(const form1& window) {
    return window.findChild<FormPreviewDeck*>(QString(), Qt::FindDirectChildrenOnly);
}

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

std::int64_t FormPreviewDeck::loadedRecord() const {
    MyPlayer* p = previewPlayer();
    return p ? p->dbRecord() : 0;
}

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

void FormPreviewDeck::setRate(double rate) {
    if (MyPlayer* p = previewPlayer()) p->SetRate(rate);
}

// ---- The library ----

bool FormPreviewDeck::isStream(std::int64_t record) const {
    return Seam<AVEngineServices>::get().isStreamingURL(library().filepath(record, 0));
}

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
    if (w_.previewbutt()) w_.previewbutt()->setValue(on);
}

void FormPreviewDeck::showIdle() {
    if (Canvas* logo = w_.Logo(); logo && logo->isEnabled()) logo->setVisible(true);
    showStrip(false);
    if (w_.pcurrenttime()) w_.pcurrenttime()->clear();
    if (w_.ptext()) w_.ptext()->clear();
    // The track editor's play button shows that no preview runs.
    if (FormEditor* editor = FormEditor::of(w_); editor && editor->editorMade())
        editor->editor().showPlayIcon();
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

bool FormPreviewDeck::idle() const { return w_.Logo() && !w_.Logo()->isHidden(); }

QString FormPreviewDeck::timeText() const {
    return w_.pcurrenttime() ? w_.pcurrenttime()->text() : QString();
}

void FormPreviewDeck::setTimeText(const QString& text) {
    if (auto* time = w_.pcurrenttime()) {
        time->setText(text);
        time->repaint();
    }
}

void FormPreviewDeck::setKnobMaximum(std::int64_t hundredths) {
    if (ZuKnob* knob = w_.pCurrentPos()) knob->setMaximum(int(hundredths));
}

void FormPreviewDeck::setKnobPosition(std::int64_t hundredths) {
    if (ZuKnob* knob = w_.pCurrentPos()) {
        // Only the operator's moves seek the player.
        const QSignalBlocker quiet(knob);
        knob->setValue(int(hundredths));
    }
}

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
    in.leftDeckIdle =
        w_.DeckNext && w_.ControllerLeft && w_.DeckNext->Channel == w_.ControllerLeft->Channel;
    in.sameOutputAndChannel = encodedecode::BothDecksUsingSameOutputAndChannel();
    in.playlistStarted = w_.playlistStarted;
    // The preview reaches the program output only by the operator's stored setting.
    in.previewToProgram = w_.previewToProgram;
    return in;
}

void FormPreviewDeck::reapplyCrossfader() {
    if (w_.mixerWin) w_.mixerWin->pan_click(true);
}

void FormPreviewDeck::reportOpenFailure(std::int64_t record, double openResult) {
    const QStringList lines = encodedecode::PlaybackErrorMessage(
        std::int64_t(std::trunc(openResult)), record, QFileInfo(), false);
    if (lines.size() < 2) return;
    Seam<encodedecode::AlertService>::get().dialog(lines[0] + QStringLiteral("\n\n") + lines[1]);
}

double FormPreviewDeck::tapBpm() { return 0; }  // the tap tempo counter is not built yet

void FormPreviewDeck::restartBpmSave() {
    if (Timer* timer = w_.previewBPMSave()) timer->Reset();
}
