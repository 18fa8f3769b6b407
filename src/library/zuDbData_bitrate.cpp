// A record's bit rate (measured once in process, cached, shown snapped to the common
// encoder rates) and its file's Finder flags.
#include <QCoreApplication>
#include <QThread>
#include <array>
#include <cmath>
#include <limits>

#include "core/encodedecode_paths.h"
#include "library/zuDbData.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/Volumes.h"
#include "platform/media/MediaProbe.h"

namespace {

constexpr std::array<int, 18> kStandardRates{16, 20, 24,  28,  32,  40,  48,  56,  64,
                                             80, 96, 112, 128, 160, 192, 224, 256, 320};

// The nearest standard rate when it lies within 69 kbps (a later rate wins a tie).
double snapToStandardRate(double k) {
    int best = 0;
    auto bestDiff = std::numeric_limits<std::int64_t>::max();
    for (const int rate : kStandardRates) {
        const auto diff = static_cast<std::int64_t>(std::trunc(std::fabs(k - rate)));
        if (diff <= bestDiff) {
            bestDiff = diff;
            best = rate;
        }
    }
    return bestDiff < 70 ? best : k;
}

// The rate in kbps (1024 bits) of the file, 0 when it cannot be measured: the audio
// stream's own rate, else the file's size over its duration.
double measureKbps(const QFileInfo& file, const std::atomic<bool>* stop = nullptr) {
    const auto facts = platform::media::probe(file.absoluteFilePath(), stop);
    if (!facts.opened) return 0;
    if (facts.audioBitRate > 0) return static_cast<double>(facts.audioBitRate) / 1024.0;
    if (facts.durationSeconds <= 0) return 0;
    return static_cast<double>(file.size()) / 1024.0 * 8.0 / facts.durationSeconds;
}

// The cache is written only on the main thread, the store's one writer; a worker's
// measurement is returned without being kept.
bool onOwnerThread() {
    const auto* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

}  // namespace

double zuDbData::measureBitrateKbps(const QFileInfo& file, const std::atomic<bool>* stop) {
    return measureKbps(file, stop);
}

void zuDbData::keepMeasuredBitrate(Index index, double kbps) {
    if (kbps <= 0 || index <= 0 || index > songMaxRecordSpace_ || !hasRecord(index)) return;
    WriteLock lock(*this, Touches::NoRotationField);
    rec(index).bitrate = static_cast<std::int64_t>(std::trunc(kbps));
    libraryChanged(true);
}

QString zuDbData::bitrate(Index index, std::int64_t sortMode, const QFileInfo& file, bool lookUp,
                          bool skipRemote) {
    const bool fileGiven = !encodedecode::isNone(file);
    if (!fileGiven && (index < 0 || index > songMaxRecordSpace_)) return {};
    if (sortMode != 0) index = dissort(index, static_cast<int>(sortMode));

    double k = 0;
    if (!fileGiven && hasRecord(index) && rec(index).bitrate >= 1) {
        k = static_cast<double>(rec(index).bitrate);
    } else {
        if (!lookUp) return {};
        const QFileInfo media = fileGiven ? file : getSongFile(index, 0, false);
        if (encodedecode::isNone(media) || !media.exists()) return {};
        if (skipRemote && platform::files::isOnRemoteVolume(media.absoluteFilePath())) return {};
        k = measureKbps(media);
        if (k <= 0) return {};
        if (index > 0 && hasRecord(index) && onOwnerThread()) {
            WriteLock lock(*this);
            rec(index).bitrate = static_cast<std::int64_t>(std::trunc(k));
            libraryChanged(true);
        }
    }
    return QString::number(std::llround(snapToStandardRate(k))) + QStringLiteral(" kbps");
}

std::int64_t zuDbData::GetFileFlags(Index index, std::int64_t sortMode) {
    if (sortMode != 0) index = dissort(index, static_cast<int>(sortMode));
    const QFileInfo file = getSongFile(index, 0, false);
    if (encodedecode::isNone(file) || !file.exists()) return -1;
    return platform::finderFlags(file.absoluteFilePath());
}
