/*
 * Each query reads the replacement state if one is set, and the real keyboard or mouse otherwise.
 */
#include "decks/DeckInput.h"

#include <QGuiApplication>

#include "platform/system/HeldKeys.h"

namespace deckinput {

namespace {

State* replaced = nullptr;

}  // namespace

bool shift() { return replaced ? replaced->shift : platform::HeldKeys::shiftKey(); }
bool control() { return replaced ? replaced->control : platform::HeldKeys::controlKey(); }
bool option() { return replaced ? replaced->option : platform::HeldKeys::optionKey(); }

bool mouseDown() {
    return replaced ? replaced->mouseDown : QGuiApplication::mouseButtons() != Qt::NoButton;
}

bool keyDown(int key) {
    if (replaced) return replaced->keyDown && replaced->keyDown(key);
    return platform::HeldKeys::instance().isDown(key);
}

// Only the address is kept, so the state must outlive the scope. Nested scopes must end in reverse
// order, each restoring the one before.
ScopedState::ScopedState(State& state) : previous_(replaced) { replaced = &state; }
ScopedState::~ScopedState() { replaced = previous_; }

}  // namespace deckinput
