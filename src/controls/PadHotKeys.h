#pragma once
// The sound-effect pads' hot keys in the program's lists: while the grave accent key is held,
// a key typed into a list is a pad's hot key, whichever list has the focus. It plays the pad
// bound to it (none bound: nothing plays) and is taken there, so that the list neither moves
// its selection nor searches by it. The held key is read from the program's one table of held
// keys, through the lists' host. Main thread.
class QKeyEvent;

namespace padhotkeys {

// True when the grave accent key is held: the key has then played its pad, if it has one, and
// is the list's no further.
bool played(const QKeyEvent& event);

}  // namespace padhotkeys
