#pragma once
// A grey video clip with a 440 Hz tone, made by the ffmpeg tool for the program tests that put
// a video on a deck: `pictureSeconds` of picture at 10 pictures a second over `soundSeconds`
// of sound. Empty when the tool is missing or failed.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace videoclip {

inline QString make(const QString& path, double pictureSeconds, double soundSeconds) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return {};
    const int rc = QProcess::execute(
        ffmpeg,
        {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
         QStringLiteral("color=c=gray:s=64x48:r=10:d=%1").arg(pictureSeconds), "-f", "lavfi", "-i",
         QStringLiteral("sine=f=440:d=%1:sample_rate=48000").arg(soundSeconds), "-c:v", "mpeg4",
         "-c:a", "aac", path});
    return rc == 0 ? path : QString();
}

}  // namespace videoclip
