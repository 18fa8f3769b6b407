#pragma once
// The station run's tracks: MP3 (CBR and VBR, 44.1 and 48 kHz, mono, one with a large embedded
// picture), AAC (.m4a) and FLAC (16 and 24 bits) files made with ffmpeg, each a tone of its own
// frequency at a known level per channel (one a chord, as music holds several), with a quiet
// position code beside it: a second tone whose frequency steps every second of the track
// through sixteen values, so that the recording tells where in its track the deck on air
// plays, and a seek shows as a jump of that place. Some carry a Sound Check value (iTunNORM:
// the MP3s in an ID3v2.3 comment, the .m4a files in an iTunes freeform item) that gives a
// known gain; each carries its title and artist.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace stationtracks {

// The position code: the tone of a track's second s is kCodeBase + kCodeStep * (s mod 16).
constexpr int kCodes = 16;
constexpr double kCodeBase = 2000;
constexpr double kCodeStep = 60;
constexpr double kCodeLevel = 0.02;
inline double codeHz(int code) { return kCodeBase + kCodeStep * code; }

struct Track {
    QString title;
    QString kind;                // as the figures name it
    QString fileName;            // in its folder
    double hz = 0;               // the tone that tells the track in the recording
    double left = 0, right = 0;  // the tone's level in each channel, of full scale
    // The same as FFmpeg decodes the file (an encoder moves it by a few tenths of a dB): what
    // the program plays at unity gain.
    double decodedLeft = 0, decodedRight = 0;
    // The gain a Sound Check value in the file's tags gives, in dB; none without a value.
    std::optional<double> soundCheckDb;
    QStringList encoding;  // ffmpeg's options for the file's format
    bool mono = false;
    bool picture = false;  // a large picture embedded in its tags
    QString chord;         // further partials of the tone, an ffmpeg expression
    double cutAt = 0;      // the share of its bytes a damaged file is cut to (0: whole)
    bool noSound = false;  // a damaged file whose sound cannot be decoded
};

inline Track track(const char* title, const char* kind, const char* fileName, double hz,
                   double left, double right, std::optional<double> soundCheckDb,
                   QStringList encoding) {
    Track t;
    t.title = QLatin1String(title);
    t.kind = QLatin1String(kind);
    t.fileName = QLatin1String(fileName);
    t.hz = hz;
    t.left = left;
    t.right = right;
    t.soundCheckDb = soundCheckDb;
    t.encoding = std::move(encoding);
    return t;
}

// The tracks the playlist plays, in their library order (by title), and the one the events
// list inserts, which is imported apart and never queued.
inline std::vector<Track> playlistTracks() {
    const QStringList mp3Cbr{"-c:a", "libmp3lame", "-b:a", "192k", "-ar", "44100"};
    const QStringList mp3Vbr{"-c:a", "libmp3lame", "-q:a", "2"};
    const QStringList aac{"-c:a", "aac", "-b:a", "192k"};
    const auto none = std::nullopt;
    std::vector<Track> tracks{
        track("Amber Coast", "MP3 CBR 192k 44.1 kHz", "amber-coast.mp3", 300, 0.35, 0.25, -4.0,
              mp3Cbr),
        track("Birch Lane", "MP3 VBR 44.1 kHz", "birch-lane.mp3", 380, 0.30, 0.30, none,
              mp3Vbr + QStringList{"-ar", "44100"}),
        track("Cinder Hill", "MP3 mono 128k 44.1 kHz", "cinder-hill.mp3", 460, 0.40, 0.40, -6.0,
              {"-c:a", "libmp3lame", "-b:a", "128k", "-ar", "44100", "-ac", "1"}),
        track("Delta Blue", "MP3 CBR 192k 48 kHz", "delta-blue.mp3", 540, 0.30, 0.35, -2.0,
              {"-c:a", "libmp3lame", "-b:a", "192k", "-ar", "48000"}),
        track("Ember Road", "AAC 192k 44.1 kHz (.m4a)", "ember-road.m4a", 620, 0.32, 0.32, -3.0,
              aac + QStringList{"-ar", "44100"}),
        track("Fern Valley", "AAC 192k 48 kHz (.m4a)", "fern-valley.m4a", 700, 0.28, 0.22, none,
              aac + QStringList{"-ar", "48000"}),
        track("Glass Harbour", "FLAC 16-bit 44.1 kHz", "glass-harbour.flac", 780, 0.30, 0.30, none,
              {"-c:a", "flac", "-sample_fmt", "s16", "-ar", "44100"}),
        track("Hollow Pines", "FLAC 24-bit 48 kHz", "hollow-pines.flac", 860, 0.25, 0.33, none,
              {"-c:a", "flac", "-sample_fmt", "s32", "-bits_per_raw_sample", "24", "-ar", "48000"}),
        track("Iron Bridge", "MP3 VBR 48 kHz, a large picture", "iron-bridge.mp3", 940, 0.30, 0.30,
              -5.0, mp3Vbr + QStringList{"-ar", "48000"}),
        track("Juniper Square", "MP3 CBR 192k 44.1 kHz, a chord", "juniper-square.mp3", 1030, 0.20,
              0.20, 0.0, mp3Cbr),
    };
    tracks[2].mono = true;
    tracks[8].picture = true;
    tracks[9].chord = QStringLiteral("0.12*sin(2*PI*1290*t)+0.08*sin(2*PI*1530*t)");
    return tracks;
}

