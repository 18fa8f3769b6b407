#include "playback/myAVFoundataion.h"

#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

AVAudioPlayerEndListener::~AVAudioPlayerEndListener() = default;

void myAVFoundataion::Event_audioPlayerDidFinishPlaying(const void* player, bool) {
    if (highest_ == -1) {
        // Counted once: every element that is an AVAudioPlayer engine adds one. With none
        // the count stays -1 and the next notice counts again.
        for (int slot = 0; slot < AVEngine::kSlots; ++slot)
            if (dynamic_cast<AVAudioPlayerEndListener*>(host_.PlayerAVA(slot))) ++highest_;
    }
    for (std::int64_t i = 0; i <= highest_; ++i)
        if (auto* engine = dynamic_cast<AVAudioPlayerEndListener*>(host_.PlayerAVA(i)))
            engine->PlayerEndedEvent(player);
}
