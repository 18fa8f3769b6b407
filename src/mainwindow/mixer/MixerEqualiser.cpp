// The deck equaliser: the six knobs hand their deck's bass, treble and mid to the deck's
// player; Option with the pointer over a knob links the bands of its deck.
#include "controls/ZuRotaryKnob.h"
#include "mainwindow/mixer/Mixer.h"
#include "playback/MyPlayer.h"

void Mixer::equaliserChanged(Side side, Band band) {
    ZuRotaryKnob* const treble = side == Side::Left ? TrebLeft_ : TrebRight_;
    ZuRotaryKnob* const mid = side == Side::Left ? MidLeft_ : MidRight_;
    ZuRotaryKnob* const bass = side == Side::Left ? BassLeft_ : BassRight_;
    const std::int64_t b = bass->value(), t = treble->value(), m = mid->value();
    const std::int64_t n = host_.deckChannel(side);
    MyPlayer* player = host_.player(n);
    if (!player) return;  // no player for the deck yet: nothing to set
    player->setBassAndTreble(b, t, m);

    ZuRotaryKnob* const changed = band == Band::Bass ? bass : band == Band::Treble ? treble : mid;
    // A value set by code while the pointer is elsewhere never links.
    if (!changed->underMouse() || !host_.optionKey()) return;
    switch (band) {
        case Band::Treble:
            player->setBassAndTreble(t, t, m);
            bass->updateValue(t);
            break;
        case Band::Bass:
            player->setBassAndTreble(b, b, m);
            treble->updateValue(b);
            break;
        case Band::Mid:
            player->setBassAndTreble(m, m, m);
            bass->updateValue(m);
            treble->updateValue(m);
            break;
    }
}

void Mixer::TrebLeft_Change() { equaliserChanged(Side::Left, Band::Treble); }
void Mixer::MidLeft_Change() { equaliserChanged(Side::Left, Band::Mid); }
void Mixer::BassLeft_Change() { equaliserChanged(Side::Left, Band::Bass); }
void Mixer::TrebRight_Change() { equaliserChanged(Side::Right, Band::Treble); }
void Mixer::MidRight_Change() { equaliserChanged(Side::Right, Band::Mid); }
void Mixer::BassRight_Change() { equaliserChanged(Side::Right, Band::Bass); }

void Mixer::showLeftEqualiserOfPlayer() {
    MyPlayer* player = host_.player(host_.deckChannel(Side::Left));
    if (!player) return;
    std::int64_t bass = 0, treble = 0, mid = 0;
    player->getBassAndTreble(bass, treble, mid);
    TrebLeft_->setValue(double(treble));
    MidLeft_->setValue(double(mid));
    BassLeft_->setValue(double(bass));
}

void Mixer::reapplyTrebleKnobs() {
    TrebRight_->setValue(TrebRight_->value());
    TrebLeft_->setValue(TrebLeft_->value());
}
