#pragma once
// Shortcut texts of the menus ("Cmd+Shift+H", "Cmd+\\", "Cmd++", "Cmd+Delete") turned into
// key bindings. The Command key is Ctrl here, Option is Alt and Control is the Meta (Super)
// key, the only free fourth modifier. A few bindings that the desktops keep for themselves
// (Ctrl+Alt+T opens a terminal, Super+digit starts a dock entry) get Shift added, so the
// program's command stays reachable.
#include <QKeySequence>
#include <QString>

namespace shortcuttext {

// The binding of a shortcut text; an empty sequence for the empty text and for a text that
// does not follow the grammar (an unknown modifier, a key of more than one character).
QKeySequence toKeySequence(const QString& text);

}  // namespace shortcuttext
