// The desktop-wide segue key under a real X server: Super+Space typed with xdotool reaches a
// grab while no window of the program has the keyboard; a second grab of the same key is
// refused while the first holds it; grabbing again replaces the grab without doubling the
// presses; a released grab hears nothing. Run by run_drag.sh, which starts the X server;
// exit status 0 when every step did what it says.
#include <QApplication>
#include <QProcess>
#include <cstdio>
#include <functional>

#include "platform/system/GlobalHotKey.h"
#include "xvfb/XDriver.h"

namespace {

using xdriver::waitFor;

void typeSuperSpace() {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QStringLiteral("super+space")});
}

int failures = 0;
void check(bool ok, const char* step) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", step);
    if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    GlobalHotKey key;
    int presses = 0;
    QObject::connect(&key, &GlobalHotKey::pressed, [&] { ++presses; });

    check(key.grab(), "Super+Space is grabbed on the X11 session");
    typeSuperSpace();
    check(waitFor([&] { return presses == 1; }, 10000), "one press reaches the grab");

    GlobalHotKey other;
    int otherPresses = 0;
    QObject::connect(&other, &GlobalHotKey::pressed, [&] { ++otherPresses; });
    check(!other.grab(), "a second grab of the held key is refused");

    // Two presses after the new grab: a press counted twice would show by the second's
    // arrival at the latest.
    check(key.grab(), "grabbing again replaces the grab");
    typeSuperSpace();
    waitFor([&] { return presses >= 2; }, 10000);
    const int afterTheFirst = presses;
    typeSuperSpace();
    waitFor([&] { return presses > afterTheFirst; }, 10000);
    check(presses == 3, "after the new grab a press still counts once");

    // A press to the released grab, then one to a new grab: the X server hands them on in
    // order, so the first has gone by once the second has come.
    key.close();
    check(!key.active(), "the grab is released");
    typeSuperSpace();
    check(other.grab(), "once released, the key can be grabbed again");
    typeSuperSpace();
    check(waitFor([&] { return otherPresses == 1; }, 10000), "the new grab hears its press");
    check(presses == 3, "a released grab hears nothing");
    return failures == 0 ? 0 : 1;
}
