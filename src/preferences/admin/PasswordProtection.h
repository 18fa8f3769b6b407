#pragma once
// The switch "Password protect library": on locks the library at once (administration mode
// off, File > Administration Mode offered to unlock) and asks for a password; when none is
// set afterwards the switch goes off again. Off unlocks (mode on, the menu item hidden) and
// discards the stored password. Turning it off while the mode is off (the library was locked
// from this window) asks for the password first, so an open preferences window does not
// unlock what it just locked. Setting 3012 is stored by the box itself.
class QCheckBox;

namespace passwordprotection {

// The operator's press on the box, after the box has changed its value.
void PasswordProtect_MouseUp(QCheckBox& box);
// The mode and the stored password for protection on or off.
void apply(bool on);

}  // namespace passwordprotection
