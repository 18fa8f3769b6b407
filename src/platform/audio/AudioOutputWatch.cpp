#include "platform/audio/AudioOutputWatch.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioErrors.h"

AudioOutputWatch::AudioOutputWatch(std::function<bool()> lostElsewhere, int lookMs, QObject* parent)
    : QObject(parent), lostElsewhere_(std::move(lostElsewhere)) {
    timer_.setInterval(lookMs);
    connect(&timer_, &QTimer::timeout, this,
            [this] { audioerrors::guarded("AudioOutputWatch.look", [this] { look(); }); });
    timer_.start();
}

void AudioOutputWatch::look() {
    AudioEngine& engine = AudioEngine::instance();
    // Cheap while every output plays: nothing ended, nobody waits.
    engine.restoreOutputs();
    const bool ended = engine.streamsStopped() || (lostElsewhere_ && lostElsewhere_());
    const bool standing = engine.streamsStalled() || (stalledElsewhere_ && stalledElsewhere_());
    if (ended || standing) {
        // One notice for the whole outage, of what it is when it is told.
        if (++lostLooks_ == kTellAfterLooks) {
            told_ = true;
            if (ended)
                emit lost();
            else
                emit stalled();
        }
        return;
    }
    lostLooks_ = 0;
    if (!told_) return;
    told_ = false;
    emit back();
}
