#pragma once
// Tones written, and recordings of them read back (the samples, the level of one tone, the
// dropouts); and a station in a home folder for tests that run the program itself: tone
// tracks (WAV files written here) in its library, the saved playlist "Tones" of them in that order,
// an events list whose start-up row opens that playlist, events switched on and the fade setting.
// The program started with HOME (and XDG_CONFIG_HOME=HOME/.config) there plays the playlist by
// itself.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"

namespace tonestation {

constexpr int kRate = 48000;

// The level of one frequency in a stretch of samples (Goertzel), as an amplitude. A stretch
// that runs past the end of the samples is measured over the samples it holds: divided by the
// whole stretch, the missing part would read as the tone falling (half a stretch missing, by
// 6 dB). None held reads as silence.
inline double toneLevel(const std::vector<double>& x, std::size_t from, std::size_t count,
                        double hz) {
    const double k = 2 * std::cos(2 * M_PI * hz / kRate);
    const std::size_t end = std::min(from + count, x.size());
    if (end <= from) return 0;
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < end; ++i) {
        const double s = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(end - from);
}

// The interleaved samples of a 16-bit stereo WAV recording.
inline std::vector<qint16> readStereo(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0) return {};
    const auto* pcm = reinterpret_cast<const qint16*>(bytes.constData() + data + 8);
    const qsizetype samples = (bytes.size() - data - 8) / 4 * 2;
    return std::vector<qint16>(pcm, pcm + samples);
}

// Mono samples of a 16-bit stereo WAV recording.
inline std::vector<double> readRecording(const QString& path) {
    const std::vector<qint16> pcm = readStereo(path);
    std::vector<double> mono;
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
        mono.push_back((pcm[i] + pcm[i + 1]) / 65536.0);
    return mono;
}

// A dropout: both channels exactly 0 for longer than a millisecond, where the sound server
// filled in what its client failed to deliver in time. Sound (tones, music, the fades of a
// crossfade) never holds both channels at exactly 0 that long.
struct Dropout {
    double at = 0;  // seconds from `from`
    double ms = 0;
};

// The dropouts between the first and the last sounding frame of [from, to). A test may count
// more as silent: both channels below `quietBelow` in size for longer than `longerThanMs`.
inline std::vector<Dropout> dropouts(const std::vector<qint16>& stereo, std::size_t from,
                                     std::size_t to, int quietBelow = 1,
                                     double longerThanMs = 1.0) {
    const auto zero = [&](std::size_t f) {
        return std::abs(stereo[2 * f]) < quietBelow && std::abs(stereo[2 * f + 1]) < quietBelow;
    };
    to = std::min(to, stereo.size() / 2);
    while (from < to && zero(from)) ++from;
    while (to > from && zero(to - 1)) --to;
    std::vector<Dropout> found;
    std::size_t run = 0;
    for (std::size_t f = from; f < to; ++f) {
        if (zero(f)) {
            ++run;
            continue;
        }
        if (run * 1000.0 / kRate > longerThanMs)
            found.push_back({double(f - run - from) / kRate, run * 1000.0 / kRate});
        run = 0;
    }
    return found;
}

inline std::string describe(const std::vector<Dropout>& found) {
    std::string text;
    for (const Dropout& d : found)
        text += std::to_string(d.ms) + " ms at " + std::to_string(d.at) + " s; ";
    return text;
}

