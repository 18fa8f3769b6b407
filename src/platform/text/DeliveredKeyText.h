#pragma once
// The text a key press delivers, as the program's key handlers and hot keys read it. Keys
// that the window system gives no text (the function keys and the arrows) deliver the
// characters a Mac keyboard delivers for them, so that a hot key set on F5 is the same key
// text wherever it is looked up, and matches a library made on a Mac: the arrows 28 to 31,
// F1 to F35 the characters U+F704 to U+F726.
#include <QString>

class QKeyEvent;

namespace keytext {

QString delivered(int key, const QString& text);
QString delivered(const QKeyEvent& event);

// The key a delivered text stands for, as a person reads it where a key is shown (a pad's Key
// column, a question about the key): "F7", an arrow, the sign of Return, Tab, Delete or
// Space; any other text is itself. Each is as narrow as "F12", so that the pads' Key column,
// a sixth of the list, shows it whole.
QString name(const QString& text);

}  // namespace keytext
