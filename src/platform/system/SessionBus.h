#pragma once
// The desktop session's buses where they name none, or name one that does not answer. A
// session names its bus by DBUS_SESSION_BUS_ADDRESS, or by the user's bus socket in
// XDG_RUNTIME_DIR, where the D-Bus library looks by itself. Where it names neither (a bare X
// session), the library starts a bus of its own at the first call on it, through dbus-launch:
// a child it waits for with no limit, holding the toolkit's lock of its default bus. One that
// never answers (an X server that does not, a child stuck before it could run) held that
// thread for good, and with it every later call on the bus: the toolkit's accessibility
// bridge asks from the main thread as the first window is filled, so the program never
// opened, and a keyring call that asked first never ended, nor the program's end, which waits
// in the library's teardown. A bus started so has no other program of the desktop on it
// either, nor the desktop's keyring.
//
// A bus daemon that takes the connection and never answers (stopped with SIGSTOP, or wedged)
// holds the library's first connection the same way: the library waits for its answer to the
// authentication with no limit. So each bus named is asked first (BusProbe.h), a few seconds
// at most, and one that did not answer is refused as one not named.
#include <QString>
#include <QStringList>

namespace platform::sessionbus {

// How long the start waits for a bus daemon's first answer.
constexpr int kAnswerSeconds = 5;

// Where the session names no bus, or the session or system bus named does not answer within
// kAnswerSeconds, names one that is refused at once ("disabled:") in its place, for this
// process and the programs it starts: no call on that bus then waits, and none starts a bus.
// Called before anything opens a bus (main, and the program's building); a later call asks
// again only a bus still named, which costs nothing where its daemon answers.
void refuseWhereNoneAnswers();
// Why the program has no session bus: "no session bus" where the session named none, and
// that the session bus did not answer where it was refused so; empty otherwise (a bus that
// answered may still stop answering later).
QString missing();
enum class Bus { Session, System };
// The bus's daemon answers now, asked as at the start (kAnswerSeconds at most; a bus refused
// or not there counts as answering, as its connection fails at once): false where it takes
// the connection and does not answer. For a connection of its own made after the start,
// which the D-Bus library would wait for with no limit, holding the toolkit's connection
// thread, and with it the process's end.
bool answersNow(Bus bus);
// The buses the start refused for want of an answer ("session bus", "system bus"), for the
// operator to be told once.
QStringList unanswered();

}  // namespace platform::sessionbus
