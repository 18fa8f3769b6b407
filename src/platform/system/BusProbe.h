#pragma once
// Asks a D-Bus daemon, within a time, whether it answers at all: the first exchanges any
// client makes with it (its authentication, then Hello), made over a socket of this probe's
// own, with no bus library. The D-Bus library's own first connection waits for those answers
// with no limit, holding its lock of the default buses, and the toolkit's connection thread
// with it: a daemon that takes the connection and never answers (stopped, or wedged) held
// the program at its first call on the bus for good, and its end, which waits for that thread.
#include <QByteArray>
#include <QDeadlineTimer>

namespace platform::busprobe {

enum class Answer {
    Answered,     // the daemon answered (an authentication it refused included)
    Silent,       // a daemon took the connection and did not answer in time
    Unreachable,  // no address of the list took a connection
    NotAsked,     // none of the addresses is of a kind the probe knows (the library's own)
};

// Connects to the first address of `addresses` (a D-Bus address list, "kind:key=value,...;...")
// that takes a connection, and waits for its answers until `deadline`.
Answer ask(const QByteArray& addresses, QDeadlineTimer deadline);

}  // namespace platform::busprobe
