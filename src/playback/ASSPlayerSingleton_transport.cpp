// The scripted player's transport: duration and position from caches (a handler call is
// slow next to the program's own engines), seeking, rate, volume, pausing, closing a slot,
// the output lock's hand-over and where the document player's window is parked.
#include <QFile>
#include <cmath>

#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "playback/ASSPlayerHost.h"
#include "playback/ASSPlayerSingleton.h"
#include "playback/AVEngineServices.h"

namespace {
std::int64_t needsASS(std::int64_t record) {
    return zuDbMod::hasZuData() ? zuDbMod::zuData().needsASS(record, 0) : 0;
}
}  // namespace

double ASSPlayerSingleton::GetDuration() {
    if (encodedecode::quitnow()) return 0;
    const std::size_t s = slot();
    if (!hasFile(s)) return 0;
    if (refused_[s]) return 0;  // its player refused the file
    const QString path = myFile[s].absoluteFilePath();
    const std::int64_t now = platform::ticks();
    if (now < lastCheck_[s] + 3600 && lastFilePath_[s] == path) return lastDuration_[s];
    lastCheck_[s] = now;
    std::optional<ScriptReply> reply;
    // A file the cache does not hold yet takes its duration from the file: no handler call.
    if (lastFilePath_[s] == path) {
        if (useiTunes[s]) {
            reply = callAS(QStringLiteral("getDurationITunes"), {});
        } else {
            const QString doc = getDocument(std::int64_t(s));
            if (!doc.isEmpty()) reply = callAS(QStringLiteral("getDurationQT"), {doc});
        }
    }
    try {
        const std::optional<double> v = reply ? reply->doubleValue() : std::nullopt;
        double result = v && *v > 0 && *v < 3600 ? *v : -1;
        if (result > 1) lastCheck_[s] = platform::ticks() + 36000;
        if (result == -1) result = Seam<AVEngineServices>::get().lengthNativeSeconds(myFile[s], 0);
        if (useiTunes[s]) result -= 1;
        lastDuration_[s] = result;
        lastFilePath_[s] = path;
        return result;
    } catch (...) {
        return 0;
    }
}

double ASSPlayerSingleton::GetPosition() {
    if (encodedecode::quitnow()) return 0;
    const std::size_t s = slot();
    if (!hasFile(s)) {
        lastPOS[s] = 0;
        lastPOSCheck[s] = platform::ticks();
        return 0;
    }
    // A slot whose player was paused as the sound server went, or stood still, stands there
    // meanwhile.
    if (!playing[s] || held()) return lastPOS[s];
    if (platform::ticks() < lastPOSCheck[s] + 30) return lastPOS[s];
    lastPOSCheck[s] = platform::ticks();
    std::optional<ScriptReply> reply;
    if (useiTunes[s]) {
        reply = callAS(QStringLiteral("getPositionITunes"), {});
    } else {
        const QString doc = getDocument(std::int64_t(s));
        if (doc.isEmpty()) {
            lastPOS[s] = 0;
            return 0;
        }
        reply = callAS(QStringLiteral("getPositionQT"), {doc});
    }
    const std::optional<double> v = reply ? reply->doubleValue() : std::nullopt;
    if (!v) {  // no answer reads as the start
        lastPOS[s] = 0;
        return 0;
    }
    lastPOS[s] = *v;
    // A subscription track has no end of its own in manual mode: stopped a second early.
    if (!Seam<ASSPlayerHost>::get().autoSegIsOn() && useiTunes[s] && playing[s]) {
        channel = std::int64_t(s);
        const double d = GetDuration();
        if (lastPOS[s] > d - 1) {
            channel = std::int64_t(s);
            Stop();
        }
    }
    return *v;
}

void ASSPlayerSingleton::SetPosition(double x) {
    if (encodedecode::quitnow() || std::isnan(x)) return;
    const std::size_t s = slot();
    const double d = GetDuration();
    if (x > d) x = d - 1;
    if (x < 0) x = 0;  // a track of no length is sought to its start, never before it
    if (lastPOS[s] == x) return;
    lastPOS[s] = x;
    lastPOSCheck[s] = platform::ticks();
    if (useiTunes[s]) {
        callAS(QStringLiteral("setPositionITunes"), {x});
        return;
    }
    const QString doc = getDocument(std::int64_t(s));
    if (!doc.isEmpty()) callAS(QStringLiteral("setPositionQT"), {doc, x});
}

