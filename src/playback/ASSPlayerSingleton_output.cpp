// The scripted player's output routing and its following of the sound server: the outside players
// play through one output for all slots, so one slot at a time owns it; a role set to a higher
// channel pair is served by an aggregate device named after the device and the pair: a row of the
// output list, or a sink of the sound server of that description (a remap sink). The output
// switched is the outside players' own: the sound server's sink handed to the players started from
// then on, onto which the players already playing are moved, never the machine's default device:
// nothing outside this program changes, and nothing is left switched when the program ends.
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "playback/ASSPlayerHost.h"
#include "playback/ASSPlayerSingleton.h"
#include "playback/AUPlayerHost.h"
#include "playback/AVEngineServices.h"

namespace {
const QString kLockWarning = QStringLiteral(
    "\rWarning: Only one 'Protected' DRM audio file's output device can be toggled at a time: "
    "the media players that play them share one output of the sound server.\r");
const QString kChannelWarning = QStringLiteral(
    "\rWarning: The media player of a 'Protected' DRM audio file plays on the first two "
    "channels of a sound-server sink, so a channel higher than 1+2 needs a sink of its own for "
    "that pair, described by the device's name, a space and the pair (for 3+4: pactl "
    "load-module module-remap-sink master=<the device's sink> channels=2 "
    "master_channel_map=aux2,aux3 channel_map=front-left,front-right "
    "sink_properties=device.description=\"<device> 3+4\"). Click “Learn More” below and follow "
    "the optional configuration steps.\r");
}  // namespace

void ASSPlayerSingleton::outputWarning(const QString& warning, QString& memory, std::int64_t s) {
    stamp(warning);
    const QString key = warning + QString::number(s);
    ASSPlayerHost& host = Seam<ASSPlayerHost>::get();
    if (memory != key && !reportHolds(host, warning)) host.logline(warning, true, false, false);
    memory = key;
}

void ASSPlayerSingleton::SetOutput(const QString& roleIn, std::int64_t pairIn) {
    catchAll("ASSPlayerSingleton.SetOutput", [&] {
        if (encodedecode::quitnow()) return;
        const std::size_t s = slot();
        QString role = roleIn;
        QString deviceName;
        std::int64_t p = pairIn;
        std::uint32_t deviceID = 0;
        Seam<AUPlayerHost>::get().getDivertOutputProxyKey(role, deviceName, p, deviceID);

        bool found = false;
        QString switchTo = deviceName;
        QString pairSink;  // the sound server's sink that may serve the pair instead
        if (p > 0) {
            const QString pair =
                QString::number(2 * p + 1) + QLatin1Char('+') + QString::number(2 * p + 2);
            AVEngineServices& svc = Seam<AVEngineServices>::get();
            const QStringList rows = svc.plistOutPopRows();
            const std::vector<std::int64_t> ids = svc.outDeviceIDs();
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (rows[i] == deviceName + QLatin1Char(' ') + pair ||
                    (rows[i] == deviceName && rows[i].contains(pair))) {
                    deviceID = std::uint32_t(ids.at(std::size_t(i)));
                    switchTo = rows[i];
                    found = true;
                }
            }
            if (!found) pairSink = deviceName + QLatin1Char(' ') + pair;
        }
        // Another slot owns the switched output and this asks for another device.
        if (lastDeviceID_ != deviceID && outputLockChannel >= 0 &&
            outputLockChannel != std::int64_t(s)) {
            outputWarning(kLockWarning, lastLockWarning_, std::int64_t(s));
            return;
        }
        lastDeviceID_ = deviceID;
        const auto channelWarning = [this, s] {
            outputWarning(kChannelWarning, lastChannelWarning_, std::int64_t(s));
        };
        // No sound server to ask for a sink of the pair: told at once.
        if (!pairSink.isEmpty() && !myASS) channelWarning();
        outputDeviceName[s] = role;
        if (!myASS) return;
        if (!didSetOutput) {
            didSetOutput = true;
            defaultOutput = myASS->outputDevice();  // what setClose puts back
        }
        // Also while switched: a move between the cue and the play output takes effect. The
        // pair without a row of the list is told once the sound server has answered whether
        // a sink of its own serves it; without one the device's channels 1+2 play it.
        myASS->setOutputDevice(switchTo, pairSink, [channelWarning](bool pairFound) {
            if (!pairFound) catchAll("ASSPlayerSingleton.SetOutput", [&] { channelWarning(); });
        });
    });
}

bool ASSPlayerSingleton::anySlotLost() const {
    // A server that answers nothing is told by its own watch, not as an output that ended.
    if (!serverGone_) return false;
    for (std::size_t s = 0; s < myFile.size(); ++s)
        if (hasFile(s)) return true;
    return false;
}

void ASSPlayerSingleton::soundServerGone(bool gone) {
    if (gone == serverGone_) return;
    if (gone) {
        if (!held()) holdSlots();
        serverGone_ = true;
        return;
    }
    serverGone_ = false;
    if (myASS) myASS->reopenOutputs();
    if (!held()) resumeSlots(true);
}

void ASSPlayerSingleton::soundServerStandsStill(bool still) {
    if (still == serverStill_) return;
    if (still) {
        if (!held()) holdSlots();
        serverStill_ = true;
        return;
    }
    serverStill_ = false;
    // The players kept their outputs, and what they had given the server before it stood
    // still: paused there, each plays on from where it stands, never sought back over it.
    if (!held()) resumeSlots(false);
}

void ASSPlayerSingleton::holdSlots() {
    const std::int64_t caller = channel;
    // Where each slot on air stands is read before its player is paused there.
    for (std::size_t s = 0; s < playing.size(); ++s) {
        if (!playing[s] || !hasFile(s)) continue;
        channel = std::int64_t(s);
        lastPOSCheck[s] = 0;
        GetPosition();
        holdPlayer(s);
    }
    channel = caller;
}

void ASSPlayerSingleton::resumeSlots(bool seek) {
    const std::int64_t caller = channel;
    for (std::size_t s = 0; s < playing.size(); ++s)
        if (hasFile(s)) resumePlayer(s, seek);
    channel = caller;
}

void ASSPlayerSingleton::holdPlayer(std::size_t s) {
    channel = std::int64_t(s);
    if (useiTunes[s]) {
        callAS(QStringLiteral("stopITunes"), {});
        return;
    }
    const QString doc = getDocument(std::int64_t(s));
    if (!doc.isEmpty()) callAS(QStringLiteral("stopQT"), {doc});
}

void ASSPlayerSingleton::resumePlayer(std::size_t s, bool seek) {
    // The player that opened its output again starts where the slot stands, at its volume;
    // a slot that was paused stays paused there.
    channel = std::int64_t(s);
    if (useiTunes[s]) {
        if (seek) callAS(QStringLiteral("setPositionITunes"), {lastPOS[s]});
    } else {
        const QString doc = getDocument(std::int64_t(s));
        if (doc.isEmpty()) return;
        if (seek) callAS(QStringLiteral("setPositionQT"), {doc, lastPOS[s]});
    }
    channel = std::int64_t(s);
    setVolume(myVol[s]);
    channel = std::int64_t(s);
    if (!useiTunes[s]) {
        if (playing[s]) SetRate(myRate[s]);
        return;
    }
    // The media application plays the file it opens: paused again unless the slot plays.
    callAS(playing[s] ? QStringLiteral("playITunes") : QStringLiteral("stopITunes"), {});
}
