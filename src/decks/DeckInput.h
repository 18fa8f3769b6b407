#pragma once
// The keyboard and the mouse as the deck's tempo controls read them at the moment of a call
// (not from an event): the modifiers that choose a step (Shift more, Control less, Option at
// once), whether a key is held (the arrow keys that keep a pitch step or a bend going) and
// whether a mouse button is down anywhere. The keys are Qt keys; Control is the Meta
// modifier, Option is Alt, as everywhere in the program. Tests put in a state of their own.
// Main thread only.
#include <functional>

namespace deckinput {

struct State {
    bool shift = false;
    bool control = false;
    bool option = false;
    bool mouseDown = false;
    std::function<bool(int key)> keyDown;  // null: no key is held
};

bool shift();
bool control();
bool option();
bool mouseDown();
bool keyDown(int key);

// Replaces the real keyboard and mouse by `state` while it lives. For tests.
class ScopedState {
  public:
    explicit ScopedState(State& state);
    ~ScopedState();
    ScopedState(const ScopedState&) = delete;
    ScopedState& operator=(const ScopedState&) = delete;

  private:
    State* previous_;
};

}  // namespace deckinput
