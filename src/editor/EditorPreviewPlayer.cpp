/*
 * Passes each preview operation on to one fixed slot of the player host. The state queries and
 * clear first check that the engine exists, and the queries otherwise report an idle player: not
 * playing, position and duration 0, silent levels. Opening, starting, pausing and volume changes
 * go straight to the host.
 */
#include "editor/EditorPreviewPlayer.h"

#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {
// May be null, so callers test the result. It is looked up on every call, and no player pointer is
// kept between calls.
MyPlayer* slot() { return avengine::host().player(EditorPreviewPlayer::kIndex); }
}  // namespace

double EnginePreviewPlayer::open(const QFileInfo& file, std::int64_t record) {
    return avengine::host().openFile(file, record, kIndex, false, false);
}

void EnginePreviewPlayer::clear() {
    if (avengine::exists()) avengine::host().clearPlayer(kIndex);
}

bool EnginePreviewPlayer::isPlaying() {
    MyPlayer* p = avengine::exists() ? slot() : nullptr;
    return p && p->isPlaying();
}

double EnginePreviewPlayer::position() {
    MyPlayer* p = avengine::exists() ? slot() : nullptr;
    return p ? p->GetPosition() : 0;
}

double EnginePreviewPlayer::duration() {
    MyPlayer* p = avengine::exists() ? slot() : nullptr;
    return p ? p->GetDuration() : 0;
}

void EnginePreviewPlayer::levels(std::int64_t& left, std::int64_t& right) {
    // Zeroed first, so both outputs are set even when there is no player.
    left = right = 0;
    if (MyPlayer* p = avengine::exists() ? slot() : nullptr) p->GetSoundLevelMeterInfo(left, right);
}

void EnginePreviewPlayer::setOutput(const QString& role) {
    if (MyPlayer* p = slot()) p->SetOutput(role, 0);
}

void EnginePreviewPlayer::setRate(double rate) {
    if (MyPlayer* p = slot()) p->SetRate(rate);
}

void EnginePreviewPlayer::playAt(double seconds) { avengine::host().playAtSample(seconds, kIndex); }

void EnginePreviewPlayer::pauseAt(double seconds) {
    avengine::host().pauseAtSample(seconds, kIndex);
}

stoppedsound::Stop EnginePreviewPlayer::soundStop(double from) {
    return stoppedsound::of(avengine::exists() ? slot() : nullptr, from);
}

// The default index is declared only on the base class, so a call through this type must name the
// index.
void EnginePreviewPlayer::changeVolume(std::int64_t balance, std::int64_t level,
                                       std::int64_t index) {
    avengine::host().changeVolume(balance, level, index);
}