void ASSPlayerSingleton::SetRate(double x) {
    if (encodedecode::quitnow()) return;
    const std::size_t s = slot();
    myRate[s] = x;
    if (useiTunes[s]) {
        if (x < 0.1 && playing[s]) {
            channel = std::int64_t(s);
            Stop();
        }
        if (x >= 0.1 && !playing[s]) {
            channel = std::int64_t(s);
            Play();
        }
        return;
    }
    // Applied when Play sets it, or when the sound server that went, or stood still, is back.
    if (!playing[s] || held()) return;
    const QString doc = getDocument(std::int64_t(s));
    if (!doc.isEmpty()) callAS(QStringLiteral("setRateQT"), {doc, x});
}

void ASSPlayerSingleton::setVolume(std::int64_t v) {
    if (encodedecode::quitnow()) return;
    const std::size_t s = slot();
    myVol[s] = v;
    // A level above 255 lifts the document player above full volume, as the squared curve
    // gives it; a negative one counts as 0, which would otherwise square to a loud level.
    const double q = double(std::max<std::int64_t>(v, 0)) / 255.0;
    const double g = q * q;
    if (useiTunes[s]) {
        callAS(QStringLiteral("setVolumeITunes"), {std::max(2.0, std::min(100 * g, 100.0))});
        return;
    }
    const QString doc = getDocument(std::int64_t(s));
    if (!doc.isEmpty()) callAS(QStringLiteral("setVolumeQT"), {doc, g});
}

void ASSPlayerSingleton::Stop() {
    const std::size_t s = slot();
    if (useiTunes[s]) {
        callAS(QStringLiteral("stopITunes"), {});
        // The media application gets its own volume back, unless the next track plays there.
        if (needsASS(Seam<ASSPlayerHost>::get().nextCuedRecord()) != 1)
            callAS(QStringLiteral("setVolumeITunes"), {iTunesInitVolume});
    } else {
        const QString doc = getDocument(std::int64_t(s));
        if (!doc.isEmpty()) callAS(QStringLiteral("stopQT"), {doc});
    }
    playing[s] = false;
    handOverOutputLock();
}

void ASSPlayerSingleton::handOverOutputLock() {
    if (outputLockChannel != channel) return;
    outputLockChannel = -1;
    for (std::size_t i = 0; i < playing.size(); ++i) {
        if (playing[i]) {
            outputLockChannel = std::int64_t(i);
            return;
        }
    }
}

void ASSPlayerSingleton::setClose() {
    const std::size_t s = slot();
    if (!useiTunes[s]) {
        const QString doc = getDocument(std::int64_t(s));
        if (!doc.isEmpty()) callAS(QStringLiteral("setCloseQT"), {doc, !encodedecode::quitnow()});
    }
    if (deleteTempFile[s]) {
        deleteTempFile[s] = false;
        QFile::remove(myFile[s].absoluteFilePath());
    }
    myFile[s] = QFileInfo();
    myRecord[s] = 0;
    useiTunes[s] = false;
    refused_[s] = false;
    playing[s] = false;
    myQTDoc[s].clear();
    lastPOS[s] = 0;
    channel = std::int64_t(s);
    handOverOutputLock();
    restoreOutput();
}

void ASSPlayerSingleton::restoreOutput() {
    if (!didSetOutput || outputLockChannel != -1) return;
    didSetOutput = false;
    if (myASS) myASS->setOutputDevice(defaultOutput);
}

std::optional<std::pair<int, int>> ASSPlayerSingleton::getQTWindowPos() {
    const QString dock = encodedecode::getDockPosition();
    const int w = Seam<ASSPlayerHost>::get().mainScreenWidth();
    if (dock == QLatin1String("left")) return std::make_pair(w - 2, w + 348);
    if (dock == QLatin1String("right") || dock == QLatin1String("bottom") ||
        dock == QLatin1String("hidden"))
        return std::make_pair(-350, 1);
    return std::nullopt;
}
