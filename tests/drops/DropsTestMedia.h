#pragma once
// Small media files for the drop and import tests: a mono 16-bit WAV tone of a given length,
// which the length probe measures.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>

inline bool writeDropsTone(const QString& path, double seconds, int rate = 8000) {
    const int frames = static_cast<int>(seconds * rate);
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<qint16>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        qToLittleEndian(sample, pcm.data() + 2 * i);
    }
    QByteArray head;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        head.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        head.append(b, 2);
    };
    head.append("RIFF");
    u32(36 + pcm.size());
    head.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    head.append("data");
    u32(pcm.size());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(head + pcm) == head.size() + pcm.size();
}
