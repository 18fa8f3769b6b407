#pragma once
// Tone files as a station's would be, made by ffmpeg: a sine of one frequency, stereo, in the
// form the codec's arguments give (WAV: "-c:a", "pcm_s16le"; MP3: "-c:a", "libmp3lame",
// "-b:a", "128k").
#include <QString>
#include <QStringList>

#include "xvfb/XDriver.h"

namespace tonefiles {

// `seconds` of a sine at `hz`, sampled at `rate`, written to `path`; false when ffmpeg failed.
inline bool make(const QString& path, int hz, double seconds, int rate, const QStringList& codec) {
    int code = 0;
    xdriver::run(QStringLiteral("ffmpeg"),
                 QStringList{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                             QStringLiteral("sine=frequency=%1:duration=%2:sample_rate=%3")
                                 .arg(hz)
                                 .arg(seconds)
                                 .arg(rate),
                             "-ac", "2"} +
                     codec + QStringList{path},
                 &code);
    return code == 0;
}

}  // namespace tonefiles
