#pragma once
// The soak's tracks, made once into a cache folder: short tones, each of its own pitch and
// length (12 to 36 s), encoded as MPEG audio layer II (48 kHz mono, 32 kbit/s) with FFmpeg's
// libraries. The manifest is written last: a folder without it (or with fewer tracks) is
// made again.
#include <QString>
#include <vector>

namespace soak {

struct Track {
    QString path;
    double seconds = 0;
    double hz = 0;
};

// The length and pitch of track `index` (0-based): the same on every machine.
Track trackPlan(int index);

// The `count` tracks in `folder`, made where missing; empty with `error` on failure.
std::vector<Track> ensureTracks(const QString& folder, int count, QString* error);

// One track file; false with `error` on failure.
bool encodeTone(const QString& path, double hz, double seconds, QString* error);

}  // namespace soak
