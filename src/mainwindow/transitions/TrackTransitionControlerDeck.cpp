/*
 * Carries out the transition's deck operations on a real deck control, mostly by passing a call or
 * a field straight through. A track moves between decks as a value: content() reads it from one
 * deck and setContent() writes it into the other. Player index, playing flag and transport lamps
 * are not part of that value and go through their own setters. Buttons and text lines may be
 * absent and are tested before use, and the calls that show position, pitch and clock wait for
 * hasHost().
 */
#include "mainwindow/transitions/TrackTransitionControlerDeck.h"

#include <QColor>

#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "playback/MyPlayer.h"

namespace {

// A button already in the wanted state gets no setValue call, so applying the same lamps twice
// changes nothing.
void setLit(decks::ZuButton* button, bool on) {
    if (button && button->value() != on) button->setValue(on);
}

// A missing button reads as off.
bool lit(const decks::ZuButton* button) { return button && button->value(); }

void showRed(ZuTextScroll* line, const QString& text) {
    if (!line) return;
    line->textcolor = QColor(255, 0, 0);
    line->setText(text);
}

}  // namespace

std::int64_t ControlerDeck::dbRecord() const { return deck_.dbRecord(); }
void ControlerDeck::setDbRecord(std::int64_t record) { deck_.setDbRecord(record); }
std::int64_t ControlerDeck::channel() const { return deck_.Channel; }
void ControlerDeck::setChannel(std::int64_t index) { deck_.Channel = index; }
double ControlerDeck::cueMark() const { return deck_.CueMark; }
void ControlerDeck::setCueMark(double seconds) { deck_.CueMark = seconds; }
void ControlerDeck::setLengthSegueTimeOverride(double seconds) {
    deck_.LengthSegueTimeOverride = seconds;
}
double ControlerDeck::length() const { return deck_.Length(); }
// Gives Length(), not the stated length, and 0 when there is no player or the file was not cut
// short. With a stated length of 240 at the cut and a Length() of 180 the result is 180, which the
// completion hands to logSong as the end of the sound.
double ControlerDeck::soundEndWhenCut() const {
    return deck_.player() && deck_.statedLengthWhenCut() > 0 ? deck_.Length() : 0;
}
double ControlerDeck::lengthSegueTime() const { return deck_.lengthSegueTime(); }
bool ControlerDeck::playing() const { return deck_.playing; }
void ControlerDeck::setPlaying(bool on) { deck_.playing = on; }

TransitionDeck::Content ControlerDeck::content() const {
    Content c;
    c.dbRecord = deck_.dbRecord();
    c.recordLeftLibrary = deck_.recordLeftLibrary();
    c.LengthSegueTimeOverride = deck_.LengthSegueTimeOverride;
    c.CueMark = deck_.CueMark;
    c.MemMark = deck_.MemMark;
    c.Length = deck_.Length();
    c.FinePitch = deck_.FinePitch;
    c.pitchLock = lit(deck_.pitchLock);
    c.LoopIn = deck_.LoopIn;
    c.LoopOut = deck_.LoopOut;
    // Without a loop button the caption and value keep what Content starts with.
    if (deck_.loopButt) {
        c.loopCaption = deck_.loopButt->Caption();
        c.loopValue = deck_.loopButt->Value();
    }
    return c;
}

void ControlerDeck::setContent(const Content& c) {
    deck_.setDbRecord(c.dbRecord);
    // Set after the record number, so that the mark applies to the record just written.
    if (c.recordLeftLibrary) deck_.holdTrackWithoutRecord();
    deck_.LengthSegueTimeOverride = c.LengthSegueTimeOverride;
    deck_.CueMark = c.CueMark;
    deck_.MemMark = c.MemMark;
    deck_.setLength(c.Length);
    deck_.FinePitch = c.FinePitch;
    // setLit does nothing when the lamp already matches, so the lock itself is set separately and
    // unconditionally.
    setLit(deck_.pitchLock, c.pitchLock);
    deck_.setKeyLock(c.pitchLock);  // the key lock goes with its lamp
    deck_.LoopIn = c.LoopIn;
    deck_.LoopOut = c.LoopOut;
    if (deck_.loopButt) {
        deck_.loopButt->setCaption(c.loopCaption);
        if (deck_.loopButt->Value() != c.loopValue) deck_.loopButt->setValue(c.loopValue);
    }
}

// Resets the button alone: LoopIn and LoopOut keep their values, and empty() is what clears them.
void ControlerDeck::resetLoopButton() {
    if (!deck_.loopButt) return;
    deck_.loopButt->setCaption(TR::TRLoopIn());
    if (deck_.loopButt->Value()) deck_.loopButt->setValue(false);
}

TransitionDeck::Lamps ControlerDeck::lamps() const {
    return {.cue = lit(deck_.cuebutt), .play = lit(deck_.playbutt), .pause = lit(deck_.PauseButt)};
}

void ControlerDeck::setLamps(const Lamps& lamps) {
    setLit(deck_.cuebutt, lamps.cue);
    setLit(deck_.playbutt, lamps.play);
    setLit(deck_.PauseButt, lamps.pause);
}

void ControlerDeck::play() { deck_.play_click(); }
void ControlerDeck::cueToMark() { deck_.cuebutt_click(); }
void ControlerDeck::showPosition() {
    if (deck_.hasHost()) deck_.curpos_click();
}

// Length and cue mark are zeroed before the position is shown, so the display runs on the emptied
// values. The record number stays: the completion clears it with setDbRecord(0).
void ControlerDeck::empty() {
    deck_.setLength(0);
    deck_.CueMark = 0;
    showPosition();
    deck_.LoopIn = 0;
    deck_.LoopOut = 0;  // no loop end
}

void ControlerDeck::showPitch() {
    if (!deck_.hasHost()) return;
    deck_.pitchBar_click();
    deck_.pitchFineBar_Click();
}

// The delay is set even without a host; the immediate update needs one.
void ControlerDeck::redrawClock() {
    deck_.updateTimeDelay = Controler::kRedrawClock;
    if (deck_.hasHost()) deck_.updateTime(false);
}

void ControlerDeck::showPlayerRate() {
    if (deck_.hasHost()) deck_.pitchBar_click();
}

void ControlerDeck::updateTrackDisplay() { deck_.updateTrackDisplay(); }

void ControlerDeck::redrawWaves() {
    if (deck_.CurPos) deck_.CurPos->update();
    if (deck_.loopWave) deck_.loopWave->update();
}

void ControlerDeck::takeFocus() {
    if (deck_.selectionBox) deck_.selectionBox->setFocus();
}

void ControlerDeck::setCentisecondClock(bool on) { deck_.updateTimeDisplayCentisecs = on; }

// The notice takes the artist line, between a blanked title and album, so no text of the previous
// track stays beside it.
void ControlerDeck::showBreakNotice(const QString& notice) {
    showRed(deck_.trackTitle, QString());
    showRed(deck_.trackArtist, notice);
    showRed(deck_.trackAlbum, QString());
    if (deck_.bpm) {
        deck_.bpm->setText(QString());
        deck_.bpm->update();
    }
}
