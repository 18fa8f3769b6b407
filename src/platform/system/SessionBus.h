#pragma once
// The desktop session's bus where it names none. A session names its bus by
// DBUS_SESSION_BUS_ADDRESS, or by the user's bus socket in XDG_RUNTIME_DIR, where the D-Bus
// library looks by itself. Where it names neither (a bare X session), the library starts a bus
// of its own at the first call on it, through dbus-launch: a child it waits for with no limit,
// holding the toolkit's lock of its default bus. One that never answers (an X server that
// does not, a child stuck before it could run) held that thread for good, and with it every
// later call on the bus: the toolkit's accessibility bridge asks from the main thread as the
// first window is filled, so the program never opened, and a keyring call that asked first
// never ended, nor the program's end, which waits in the library's teardown. A bus started so
// has no other program of the desktop on it either, nor the desktop's keyring.
#include <QString>

namespace platform::sessionbus {

// Where the session names no bus, names one that is refused at once ("disabled:"), for this
// process and the programs it starts: no call on the session bus then waits, and none starts
// a bus. Called before anything opens a bus (main, and the program's building); once is
// enough, and a second call changes nothing.
void refuseWhereNoneIsNamed();
// Why the program has no session bus: "no session bus" where the session named none; empty
// otherwise (a bus named may still fail to answer).
QString missing();

}  // namespace platform::sessionbus
