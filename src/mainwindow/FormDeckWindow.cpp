#include "mainwindow/FormDeckWindow.h"

#include <QAction>
#include <algorithm>
#include <cmath>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZualbumArt.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/onair/CueNext.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "platform/TickClock.h"
#include "platform/system/HeldKeys.h"

namespace {

// The position waveforms follow the players this often (in ticks).
constexpr std::int64_t kPositionTicks = 5;

// The window keeps speed factors for the players 1 to 4 (element 0 stays 0).
bool isPlayerOfADeck(std::int64_t index) { return index >= 1 && index <= 4; }

}  // namespace

FormDeckWindow::FormDeckWindow(form1& window) : window_(window) { Seam<DeckWindow>::install(this); }

FormDeckWindow::~FormDeckWindow() {
    if (&Seam<DeckWindow>::get() == this) Seam<DeckWindow>::install(nullptr);
}

Controler* FormDeckWindow::ControllerLeft() { return window_.ControllerLeft; }
Controler* FormDeckWindow::ControllerRight() { return window_.ControllerRight; }
Controler* FormDeckWindow::DeckNext() { return window_.DeckNext; }

double FormDeckWindow::outpitch(std::int64_t index) {
    return isPlayerOfADeck(index) ? window_.outpitch[static_cast<std::size_t>(index)] : 1.0;
}

void FormDeckWindow::setOutpitch(std::int64_t index, double factor) {
    if (isPlayerOfADeck(index)) window_.outpitch[static_cast<std::size_t>(index)] = factor;
}

bool FormDeckWindow::AutoSegIsOn() { return window_.AutoSegIsOn; }

double FormDeckWindow::autotrim() { return window_.autotrim; }

bool FormDeckWindow::cueNextIsDirty() { return window_.cueNextIsDirty(); }

namespace {

// A queued action is its name, followed by the count of transitions it was queued at.
bool queuedAs(const QString& queued, const QString& action) {
    return queued.section(QLatin1Char('\t'), 0, 0).compare(action, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool FormDeckWindow::hasCueNextPostAction(const QString& action) {
    return std::any_of(window_.cueNextPostAction.begin(), window_.cueNextPostAction.end(),
                       [&](const QString& queued) { return queuedAs(queued, action); });
}

// Newest first: the cueing runs the oldest at the end of the list. A transition that comes
// before it runs makes it stale: the deck it was asked for is no longer the idle one.
void FormDeckWindow::insertCueNextPostAction(const QString& action) {
    window_.cueNextPostAction.insert(0, onair::CueNext::queuedText(action, window_.segueCount));
}

void FormDeckWindow::removeCueNextPostAction(const QString& action) {
    window_.cueNextPostAction.removeIf(
        [&](const QString& queued) { return queuedAs(queued, action); });
}

bool FormDeckWindow::jogKeyHeld() {
    const platform::HeldKeys& keys = platform::HeldKeys::instance();
    return keys.isDown(Qt::Key_Period) || keys.isDown(Qt::Key_Comma);
}

void FormDeckWindow::showCurrentDeckTransport(bool playing) {
    if (cControllerMini* mini = window_.DeckMini()) mini->showPlaying(playing);
    if (!Menu::exists()) return;
    const QString text = playing ? TR::TRPause() : TR::TRPlay();
    // An item that reads the text already, in whatever letter case, is left as it is.
    if (QAction* item = Menu::instance().item(QStringLiteral("PlaybackPause"));
        item && item->text().compare(text, Qt::CaseInsensitive) != 0)
        item->setText(text);
}

void FormDeckWindow::deckStoppedByOperator() { window_.callOffBufferingWait(); }

void FormDeckWindow::deckStarted(Controler& deck, bool startsPlaylist) {
    form1& w = window_;
    const auto n = static_cast<std::size_t>(deck.Channel);
    Mixer* mixer = w.mixerWin;
    if (w.cueactive && n < w.cuevol.size()) {
        w.cuevol[n] = static_cast<int>(std::trunc(w.outvolset[n] * double(w.mastercuevol) / 256));
        if (mixer) mixer->pan_click(true);
    }
    // The knob's own value again: its change handler recomputes the deck's output level.
    if (mixer) {
        ZuKnob* level = &deck == w.ControllerLeft ? mixer->leftOutLevel() : mixer->rightOutLevel();
        if (level) level->setValue(level->value(), true);
    }
    if (startsPlaylist && !w.playlistStarted) {
        w.playlistStarted = true;
        if (w.play()) w.play()->setEnabled(true);
    }
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w)) preview->deck().programStarted();
    w.AutoGainMode = w.autoGainOn;
    if (ZualbumArt* art = &deck == w.ControllerLeft ? w.AlbumArt() : w.AlbumArtNext()) {
        art->status = 0;
        art->update();
    }
}

void FormDeckWindow::makeDecks() {
    QWidget* frame = window_.centralWidget() ? window_.centralWidget() : &window_;
    if (!window_.ControllerRight) {
        window_.ControllerRight = new Controler(frame);
        window_.outpitch[1] = 1.0;
    }
    if (!window_.ControllerLeft) {
        window_.ControllerLeft = new Controler(frame);
        window_.outpitch[4] = 1.0;
    }
    window_.ControllerRight->Channel = 1;
    window_.ControllerLeft->Channel = 4;
    window_.ControllerRight->hide();
    window_.ControllerLeft->hide();
    if (!window_.DeckNext) window_.DeckNext = window_.ControllerRight;
    if (!window_.DeckCurrent) window_.DeckCurrent = window_.ControllerLeft;
}

void FormDeckWindow::tick() {
    catchAll("form1.mainloop", [this] {
        // Before the player host is made the decks have nothing to show.
        const auto ready = [](Controler* deck) { return deck && deck->hasHost(); };
        Controler* left = window_.ControllerLeft;
        Controler* right = window_.ControllerRight;
        if (ready(left)) left->updateTime(false);
        if (ready(right)) right->updateTime(false);
        const std::int64_t now = platform::ticks();
        if (now - lastPositionTicks_ <= kPositionTicks && now >= lastPositionTicks_) return;
        lastPositionTicks_ = now;
        if (ready(right)) right->curpos_click();
        if (ready(left)) left->curpos_click();
    });
}

std::shared_ptr<FormDeckWindow> form1::makeDeckWindow(form1& window) {
    return std::make_shared<FormDeckWindow>(window);
}
