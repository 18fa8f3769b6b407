#include "playback/OutputRole.h"

#include "playback/AUPlayerHost.h"
#include "playback/MyPlayer.h"

namespace outputrole {

Resolved resolve(const QString& role, std::int64_t channel) {
    Resolved r{role, QString(), channel, 0};
    Seam<AUPlayerHost>::get().getDivertOutputProxyKey(r.role, r.deviceName, r.channel, r.deviceID);
    return r;
}

FirstUse::FirstUse(MyPlayer& player, bool outputSet) {
    if (outputSet) return;
    player.SetOutput(auplayerhost::defaultOutputRole(), 0);
    routed_ = true;
}

void FirstUse::finish() const {
    if (routed_) Seam<AUPlayerHost>::get().mixerPanClick(true);
}

}  // namespace outputrole
