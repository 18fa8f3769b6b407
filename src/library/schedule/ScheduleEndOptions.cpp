/*
 * Keeps two boxes, their enabled states and one playlist name consistent. Each setter stores its
 * flag before it calls the other and returns at once when nothing changes, which ends the mutual
 * calls. restore() and resetToLoop() write the fields directly, so no chooser opens.
 */
#include "library/schedule/ScheduleEndOptions.h"

bool ScheduleEndOptions::setLoop(bool on, const Chooser& chooser) {
    if (on == loop_) return false;
    loop_ = on;
    if (on) {
        setAutoload(false, chooser);
        autoloadEnabled_ = false;
    } else {
        autoloadEnabled_ = true;
    }
    return true;
}

bool ScheduleEndOptions::setAutoload(bool on, const Chooser& chooser) {
    if (on == autoload_) return false;
    autoload_ = on;
    if (on) {
        if (!setEnabled()) choosePlaylist(chooser);
        if (setEnabled()) {
            setLoop(false, chooser);
            loopEnabled_ = false;
        } else {
            // The nested call clears the flag and enables Loop; the outer one still returns true.
            setAutoload(false, chooser);  // the choice was cancelled
        }
    } else {
        loopEnabled_ = true;
        // With the name forgotten, the next switch-on asks again.
        showPlaylist({});
    }
    return true;
}

bool ScheduleEndOptions::choosePlaylist(const Chooser& chooser) {
    const QString name = chooser ? chooser() : QString();
    if (name.isEmpty()) return false;
    showPlaylist(name);
    return true;
}

void ScheduleEndOptions::resetToLoop() {
    loop_ = loopEnabled_ = true;
    autoload_ = autoloadEnabled_ = false;
    playlist_.clear();
}

void ScheduleEndOptions::restore(const ScheduleEnding& ending) {
    // Autoload with a name wins over loop; without one, the loop test decides.
    if (ending.autoload && !ending.autoloadPlaylist.isEmpty()) {
        loop_ = loopEnabled_ = false;
        autoload_ = autoloadEnabled_ = true;
        playlist_ = ending.autoloadPlaylist;
    } else if (ending.loop) {
        resetToLoop();
    } else {
        loop_ = false;
        loopEnabled_ = autoloadEnabled_ = true;
        autoload_ = false;
        playlist_.clear();
    }
}
