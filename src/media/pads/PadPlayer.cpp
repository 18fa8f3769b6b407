/*
 * Passes each pad operation on to the player host, for the one player at `kIndex`.
 */
#include "media/pads/PadPlayer.h"

#include <QFileInfo>

#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {
MyPlayer* slot() {
    // Null without an engine, since `exists()` is asked before `host()`; `isPlaying` then answers
    // false and `setOutput` does nothing.
    return avengine::exists() ? avengine::host().player(PadPlayer::kIndex) : nullptr;
}
}  // namespace

double EnginePadPlayer::open(Index record) {
    // The record alone names the file, so the QFileInfo is left empty.
    return avengine::host().openFile(QFileInfo(), record, kIndex, false, false);
}

bool EnginePadPlayer::isPlaying() {
    MyPlayer* p = slot();
    return p && p->isPlaying();
}

void EnginePadPlayer::clear() {
    if (avengine::exists()) avengine::host().clearPlayer(kIndex);
}

void EnginePadPlayer::setOutput(const QString& role) {
    if (MyPlayer* p = slot()) p->SetOutput(role, 0);
}

void EnginePadPlayer::changeVolume(Index pan, Index level) {
    avengine::host().changeVolume(pan, level, kIndex);
}

void EnginePadPlayer::playAt(double seconds) { avengine::host().playAtSample(seconds, kIndex); }

stoppedsound::Stop EnginePadPlayer::soundStop(double from) {
    return stoppedsound::of(slot(), from);
}
