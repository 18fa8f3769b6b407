#pragma once
// Facts about a media file read in process with libavformat: its duration, the bit rate
// of its audio and its sample rate. Only the local file is opened (the file protocol alone
// is allowed, so a path can never reach the network or another protocol). Thread-safe.
#include <QString>
#include <atomic>
#include <cstdint>

namespace platform::media {

struct ProbeResult {
    bool opened = false;            // the file was opened and read as media
    double durationSeconds = 0;     // 0 when unknown
    std::int64_t audioBitRate = 0;  // bits per second of the best audio stream; 0 = unknown
    std::int64_t totalBitRate = 0;  // bits per second of the whole file; 0 = unknown
    int sampleRate = 0;             // Hz of the best audio stream; 0 = none
    int channels = 0;
    bool hasAudio = false;
    bool hasVideo = false;
};

// Probes the file at the POSIX path. A missing or unreadable file gives opened false, as does
// a probe stopped by `stop` (checked between the reads of the file).
ProbeResult probe(const QString& path, const std::atomic<bool>* stop = nullptr);

}  // namespace platform::media
