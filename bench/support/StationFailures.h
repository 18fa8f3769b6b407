#pragma once
// The failures a station meets on air, as the station run puts them in its way: the tracks
// of the failure run (damaged files among them, cut at import time as a copy broken off
// mid-way leaves them), and the plan of what is done, on which track and when, with what
// the run expects to hear and to find afterwards. What each failure does to the machine
// (the sound server stalled or killed, the system bus stalled, the data folder filled) is
// done by the run; the measures taken while it is done are kept here for the verdicts.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "support/StationTracks.h"

namespace stationfailures {

using stationtracks::Track;

enum class Kind {
    CutFile,        // a file cut short at import time: it plays what it holds, then the next
    NoSound,        // a file with no decodable sound: passed over
    RefusedStream,  // a playlist row with a stream address nobody answers, an event inserts
    ServerStalled,  // the sound server stopped for a while (SIGSTOP, then SIGCONT)
    MicOffStalled,  // the microphone switched off while the server is stalled
    ServerKilled,   // the sound server killed and started again
    BusStalled,     // the system bus stopped over a segue
    DiskFull,       // the data folder filled over a segue, then freed
    KeyLock,        // key lock switched on, and off again, on a playing track
    LibraryCut,     // the library file cut at half before a second start
};

// When a failure is done: when its track has been on air alone for `intoSeconds` (from its
// end when negative), or `afterSeconds` after the failure before it ended.
struct Failure {
    Kind kind;
    QString name;   // as the verdicts name it
    QString track;  // the track it is done on (for a passive one: the damaged track)
    double intoSeconds = 0;
    std::optional<double> afterSeconds;
    double seconds = 0;      // how long the trouble lasts: a stall, a server gone, a full disk
    QString expected;        // what the run expects to hear and find
    double allowedHole = 0;  // the longest hole it may leave, in seconds
    // A stream row's: its address, given when the events list is written, and whether the
    // event's insert interrupts the track on air (else the row waits for its end, as next).
    QString address;
    bool interrupts = true;

