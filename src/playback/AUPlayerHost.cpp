/*
 * Answers the players' questions about output, role and segue time while no player host is
 * installed. The two helpers in auplayerhost ask the installed seam or the library each time, so
 * they serve a real host as well as the defaults.
 */
#include "playback/AUPlayerHost.h"

#include "library/zuDb.h"
#include "library/zuDbMod.h"

AUPlayerHost::~AUPlayerHost() = default;

void AUPlayerHostDefaults::getDivertOutputProxyKey(QString& role, QString& deviceName,
                                                   std::int64_t& channel, std::uint32_t&) {
    // For these three roles deviceName and channel stay as the caller passed them.
    if (role != QLatin1String("outPlay") && role != QLatin1String("outCue") &&
        role != QLatin1String("outHot")) {
        deviceName = role;
        channel = 0;
    }
}

double AUPlayerHostDefaults::segueTimeSeconds(std::int64_t record) {
    return auplayerhost::librarySegueTimeSeconds(record);
}

namespace auplayerhost {
QString defaultOutputRole() {
    AUPlayerHost& h = Seam<AUPlayerHost>::get();
    return !h.discreteOutput() || h.currentDeckIsLeft() ? QStringLiteral("outPlay")
                                                        : QStringLiteral("outCue");
}

double librarySegueTimeSeconds(std::int64_t record) {
    if (!zuDbMod::hasZuData()) return 0;
    return zuDbMod::zuData().segueTimeSeconds(record, 0);
}
}  // namespace auplayerhost
