/*
 * Connects the window's timer to the job that writes the keep-awake files. The preference sets
 * both the timer mode and on_, and each timer action passes through on_ before it reaches the job.
 * Switching off and quitting both stop the timer before the files are removed, so that no later
 * tick writes them again.
 */
#include "mainwindow/drives/FormKeepDrives.h"

#include "controls/Timer.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/form1.h"
#include "mainwindow/startup/StartupSettings.h"

FormKeepDrives& FormKeepDrives::attach(form1& window, KeepDrivesAwake::Drives drives) {
    // An instance already attached is returned as it is, and the drives passed in are then
    // dropped.
    FormKeepDrives* found = of(window);
    return found ? *found : *new FormKeepDrives(window, std::move(drives));
}

FormKeepDrives* FormKeepDrives::of(const form1& window) {
    return window.findChild<FormKeepDrives*>(QString(), Qt::FindDirectChildrenOnly);
}

// The window is the QObject parent, so it deletes this object and `of` can find it among its
// direct children.
FormKeepDrives::FormKeepDrives(form1& window, KeepDrivesAwake::Drives drives)
    : QObject(&window), w_(window), job_(std::move(drives)) {
    if (Timer* timer = w_.KeepHDSpinning())
        connect(timer, &Timer::Action, this, [this] {
            catchAll("form1.KeepHDSpinning.Action", [this] { KeepHDSpinning_Action(); });
        });
    // The stored preference takes effect at the opening; the first tick follows 30 s later
    // (ticks while the program still starts up do nothing).
    if (settingtext::number(encodedecode::resRead(SettingsIds::KeepDrivesSpinning)) == 1)
        keepAllDrivesSpinning(true);
}

void FormKeepDrives::KeepHDSpinning_Action() {
    if (encodedecode::startingup() || !on_) return;
    job_.tick();
}

void FormKeepDrives::keepAllDrivesSpinning(bool on) {
    catchAll("zaRorur.keepAllDrivesSpinning.Action", [&] {
        Timer* timer = w_.KeepHDSpinning();
        on_ = on;
        if (on) {
            wasOn_ = true;
            if (timer) timer->setMode(Timer::Multiple);
            return;
        }
        if (timer) timer->setMode(Timer::Off);
        // In a run where the preference was never on, switching it off leaves the drives
        // untouched.
        if (wasOn_) job_.removeFiles();
    });
}

void FormKeepDrives::stopForQuit() {
    Timer* timer = w_.KeepHDSpinning();
    if (!timer || timer->mode() == Timer::Off) return;
    timer->setMode(Timer::Off);
    job_.removeFiles();
}
