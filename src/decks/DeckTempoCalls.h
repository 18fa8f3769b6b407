#pragma once
// The deck's tempo, loop and cue-memory operations as the keyboard, the loads and the track
// display call them. Those operations belong to the deck's pitch side (pitch steps, bends,
// loops, memories, the tapped BPM); a call reaches the operation once the deck has it, with
// the arguments named here, and does nothing while it has not. `has...` tells which is there.
namespace decktempo {

template <class Deck>
void pitchUp(Deck& deck) {
    if constexpr (requires { deck.pitchup_click(); }) deck.pitchup_click();
}
template <class Deck>
void pitchDown(Deck& deck) {
    if constexpr (requires { deck.pitchdown_click(); }) deck.pitchdown_click();
}
// A bend while held: `noReturn` false starts the hold timer that glides back afterwards.
template <class Deck>
void bump(Deck& deck, bool noReturn, double amount) {
    if constexpr (requires { deck.bump_click(noReturn, amount); })
        deck.bump_click(noReturn, amount);
}
template <class Deck>
void dip(Deck& deck, bool noReturn, double amount) {
    if constexpr (requires { deck.dip_click(noReturn, amount); }) deck.dip_click(noReturn, amount);
}
template <class Deck>
void loopInMark(Deck& deck) {
    if constexpr (requires { deck.LoopInMark(); }) deck.LoopInMark();
}
template <class Deck>
void loopOutMark(Deck& deck) {
    if constexpr (requires { deck.LoopOutMark(); }) deck.LoopOutMark();
}
template <class Deck>
void loopReloop(Deck& deck) {
    if constexpr (requires { deck.LoopReloop(); }) deck.LoopReloop();
}
template <class Deck>
void loopHalfDouble(Deck& deck, double factor) {
    if constexpr (requires { deck.LoopOutHalfDouble(factor); }) deck.LoopOutHalfDouble(factor);
}
template <class Deck>
void loopExit(Deck& deck) {
    if constexpr (requires { deck.LoopExit(); }) deck.LoopExit();
}
// Cue memory `index`: store the position (flag -1), or the button's own action.
template <class Deck>
void storeMemory(Deck& deck, int index, int flag) {
    if constexpr (requires { deck.mem_click(index, flag); }) deck.mem_click(index, flag);
}
template <class Deck>
void memoryButton(Deck& deck, int index) {
    if constexpr (requires { deck.loc_click(index); }) deck.loc_click(index);
}
// Stores the tapped BPM in the record.
template <class Deck>
void tapBpm(Deck& deck) {
    if constexpr (requires { deck.mixsetbpm_click(); }) deck.mixsetbpm_click();
}

template <class Deck>
constexpr bool hasPitchSteps = requires(Deck& d) {
    d.pitchup_click();
    d.pitchdown_click();
};
template <class Deck>
constexpr bool hasBends = requires(Deck& d) {
    d.bump_click(false, 0.02);
    d.dip_click(false, 0.02);
};
template <class Deck>
constexpr bool hasLoops = requires(Deck& d) {
    d.LoopInMark();
    d.LoopOutMark();
    d.LoopReloop();
    d.LoopOutHalfDouble(0.5);
    d.LoopExit();
};
template <class Deck>
constexpr bool hasMemories = requires(Deck& d) {
    d.mem_click(0, -1);
    d.loc_click(0);
};
template <class Deck>
constexpr bool hasTapBpm = requires(Deck& d) {
    d.mixsetbpm_click();
};

}  // namespace decktempo