inline Track eventTrack() {
    return track("Station Ident", "MP3 CBR 192k 44.1 kHz", "station-ident.mp3", 1110, 0.30, 0.30,
                 std::nullopt, {"-c:a", "libmp3lame", "-b:a", "192k", "-ar", "44100"});
}

inline constexpr const char* kArtist = "Station Run";

// The iTunNORM text for a gain: ten fields of eight hex digits, each after a blank. The first
// two are the left and right channels' loudness against a reference of 1/1000 W (1000 for a
// track that needs no change, 1000 * 10^(-dB/10) for one a gain of dB brings there), the next
// two the same against 1/2500 W; the peaks and the rest are left at 0.
inline QByteArray soundCheckText(double db) {
    const double ratio = std::pow(10.0, -db / 10.0);
    QByteArray text;
    for (int field = 0; field < 10; ++field) {
        const double reference = field < 2 ? 1000 : field < 4 ? 2500 : 0;
        const auto value = static_cast<quint32>(std::lround(reference * ratio));
        text += ' ' + QByteArray::number(value, 16).toUpper().rightJustified(8, '0');
    }
    return text;
}

namespace detail {

inline bool runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")} +
            args);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

inline QByteArray be32(quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

inline QByteArray syncsafe(quint32 v) {
    const char b[4] = {char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F),
                       char(v & 0x7F)};
    return QByteArray(b, 4);
}

inline QByteArray id3Frame(const char* id, const QByteArray& body) {
    return QByteArray(id, 4) + be32(quint32(body.size())) + QByteArray(2, '\0') + body;
}

// An ID3v2.3 tag: title, artist, the Sound Check comment and a picture, as asked.
inline QByteArray id3Tag(const Track& t, const QByteArray& picture) {
    QByteArray frames =
        id3Frame("TIT2", '\0' + t.title.toLatin1()) + id3Frame("TPE1", '\0' + QByteArray(kArtist));
    if (t.soundCheckDb)
        frames +=
            id3Frame("COMM", QByteArray("\0engiTunNORM\0", 13) + soundCheckText(*t.soundCheckDb));
    if (!picture.isEmpty())
        frames += id3Frame("APIC", QByteArray("\0image/jpeg\0\x03\0", 14) + picture);
    return "ID3" + QByteArray("\x03\0\0", 3) + syncsafe(quint32(frames.size())) + frames;
}

// The atoms of `bytes` inside [from, to): the offset of the first whose code is `code`, or -1.
inline qsizetype findAtom(const QByteArray& bytes, qsizetype from, qsizetype to, const char* code) {
    while (from + 8 <= to) {
        const quint32 size = (quint32(quint8(bytes[from])) << 24) |
                             (quint32(quint8(bytes[from + 1])) << 16) |
                             (quint32(quint8(bytes[from + 2])) << 8) | quint8(bytes[from + 3]);
        if (size < 8) return -1;
        if (bytes.mid(from + 4, 4) == code) return from;
        from += size;
    }
    return -1;
}