// A stereo 16-bit tone with 5 ms edges.
inline void writeTone(const QString& path, double hz, double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    QByteArray pcm;
    pcm.reserve(frames * 4);
    for (int i = 0; i < frames; ++i) {
        const double edge = std::min({1.0, i / (0.005 * kRate), (frames - i) / (0.005 * kRate)});
        const auto s =
            static_cast<qint16>(0.3 * edge * 32767 * std::sin(2 * M_PI * hz * i / kRate));
        for (int c = 0; c < 2; ++c) pcm.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray wav = "RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                     u32(kRate) + u32(kRate * 4) + u16(4) + u16(16) + "data" + u32(pcm.size());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(wav + pcm);
}

// `count` tone tracks written into `folder` ("tone0.wav", ...) and added to the library as
// "Tone 0", "Tone 1", ... with the unique IDs "TONE-0", ...; the library is sorted after.
inline std::vector<std::int64_t> addTones(zuDb& db, const QString& folder, int count,
                                          double seconds) {
    std::vector<std::int64_t> records;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("tone%1.wav").arg(i));
        writeTone(path, 440 + 110 * i, seconds);
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("TONE-%1").arg(i));
        db.filepath(r, 0, path);
        db.title(r, 0, QStringLiteral("Tone %1").arg(i));
        records.push_back(r);
    }
    db.sortDatabase(-1);
    return records;
}

struct Station {
    QString data;           // the data folder
    QStringList uniqueIDs;  // of the tracks, in playlist order
    QString eventsFile() const { return data + QStringLiteral("/Library/Kelvara Events Backup"); }
    QString logsFolder() const { return data + QStringLiteral("/Logs"); }
    QString libraryFile() const { return data + QStringLiteral("/Library/Kelvara Database"); }
};

// `segueText` is each record's segue time ("MM:SS.hh"); `fadeSeconds` the fade setting. The
// tracks' files are named "tone1.<extension>" ...; whatever the name, they hold WAV.
inline Station writeStation(const QString& home, const std::vector<double>& tonesHz,
                            double toneSeconds, const QString& segueText, double fadeSeconds,
                            const QString& extension = QStringLiteral("wav")) {
    Station station;
    station.data = home + QStringLiteral("/Music/Kelvara");
    for (const char* folder : {"/Library", "/Playlists", "/Music"})
        QDir().mkpath(station.data + QString::fromLatin1(folder));
    QByteArray playlist = "UniqueID\t\n";
    {
        const QString saved = encodedecode::libpath();
        encodedecode::setLibpath(station.data);
        zuDb db;
        for (std::size_t i = 0; i < tonesHz.size(); ++i) {
            const QString path =
                station.data + QStringLiteral("/Music/tone%1.%2").arg(i + 1).arg(extension);
            writeTone(path, tonesHz[i], toneSeconds);
            const auto r = db.newRecord();
            db.title(r, 0, QStringLiteral("Tone %1").arg(tonesHz[i]));
            db.filepath(r, 0, path);
            db.segueTime(r, 0, segueText);
            db.bpm(r, 0, QStringLiteral("0.0"));
            db.UniqueID(r, 0, db.generateNewUniqueID());
            station.uniqueIDs << db.UniqueID(r, 0);
            playlist += db.UniqueID(r, 0).toUtf8() + "\t\n";
        }
        db.saveDatabase();
        encodedecode::setLibpath(saved);
    }
    QFile list(station.data + QStringLiteral("/Playlists/Tones"));
    if (list.open(QIODevice::WriteOnly)) list.write(playlist);
    QFile events(station.eventsFile());
    if (events.open(QIODevice::WriteOnly))
        events.write("D** ---- Kelvara Events List\nAt Startup\tOpen Playlist: Tones\t\t\t\t\t\n");
    QSettings settings(home + QStringLiteral("/.config/Kelvara/Kelvara.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("3005"), QString::number(fadeSeconds, 'f', 1));  // fade
    settings.setValue(QStringLiteral("3032"), QStringLiteral("1"));                   // events on
    settings.sync();
    return station;
}

// The tracks of the station the day's play logs hold.
inline int playsLogged(const Station& station) {
    int plays = 0;
    const QDir logs(station.logsFolder());
    for (const QString& name : logs.entryList({QStringLiteral("Log *")}, QDir::Files)) {
        QFile log(logs.filePath(name));
        if (log.open(QIODevice::ReadOnly)) plays += log.readAll().count("\tTone ");
    }
    return plays;
}

}  // namespace tonestation
