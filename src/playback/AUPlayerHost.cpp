#include "playback/AUPlayerHost.h"

#include "library/zuDb.h"
#include "library/zuDbMod.h"

AUPlayerHost::~AUPlayerHost() = default;

void AUPlayerHost::getDivertOutputProxyKey(QString& role, QString& deviceName,
                                           std::int64_t& channel, std::uint32_t&) {
    if (role != QLatin1String("outPlay") && role != QLatin1String("outCue") &&
        role != QLatin1String("outHot")) {
        deviceName = role;
        channel = 0;
    }
}

MyPlayer* AUPlayerHost::moviePlayer(int) { return nullptr; }
bool AUPlayerHost::discreteOutput() { return false; }
bool AUPlayerHost::currentDeckIsLeft() { return true; }
void AUPlayerHost::mixerPanClick(bool) {}
void AUPlayerHost::redrawDeckWaves() {}

double AUPlayerHost::segueTimeSeconds(std::int64_t record) {
    if (!zuDbMod::hasZuData()) return 0;
    return zuDbMod::zuData().segueTimeSeconds(record, 0);
}

namespace auplayerhost {
QString defaultOutputRole() {
    AUPlayerHost& h = Seam<AUPlayerHost>::get();
    return !h.discreteOutput() || h.currentDeckIsLeft() ? QStringLiteral("outPlay")
                                                        : QStringLiteral("outCue");
}
}  // namespace auplayerhost