    // Measured on the recording's clock while the run does it.
    double at = -1, end = -1;
    double micOff = -1;  // the microphone taken off: at the server's return, or by a second press
    QString skipped;     // why it was not done, when it was not
    QString said;        // what its step saw, for the verdict
    QString onAir;       // the track heard on air alone as it was done
};

// Kinds of file the failure run adds to the station's.
inline QStringList vorbis() { return {"-c:a", "libvorbis", "-q:a", "5", "-ar", "44100"}; }
inline QStringList opus() { return {"-c:a", "libopus", "-b:a", "128k", "-ar", "48000"}; }
inline QStringList mp3Vbr() { return {"-c:a", "libmp3lame", "-q:a", "2", "-ar", "44100"}; }
// AAC with its index (the movie atom) at the front, so that a file cut short still imports.
inline QStringList aacIndexFirst() {
    return {"-c:a", "aac", "-b:a", "192k", "-ar", "44100", "-movflags", "+faststart"};
}

// The failure run's tracks in their library order (by title): each damaged file between two
// whole ones, one failure done on a track at most but where two go together (one near its
// start, the other over its segue).
inline std::vector<Track> failureTracks() {
    using stationtracks::track;
    const auto none = std::nullopt;
    const QStringList mp3Cbr{"-c:a", "libmp3lame", "-b:a", "192k", "-ar", "44100"};
    std::vector<Track> tracks{
        track("Amber Coast", "MP3 CBR 192k 44.1 kHz", "amber-coast.mp3", 300, 0.35, 0.25, -4.0,
              mp3Cbr),
        track("Birch Lane", "MP3 VBR 44.1 kHz", "birch-lane.mp3", 380, 0.30, 0.30, none, mp3Vbr()),
        track("Broken Mile", "MP3 VBR (Xing), cut at half", "broken-mile.mp3", 180, 0.30, 0.30,
              none, mp3Vbr()),
        track("Cedar Falls", "Ogg Vorbis 44.1 kHz", "cedar-falls.ogg", 1650, 0.28, 0.28, none,
              vorbis()),
        track("Delta Blue", "MP3 CBR 192k 48 kHz", "delta-blue.mp3", 540, 0.30, 0.35, -2.0,
              {"-c:a", "libmp3lame", "-b:a", "192k", "-ar", "48000"}),
        track("Dusty Reel", "AAC .m4a, index first, cut at half", "dusty-reel.m4a", 1200, 0.30,
              0.30, none, aacIndexFirst()),
        track("Ember Road", "AAC 192k 44.1 kHz (.m4a)", "ember-road.m4a", 620, 0.32, 0.32, -3.0,
              {"-c:a", "aac", "-b:a", "192k", "-ar", "44100"}),
        track("Faded Tape", "FLAC 16-bit, cut at half", "faded-tape.flac", 1890, 0.30, 0.30, none,
              {"-c:a", "flac", "-sample_fmt", "s16", "-ar", "44100"}),
        track("Fern Valley", "Opus 128k 48 kHz", "fern-valley.opus", 700, 0.28, 0.22, none, opus()),
        track("Gale Static", "MP3 VBR, no decodable sound", "gale-static.mp3", 1770, 0.30, 0.30,
              none, mp3Vbr()),
        track("Glass Harbour", "FLAC 16-bit 44.1 kHz", "glass-harbour.flac", 780, 0.30, 0.30, none,
              {"-c:a", "flac", "-sample_fmt", "s16", "-ar", "44100"}),
        track("Hollow Pines", "FLAC 24-bit 48 kHz", "hollow-pines.flac", 860, 0.25, 0.33, none,
              {"-c:a", "flac", "-sample_fmt", "s32", "-bits_per_raw_sample", "24", "-ar", "48000"}),
        track("Iron Bridge", "MP3 VBR 48 kHz, a large picture", "iron-bridge.mp3", 940, 0.30, 0.30,
              -5.0, {"-c:a", "libmp3lame", "-q:a", "2", "-ar", "48000"}),
        track("Juniper Square", "MP3 CBR 192k 44.1 kHz, a chord", "juniper-square.mp3", 1030, 0.20,
              0.20, 0.0, mp3Cbr),
    };
    for (Track& t : tracks) {
        if (t.title == QLatin1String("Broken Mile") || t.title == QLatin1String("Dusty Reel") ||
            t.title == QLatin1String("Faded Tape"))
            t.cutAt = 0.5;
        if (t.title == QLatin1String("Gale Static")) t.noSound = true;
        if (t.title == QLatin1String("Iron Bridge")) t.picture = true;
        if (t.title == QLatin1String("Juniper Square"))
            t.chord = QStringLiteral("0.12*sin(2*PI*1290*t)+0.08*sin(2*PI*1530*t)");
    }
    return tracks;
}

// The plan for tracks of `trackSeconds`, in the order it is done: the stalls at different
// places of their tracks (near the start, past the middle, and after the key lock's switches).
inline std::vector<Failure> failurePlan(double trackSeconds) {
    std::vector<Failure> plan;
    const auto add = [&](Kind kind, const char* name, const char* track, double into,
                         double seconds, double hole, const char* expected) {
        Failure f;
        f.kind = kind;
        f.name = QLatin1String(name);
        f.track = QLatin1String(track);
        f.intoSeconds = into;
        f.seconds = seconds;
        f.allowedHole = hole;
        f.expected = QLatin1String(expected);
        plan.push_back(f);
        return &plan.back();
    };
    const auto stallExpected =
        "the track stops with the server and plays on from where it stood once the server goes "
        "on: the hole is the stall, nothing heard twice, the level as before, one play logged";
    add(Kind::ServerStalled, "the sound server stalled 3 s (MP3)", "Amber Coast",
        0.6 * trackSeconds, 3, 3 + 1.0, stallExpected);
    add(Kind::ServerStalled, "the sound server stalled 30 s (MP3)", "Birch Lane",
        0.15 * trackSeconds, 30, 30 + 1.0, stallExpected);
    add(Kind::CutFile, "an MP3 with a Xing header cut at half", "Broken Mile", 0, 0, 0.5,
        "its half plays, then the next follows at once: no dead air, one play logged");
    add(Kind::KeyLock, "key lock switched on and off on a playing Vorbis file", "Cedar Falls", 6, 8,
        0,
        "the track plays on through both switches: no hole, no zeros, nothing heard twice, "
        "the level as before");
    add(Kind::DiskFull, "the data folder filled over a segue and freed", "Delta Blue", -8, 16, 0,
        "the segue comes as always, the play refused by the full disk is logged whole once the "
        "disk has room, no line of the play log lost");
    add(Kind::CutFile, "an AAC .m4a (index first) cut at half", "Dusty Reel", 0, 0, 0.5,
        "its half plays, then the next follows at once: no dead air, one play logged");
    add(Kind::ServerKilled, "the sound server killed and started again", "Ember Road", 8, 5,
        5 + 3.0,
        "the operator told once; the track plays on from where it stood once the server is back, "
        "nothing logged that nobody heard");
    // Six seconds before the end of the track the server came back on: it stood at 8 s, and
    // it plays on a second or two after the server is back.
    Failure* bus =
        add(Kind::BusStalled,
            "the system bus stalled over a segue, the microphone switched on and off in the stall",
            "Ember Road", 0, 14, 0,
            "the segue comes on time, the microphone is heard from its switch-on to its switch-off "
            "and no sound stops: no hole");
    bus->afterSeconds = std::max(0.0, trackSeconds - 8 - 6 - 2);
    add(Kind::CutFile, "a FLAC file cut at half", "Faded Tape", 0, 0, 0.5,
        "its half plays, then the next follows at once: no dead air, one play logged");
    add(Kind::KeyLock, "key lock switched on and off on a playing Opus file", "Fern Valley", 3, 5,
        0,
        "the track plays on through both switches: no hole, no zeros, nothing heard twice, the "
        "level as before");
    Failure* micOff =
        add(Kind::MicOffStalled,
            "the sound server stalled 10 s (Opus), the microphone switched off in the stall",
            "Fern Valley", 0, 10, 10 + 1.0,
            "the track plays on from where it stood; the microphone is off and its talk-over gone "
            "as the server goes on, or its button shows it on and a second press takes it off: "
            "the track back at its own level");
    micOff->afterSeconds = 1;
    add(Kind::NoSound, "a track with no decodable sound", "Gale Static", 0, 0, 3.0,
        "passed over: the next track follows within 3 s, nothing logged for it");
    // The stream rows are inserted by the events list at their times, one after another; the
    // library cut comes after the run's end, at the second start.
    add(Kind::RefusedStream,
        "a stream address refused before any connection (a space in it), inserted to play at "
        "once",
        "", 0, 0, 5.0,
        "the row is passed over and the next track follows: no crash, nothing logged for the "
        "row, the operator told");
    add(Kind::RefusedStream,
        "a playlist row with a stream address nothing listens on, inserted as the next row", "", 0,
        0, 0.5,
        "the row is passed over at its cue and the next track follows at the segue with no hole, "
        "nothing logged for the row, a line in the play log")
        ->interrupts = false;
    add(Kind::RefusedStream,
        "a stream address nothing listens on, inserted by an event to play at once", "", 0, 0, 1.0,
        "the wait for its buffer ends as its connection is refused and the next track follows: "
        "nothing logged for the row, a line in the play log");
    add(Kind::LibraryCut, "the library file cut at half before a second start", "", 0, 0, 0,
        "after the operator's choice the library holds every track and the queue every row it "
        "held at the quit");
    return plan;
}

// ---- the damaged files, made at import time ----

// The length of the MPEG audio frame whose header starts at `at`, or 0.
inline int mpegFrameLength(const QByteArray& bytes, qsizetype at) {
    if (at + 4 > bytes.size() || quint8(bytes[at]) != 0xFF ||
        (quint8(bytes[at + 1]) & 0xE0) != 0xE0)
        return 0;
    static const int kBitrates[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                    112, 128, 160, 192, 224, 256, 320};
    static const int kRates[] = {44100, 48000, 32000};
    const int bitrate = (quint8(bytes[at + 2]) >> 4) & 0x0F;
    const int rate = (quint8(bytes[at + 2]) >> 2) & 0x03;
    const int padding = (quint8(bytes[at + 2]) >> 1) & 0x01;
    if (bitrate == 0 || bitrate == 15 || rate == 3) return 0;
    return 144000 * kBitrates[bitrate] / kRates[rate] + padding;
}

// The ID3v2 tag's length at the file's start, or 0.
inline qsizetype id3Length(const QByteArray& bytes) {
    if (!bytes.startsWith("ID3") || bytes.size() < 10) return 0;
    return 10 + ((qsizetype(bytes[6] & 0x7F) << 21) | (qsizetype(bytes[7] & 0x7F) << 14) |
                 (qsizetype(bytes[8] & 0x7F) << 7) | qsizetype(bytes[9] & 0x7F));
}

// Cuts a made track as its kind of damage asks: to a share of its bytes, as `head -c` does;
// or, for one with no decodable sound, its tag and first frame (an MP3's Xing header, which
// states the whole length) kept and every byte after them zeroed. False when it could not.
inline bool damage(const QString& path, const Track& t) {
    QFile file(path);
    if (t.cutAt > 0) return file.resize(qint64(double(file.size()) * t.cutAt));
    if (!t.noSound) return true;
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    const qsizetype first = id3Length(bytes);
    const int frame = mpegFrameLength(bytes, first);
    if (frame <= 0) return false;
    bytes.replace(first + frame, bytes.size() - first - frame,
                  QByteArray(bytes.size() - first - frame, '\0'));
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

}  // namespace stationfailures
