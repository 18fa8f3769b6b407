#include "mainwindow/volume/TalkOver.h"

#include <algorithm>
#include <cmath>

int TalkOver::duckedLevel(double master, int attenuation) {
    if (master <= 0) return 0;
    const double share = std::sqrt((256.0 - std::clamp(attenuation, 0, 256)) / 256.0);
    return static_cast<int>(std::floor(master * share + 0.5));
}

void TalkOver::toggle() {
    if (ramp_ == Ramp::Up) return;
    p_.buttonLit() ? switchOff() : switchOn();
}

void TalkOver::switchOn() {
    p_.lightButton(true);
    p_.startPassThrough();
    const double master = p_.masterVolume();
    before_ = static_cast<int>(master);
    duck(master);
}

void TalkOver::duck(double from) {
    on_ = true;
    target_ = duckedLevel(from, p_.attenuation());
    level_ = static_cast<int>(p_.masterVolume());
    ramp_ = Ramp::Down;
    applyOrEnd();
}

void TalkOver::stillLive() {
    if (on_ && ramp_ != Ramp::Up) return;
    // The switch-off's stop left the microphone live: the music goes back under it, and the
    // next switch-off returns to the level of the switch-on.
    p_.lightButton(true);
    duck(before_);
}

void TalkOver::switchOff() {
    // A switch-on ramp still running ends here: the level rises from where it stands.
    level_ = static_cast<int>(p_.masterVolume());
    target_ = before_;
    ramp_ = Ramp::Up;
    applyOrEnd();
}

bool TalkOver::step() {
    if (ramp_ == Ramp::None) return false;
    if (static_cast<int>(p_.masterVolume()) != applied_) {
        end();  // another command set the level since the last step: it keeps it
        return false;
    }
    level_ += ramp_ == Ramp::Down ? -kStep : kStep;
    applyOrEnd();
    return ramping();
}

void TalkOver::applyOrEnd() {
    const bool passed = ramp_ == Ramp::Down ? target_ > level_ : target_ < level_;
    if (!passed) {
        apply(level_);
        return;
    }
    apply(target_);
    end();
}

void TalkOver::apply(int level) {
    applied_ = level;
    p_.setMasterVolume(level);
}

void TalkOver::end() {
    if (ramp_ == Ramp::Up) {
        on_ = false;
        p_.lightButton(false);
        p_.stopPassThrough();
    }
    ramp_ = Ramp::None;
}