inline quint32 atomSize(const QByteArray& bytes, qsizetype at) {
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint8(bytes[at + 3]);
}

// Adds an iTunes freeform item "iTunNORM" to the item list of an .m4a file ffmpeg wrote: its
// movie atom comes last, after the media data, so the list grows without moving a sample.
inline bool addMp4SoundCheck(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype moov = findAtom(bytes, 0, bytes.size(), "moov");
    if (moov < 0 || moov + qsizetype(atomSize(bytes, moov)) != bytes.size()) return false;
    const qsizetype udta = findAtom(bytes, moov + 8, moov + atomSize(bytes, moov), "udta");
    if (udta < 0) return false;
    const qsizetype meta = findAtom(bytes, udta + 8, udta + atomSize(bytes, udta), "meta");
    if (meta < 0) return false;
    const qsizetype ilst = findAtom(bytes, meta + 12, meta + atomSize(bytes, meta), "ilst");
    if (ilst < 0) return false;
    const auto atom = [](const char* code, const QByteArray& body) {
        return be32(quint32(8 + body.size())) + QByteArray(code, 4) + body;
    };
    const QByteArray item = atom("----", atom("mean", QByteArray(4, '\0') + "com.apple.iTunes") +
                                             atom("name", QByteArray(4, '\0') + "iTunNORM") +
                                             atom("data", be32(1) + QByteArray(4, '\0') + text));
    bytes.insert(ilst + atomSize(bytes, ilst), item);
    for (const qsizetype at : {moov, udta, meta, ilst})
        bytes.replace(at, 4, be32(atomSize(bytes, at) + quint32(item.size())));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

// The channel's signal as ffmpeg's aevalsrc reads it: the tone, its chord, the position code.
inline QString channelExpression(const Track& t, double level) {
    QString e = QStringLiteral("%1*sin(2*PI*%2*t)").arg(level).arg(t.hz);
    if (!t.chord.isEmpty()) e += u'+' + t.chord;
    e += QStringLiteral("+%1*sin(2*PI*(%2+%3*mod(floor(t),%4))*t)")
             .arg(kCodeLevel)
             .arg(kCodeBase)
             .arg(kCodeStep)
             .arg(kCodes);
    return e;
}

}  // namespace detail

// Writes the track of `seconds` into `folder`; false when ffmpeg or the tagging failed.
inline bool makeTrack(const QString& folder, const Track& t, double seconds) {
    using namespace detail;
    const QString path = QDir(folder).filePath(t.fileName);
    // A mono track is made of one channel: a downmix would change its level.
    const QString channels =
        t.mono ? channelExpression(t, t.left)
               : channelExpression(t, t.left) + u'|' + channelExpression(t, t.right);
    const QString source =
        QStringLiteral("aevalsrc=exprs='%1':s=48000:d=%2").arg(channels).arg(seconds);
    const bool mp3 = t.fileName.endsWith(QLatin1String(".mp3"));
    QStringList args{"-f", "lavfi", "-i", source};
    args << t.encoding;
    if (mp3) {
        // The tag is written here, with the Sound Check comment ffmpeg does not write.
        args << "-id3v2_version"
             << "0"
             << "-write_id3v1"
             << "0";
    } else {
        args << "-metadata" << QStringLiteral("title=") + t.title << "-metadata"
             << QStringLiteral("artist=") + kArtist;
    }
    const QString encoded = mp3 ? path + QStringLiteral(".audio.mp3") : path;
    if (!runFfmpeg(args << encoded)) return false;
    if (!mp3) return !t.soundCheckDb || addMp4SoundCheck(path, soundCheckText(*t.soundCheckDb));
    QByteArray picture;
    if (t.picture) {
        const QString jpeg = path + QStringLiteral(".cover.jpg");
        if (!runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1800x1800", "-frames:v", "1", "-q:v",
                        "1", jpeg}))
            return false;
        QFile cover(jpeg);
        if (!cover.open(QIODevice::ReadOnly)) return false;
        picture = cover.readAll();
        cover.remove();
    }
    QFile audio(encoded);
    QFile out(path);
    if (!audio.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    const QByteArray whole = id3Tag(t, picture) + audio.readAll();
    audio.remove();
    return out.write(whole) == whole.size();
}

}  // namespace stationtracks
