/*
 * Finds the device and channels an output role really plays on, and gives a player its default
 * output when none was set.
 */
#include "playback/OutputRole.h"

#include "platform/audio/AudioEngine.h"
#include "playback/AUPlayerHost.h"
#include "playback/MyPlayer.h"

namespace outputrole {

// Starts with no device; the host fills the fields in place.
Resolved resolve(const QString& role, std::int64_t channel) {
    Resolved r{role, QString(), channel, 0};
    Seam<AUPlayerHost>::get().getDivertOutputProxyKey(r.role, r.deviceName, r.channel, r.deviceID);
    return r;
}

void reserveRoutedChannels() {
    for (const char* role : {"outPlay", "outCue", "outHot"}) {
        const Resolved r = resolve(QString::fromLatin1(role), 0);
        // Channel pair k is device channels 2k+1 and 2k+2.
        if (r.channel >= 0 && r.channel < 32)
            AudioEngine::instance().reserveChannels(r.deviceName, int(2 * r.channel + 2));
    }
}

FirstUse::FirstUse(MyPlayer& player, bool outputSet) {
    if (outputSet) return;
    player.SetOutput(auplayerhost::defaultOutputRole(), 0);
    routed_ = true;
}

// Does nothing when the output had been set already.
void FirstUse::finish() const {
    if (routed_) Seam<AUPlayerHost>::get().mixerPanClick(true);
}

}  // namespace outputrole
