// Cueing, starting and level of a player index.
#include "core/CatchAll.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

void AVEngine::playAtSample(double seconds, std::int64_t index) {
    catchAll("AVEngine.playAtSample", [&] {
        MyPlayer* p = player(index);
        // Held back from the very end, so that the start never lands past it.
        if (seconds >= p->GetDuration() - 0.1) seconds = p->GetDuration() - 0.1;
        if (seconds > 0)
            p->SetPosition(seconds);
        else if (p->GetPosition() != 0)
            p->SetPosition(0);
        if (!p->isPlaying()) p->Play();
        if (videoShownWhileAlwaysClosed()) hideMe();
    });
}

void AVEngine::pauseAtSample(double seconds, std::int64_t index) {
    catchAll("AVEngine.pauseAtSample", [&] {
        MyPlayer* p = player(index);
        if (seconds >= p->GetDuration()) seconds = p->GetDuration() - 0.01;
        if (p->isPlaying()) p->Stop();
        p->SetPosition(seconds);
    });
}

void AVEngine::changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) {
    catchAll("AVEngine.changeVolume", [&] {
        checkedIndex(index);
        if (pan == lastPan[index] && level == lastLevel[index] &&
            lastOpenCount[index] == OpenCount[index])
            return;
        // Kept before the engine is called: a send that fails is not repeated for the same
        // values.
        lastPan[index] = pan;
        lastLevel[index] = level;
        lastOpenCount[index] = OpenCount[index];
        MyPlayer* p = player(index);
        p->setVolume(level + 1);
        p->setBalance(pan);
    });
}

bool AVEngine::TrackHasEnded(std::int64_t index) {
    MyPlayer* p = player(index);
    const double duration = p->GetDuration();
    return p->GetPosition() >= duration;
}
