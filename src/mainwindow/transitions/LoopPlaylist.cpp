/*
 * Keeps the loop switch as a stored "1" or "0" and, when it is on, rewinds the queue to its start.
 */
#include "mainwindow/transitions/LoopPlaylist.h"

#include <QFileInfo>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"

namespace LoopPlaylist {

bool storedOn() { return encodedecode::resRead(SettingsIds::LoopPlaylist) == QLatin1String("1"); }

bool toggle(bool wasOn) {
    const bool on = !wasOn;
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::LoopPlaylist, QFileInfo(), true);
    return on;
}

bool loopNowIfSet(bool on, PlaylistQueue& queue) {
    if (!on) return false;
    // The offset is reset first, so the total time and the drawn list are worked out from the top.
    queue.setCueOffset(0);
    queue.calculateTotalListTime();
    queue.draw();
    return true;
}

}  // namespace LoopPlaylist
