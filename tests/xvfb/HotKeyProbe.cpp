// The desktop-wide segue key under a real X server: Super+Space typed with xdotool reaches a
// grab while no window of the program has the keyboard; a second grab of the same key is
// refused while the first holds it; grabbing again replaces the grab without doubling the
// presses; a released grab hears nothing. Run by run_drag.sh, which starts the X server;
// exit status 0 when every step did what it says.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <functional>

#include "platform/system/GlobalHotKey.h"

namespace {

// Runs the event loop for `ms` milliseconds, or until `done` answers true.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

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
    check(waitFor([&] { return presses == 1; }, 3000), "one press reaches the grab");

    GlobalHotKey other;
    check(!other.grab(), "a second grab of the held key is refused");

    check(key.grab(), "grabbing again replaces the grab");
    typeSuperSpace();
    waitFor([&] { return presses >= 3; }, 1000);
    check(presses == 2, "after the new grab a press still counts once");

    key.close();
    check(!key.active(), "the grab is released");
    typeSuperSpace();
    waitFor([&] { return presses > 2; }, 500);
    check(presses == 2, "a released grab hears nothing");
    check(other.grab(), "once released, the key can be grabbed again");
    return failures == 0 ? 0 : 1;
}
