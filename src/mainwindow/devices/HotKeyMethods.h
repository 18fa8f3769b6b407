#pragma once
// The desktop-wide segue key (Super+Space, the Command-Space of the station's keyboard
// layout): registered once by the window's start-up unless the operator switched it off,
// released by the quit sequence. Each press is the Segue button's debounced segue.
#include <QByteArray>

class form1;
class GlobalHotKey;

namespace HotKeyMethods {

// Grabs the key for `window` (a key held before is released first); without a desktop that
// grants it, the program runs without the key. `display` empty: the session's.
void RegisterHotKey(form1& window, const QByteArray& display = {});
// Releases the key; nothing when none is held.
void UnregisterHotKey();
// The registered key, or null.
GlobalHotKey* SegueHotKey();

}  // namespace HotKeyMethods
