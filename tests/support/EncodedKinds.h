#pragma once
// The kinds of audio file a station's library holds, made by ffmpeg from one source file: MP3
// as stations make it (constant and variable bit rate, 44.1 and 48 kHz, mono, with a large
// cover picture in its tag), AAC and ALAC in M4A, FLAC of 16 and 24 bits, WAV, AIFF, Ogg
// Vorbis, Opus, Opus in WebM and WMA. Each kind says how near a decode that starts again
// mid-file is placed (frames at 48 kHz): on the frame where the container times every sample,
// within half a millisecond where Matroska times its packets in milliseconds, within one in
// ASF, whose WMA packets each carry several frames under one time); and how far such a decode
// may differ from a straight one, once settled: float rounding, but for AAC, whose noise bands
// come from a generator that runs on from the file's start.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace encodedkinds {

struct Kind {
    const char* name;
    const char* extension;
    QStringList encoding;  // ffmpeg's output arguments
    int placedWithin = 0;
    float restartsWithin = 1e-4f;
};

inline const std::vector<Kind>& all() {
    static const std::vector<Kind> kinds = {
        {"MP3 CBR 44.1 kHz stereo", "mp3", {"-c:a", "libmp3lame", "-b:a", "192k"}},
        {"MP3 CBR 48 kHz", "mp3", {"-ar", "48000", "-c:a", "libmp3lame", "-b:a", "160k"}},
        {"MP3 mono", "mp3", {"-ac", "1", "-c:a", "libmp3lame", "-b:a", "96k"}},
        {"MP3 VBR with a Xing header", "mp3", {"-c:a", "libmp3lame", "-q:a", "2"}},
        {"MP3 with a large cover picture",
         "mp3",
         {"-f",
          "lavfi",
          "-i",
          "testsrc=size=1400x1400:rate=1:duration=1",
          "-frames:v",
          "1",
          "-map",
          "0:a",
          "-map",
          "1:v",
          "-c:a",
          "libmp3lame",
          "-b:a",
          "192k",
          "-c:v",
          "mjpeg",
          "-q:v",
          "1",
          "-disposition:v",
          "attached_pic",
          "-id3v2_version",
          "3"}},
        {"AAC in M4A", "m4a", {"-c:a", "aac", "-b:a", "192k"}, 0, 5e-3f},
        {"ALAC in M4A", "m4a", {"-c:a", "alac"}},
        {"FLAC 16-bit", "flac", {"-c:a", "flac", "-sample_fmt", "s16"}},
        {"FLAC 24-bit", "flac", {"-c:a", "flac", "-sample_fmt", "s32"}},
        {"WAV", "wav", {"-c:a", "pcm_s16le"}},
        {"AIFF", "aiff", {"-c:a", "pcm_s16be"}},
        {"Ogg Vorbis", "ogg", {"-c:a", "libvorbis", "-q:a", "5"}},
        {"Opus", "opus", {"-c:a", "libopus", "-b:a", "128k"}},
        {"Opus in WebM", "webm", {"-c:a", "libopus", "-b:a", "128k"}, 25},
        {"WMA", "wma", {"-c:a", "wmav2", "-b:a", "160k"}, 48},
    };
    return kinds;
}

inline const Kind* named(const char* name) {
    for (const Kind& k : all())
        if (QString::fromLatin1(k.name) == QLatin1String(name)) return &k;
    return nullptr;
}

// The name of the file of the kind named `kind` that is the `place`-th of a folder (counted
// from 0): "01 <kind's name>.<its extension>", so that the folder lists its files in order.
inline QString placedFileName(int place, const char* kind) {
    const Kind& k = *named(kind);
    return QStringLiteral("%1 %2.%3")
        .arg(place + 1, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(k.name), QLatin1String(k.extension));
}

// A chord of a few notes, some of them sweeping or swelling, different on each channel: a
// signal whose every frame differs from its neighbours, so that a frame out of place shows.
inline QString writeMusicLike(const QString& path, double seconds, int rate = 44100) {
    const QString chord = QStringLiteral(
        "aevalsrc=0.25*sin(2*PI*220*t)*(1+0.3*sin(2*PI*0.7*t))+0.15*sin(2*PI*330.5*t+sin(2*PI*3*t))"
        "+0.1*sin(2*PI*1245*t)*sin(2*PI*0.25*t)|0.25*sin(2*PI*277*t)"
        "+0.15*sin(2*PI*440*t)*(1+0.5*sin(2*PI*1.3*t))+0.05*sin(2*PI*2500*t):s=%1:d=%2");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  chord.arg(rate).arg(seconds), "-c:a", "pcm_s16le", path});
    if (!ffmpeg.waitForFinished(60000)) return QStringLiteral("ffmpeg did not finish");
    if (ffmpeg.exitCode() != 0) return QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    return {};
}

// `source` encoded as `kind` into `path`, with `title` in its tag when one is given; the
// error ffmpeg gave, empty when it made the file.
inline QString encode(const QString& source, const Kind& kind, const QString& path,
                      const QString& title = {}) {
    QStringList args = {"-hide_banner", "-loglevel", "error", "-y", "-i", source};
    args << kind.encoding;
    if (!title.isEmpty()) args << "-metadata" << QStringLiteral("title=") + title;
    args << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(120000)) return QStringLiteral("ffmpeg did not finish");
    if (ffmpeg.exitCode() != 0) return QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    return {};
}

}  // namespace encodedkinds
