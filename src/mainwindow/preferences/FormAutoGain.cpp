/*
 * Carries out on the main window what the automatic gain and Sound Check boxes ask: one switch can
 * untick the other's box, and the decks' levels are written again. A deck's Channel indexes both
 * outvolset, the level before scaling, and outvol, which outputlevel::effective makes from it.
 * Both relevelDecks overloads read masterLimit, so setAutoGain has to run before a levelling that
 * is meant to use the new limit.
 */
#include "mainwindow/preferences/FormAutoGain.h"

#include <QCheckBox>

#include "core/OutputLevel.h"
#include "decks/Controler.h"
#include "library/SoundCheckLevel.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"

void FormAutoGain::setSwitches(AutoGainSwitch* gain, SoundCheckSwitch* soundCheck) {
    // The pointers are kept without ownership; while one is null, the method that would untick its
    // box does nothing.
    gain_ = gain;
    soundCheck_ = soundCheck;
}

void FormAutoGain::soundCheckOff() {
    if (soundCheck_) soundCheck_->box()->setChecked(false);
}

void FormAutoGain::autoGainOff() {
    if (gain_) gain_->box()->setChecked(false);
}

void FormAutoGain::refreshMixer() {
    if (!w_.mixerWin) return;
    w_.mixerWin->leftOutLevel_click();
    w_.mixerWin->rightOutLevel_click();
    w_.mixerWin->pan_click(true);
}

void FormAutoGain::relevelDecks(bool soundCheck) {
    zuDb& library = zuDbMod::zuData();
    for (Controler* deck : {w_.DeckCurrent, w_.DeckNext}) {
        if (!deck) continue;
        const std::int64_t p = deck->Channel;
        // The number indexes outvol as well, so outvol must be at least as long as outvolset.
        if (p < 0 || p >= std::int64_t(w_.outvolset.size())) continue;
        std::optional<int> level;
        // The record's file, its tags read in full. A file without a Sound Check value
        // plays at 255, whatever the record's level.
        if (soundCheck)
            level =
                soundchecklevel::ofRecord(library, deck->dbRecord(), soundchecklevel::Read::Full);
        // Without Sound Check the level is still empty here, and the library's volume for the
        // record is read under its read lock.
        if (!level) {
            zuDbData::ReadLock lock(library);
            level = int(library.volumeLevel(deck->dbRecord(), 0));
        }
        w_.outvolset[std::size_t(p)] = *level;
        w_.outvol[std::size_t(p)] =
            outputlevel::effective(*level, 1.0, w_.masterLimit, w_.mastervol);
    }
    refreshMixer();
}

void FormAutoGain::setAutoGain(bool on) {
    w_.autoGainOn = on;
    w_.AutoGainMode = on;
    w_.masterLimit = on ? 325 : 300;
}

void FormAutoGain::relevelDecks() {
    w_.autoGainLev = {1.0, 1.0};
    if (w_.mixerWin) {
        w_.mixerWin->leftOutLevel_click();
        w_.mixerWin->rightOutLevel_click();
    }
    // Index i pairs a deck with its entry in autoGainLev: 0 is the left, 1 the right.
    const Controler* decks[] = {w_.ControllerLeft, w_.ControllerRight};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!decks[i]) continue;
        const std::int64_t p = decks[i]->Channel;
        if (p <= 0 || p >= std::int64_t(w_.outvol.size())) continue;
        w_.outvol[std::size_t(p)] = outputlevel::effective(
            w_.outvolset[std::size_t(p)], w_.autoGainLev[i], w_.masterLimit, w_.mastervol);
        if (w_.mixerWin) w_.mixerWin->pan_click(true);
    }
}
