#pragma once
// A small movie made by the ffmpeg tool for the video tests: 64x48 at 10 pictures a second
// for 2 s, a key picture every 5, with a 440 Hz tone (or none). Picture n is a flat grey whose
// level tells n (videotest::pictureNumber), so a test can see which picture it was shown.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cmath>

namespace videotest {

constexpr int kRate = 10;
constexpr int kPictures = 20;

// Empty when the ffmpeg tool is missing or failed.
inline QString makeMovie(const QString& path, bool withSound = true) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return {};
    QStringList args{
        QStringLiteral("-y"),
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("color=c=black:s=64x48:r=10:d=2,geq=lum='16+N*11':cb=128:cr=128")};
    if (withSound)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=f=440:d=2:sample_rate=48000") << QStringLiteral("-c:a")
             << QStringLiteral("pcm_s16le") << QStringLiteral("-shortest");
    args << QStringLiteral("-c:v") << QStringLiteral("mpeg4") << QStringLiteral("-q:v")
         << QStringLiteral("2") << QStringLiteral("-g") << QStringLiteral("5") << path;
    return QProcess::execute(ffmpeg, args) == 0 ? path : QString();
}

// The picture number a decoded picture shows (its centre's grey level), -1 for none.
inline int pictureNumber(const QImage& image) {
    if (image.isNull()) return -1;
    const int grey = qGray(image.pixel(image.width() / 2, image.height() / 2));
    // Luma 16 + 11n in video range is grey (11n) * 255 / 219.
    return int(std::lround(grey * 219.0 / 255.0 / 11.0));
}

}  // namespace videotest
