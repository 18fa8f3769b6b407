// A station's half hour on air in the built program, driven only through its windows as an
// operator drives it, its output recorded and read per channel afterwards. Not a Google
// Benchmark: one run of the real program, by hand.
//
//   bench_station_run [--failures] [--minutes 30] [--program PATH] [--keep FOLDER]
//
// The run gets a desktop of its own (tests/xvfb/run_program.sh: Xvfb, openbox, a PulseAudio
// server whose null sink is recorded with parec, a fresh home), a session bus, and a
// microphone: a tone of 1400 Hz in the left channel of the server's default input
// (StationMicrophone). In it:
// - ten tracks are made with ffmpeg (MP3 CBR and VBR, 44.1 and 48 kHz, mono, one with a large
//   picture; AAC .m4a; FLAC 16 and 24 bits), each a tone of its own at a known level per
//   channel with a position code beside it, six with a Sound Check value (one of 0 dB), and
//   imported through File > Import's Folder, then queued twice with Ctrl+A and the arrow,
//   pressed twice; an eleventh ("Station Ident") is imported from a second folder and never
//   queued;
// - "Use Sound Check" is ticked on the preferences' Playback page (the Settings button), the
//   mixer's two decks are shown and Play is pressed;
// - an events list kept in a folder outside the data folder (its file an hour old, as a list
//   made beforehand is), its one row inserting the ident at a time 100 s ahead, is handed to a
//   second start of the program (as a file manager does), which passes it to the running one;
// - every few minutes the deck on air (the one whose time display runs) is sought while a
//   track sounds alone at least 4 s into it and 14 s from its end: ten wheel notches each way
//   over its position waveform, its jump ahead and jump back buttons; between them the
//   microphone button goes on and, 20 s later, off;
// - at the end the recording is stopped, the program quit by Ctrl+Q and the play logs read.
// The figures printed: the plays heard, every hole (a run quieter than 98 of 32768 for more
// than 2 ms in a channel while a track plays) with its time and what was done just before,
// each play's level per channel against its file's level, its Sound Check value and the
// talk-over, each seek's move as heard, the microphone's times, the row's insert and the play
// log's lines. Exit status 0 when every check holds, 1 when one fails, 2 when the run itself
// could not be made (a track ffmpeg did not make, a window that never showed), 77 when a tool
// is not installed.
//
// With --failures the run puts a station's failures in its way instead of the seeks, each a
// step of a plan (stationfailures::failurePlan(): what, on which track, when) with what the run
// expects to hear and find: fourteen tracks, among them an MP3 (Xing header), an .m4a (index
// first) and a FLAC file cut at half as they are imported, one with no decodable sound, a
// Vorbis and an Opus file; the sound server stalled 3, 10 and 30 s (SIGSTOP, SIGCONT) and
// killed and started again, the microphone switched off in the 10 s stall, a system bus of the
// run's own stalled over a segue, the data folder (a small disk of the run's own, where mounts
// are allowed) filled over a segue and freed, key lock switched on and off on the Vorbis and
// the Opus file, then an events list whose rows insert the ident and three stream addresses
// nobody answers (one refused before any connection, two by it: one put next, one to play at
// once); after the quit the library file is cut at half before a second start. Each
// failure's verdict is told by itself (failurechecks::FailureVerdicts): the hole measured at
// it, audio heard twice or lost, the level after it, its play logged once; and the library and
// the queue after the second start against those of the quit.
//
// Each step waits for what it needs (a window shown, a setting stored, sound in the recording,
// a line in the play log); the pauses between the operator's actions are the run's pace.
#include <signal.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/KelvaraApplication.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "support/BenchSupport.h"
#include "support/FailureChecks.h"
#include "support/PrivateMounts.h"
#include "support/RunRecording.h"
#include "support/SignalChild.h"
#include "support/StationChecks.h"
#include "support/StationFailures.h"
#include "support/StationListening.h"
#include "support/StationMicrophone.h"
#include "support/StationTracks.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SoundServer.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using programstation::Layout;
using programstation::lookDifferent;
using programstation::Station;
using stationchecks::Action;
using stationfailures::Failure;
using stationfailures::Kind;
using stationtracks::Track;

constexpr double kMicHz = 1400;
constexpr const char* kInside = "KELVARA_STATION_RUN_INSIDE";

struct Options {
    int minutes = 30;
    QString program = QStringLiteral(KELVARA_PROGRAM);
    QString keep;
    bool failures = false;   // the failure plan put in the station's way
    bool ownMounts = false;  // the run could mount a disk of its own for the data folder
};

Options options(const QStringList& args) {
    Options o;
    o.failures = args.contains(QLatin1String("--failures"));
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--minutes")) o.minutes = std::max(3, args[i + 1].toInt());
        if (args[i] == QLatin1String("--program")) o.program = args[i + 1];
        if (args[i] == QLatin1String("--keep")) o.keep = QDir(args[i + 1]).absolutePath();
    }
    return o;
}

// The run again inside a desktop of its own; its exit status.
int runOnItsOwnDesktop(int argc, char** argv, const Options& o) {
    QStringList args{QStringLiteral(KELVARA_RUN_PROGRAM_SCRIPT)};
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kInside), QStringLiteral("1"));
    // The run's limit: its minutes on air and half an hour for the rest.
    env.insert(QStringLiteral("KELVARA_RUN_LIMIT"), QString::number(o.minutes * 60 + 1800));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral("bash"), args);
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit) return 2;
    return run.exitCode();
}

// The places of the controls the run uses, in their windows' content.
struct Places {
    Layout::Main main;
    QPoint mixer, settings, mic, soundCheck;
    bool mixerShown = false;  // by the program as it started
    struct Deck {
        QString name;
        QPoint wave, ahead, back, keyLock;
        QRect time;
    };
    Deck decks[2];
};

Places::Deck deckPlaces(form1& w, Controler* deck, const char* name) {
    return {QLatin1String(name),
            Layout::centre(w, deck->CurPos),
            Layout::centre(w, deck->FF),
            Layout::centre(w, deck->REW),
            Layout::centre(w, deck->pitchLock),
            Layout::rectIn(w, deck->display)};
}

// The main window's places at the real window's size, with the mixer's decks shown as they
// will be, and the Sound Check box's place in the preferences window.
Places placesAt(Layout& layout, QSize size) {
    Places at;
    form1& w = layout.window(size);
    at.mixer = Layout::centre(w, w.mixerButt());
    at.settings = Layout::centre(w, w.settings());
    at.mic = Layout::centre(w, w.playthru());
    at.mixerShown = w.mixerButt()->value();
    if (!at.mixerShown) w.showMixerWithoutAnimation();
    pause(500);
    at.main = layout.main(size);
    at.decks[0] = deckPlaces(w, w.ControllerLeft, "left");
    at.decks[1] = deckPlaces(w, w.ControllerRight, "right");
    // As the Settings button opens it.
    Seam<encodedecode::PreferencesService>::get().showMe(QString(), true);
    QWidget* prefs = nullptr;
    waitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("zaRorur") && top->isVisible()) prefs = top;
            return prefs != nullptr;
        },
        20000);
    if (prefs) {
        // Its tick box: a check box takes a click on its box or its text only.
        if (auto* box = prefs->findChild<QCheckBox*>(QStringLiteral("UseSoundCheck")))
            at.soundCheck = box->mapTo(prefs, QPoint(8, box->height() / 2));
        prefs->hide();
    }
    return at;
}

QString settingsFile(const QString& home) {
    return home + QStringLiteral("/.config/Kelvara/Kelvara.ini");
}

QString storedSetting(const QString& home, const char* id) {
    return QSettings(settingsFile(home), QSettings::IniFormat).value(QLatin1String(id)).toString();
}

// The play logs' lines, in the order of their days; false when a file's last line has no end.
bool readPlayLogs(const QString& logs, QStringList& lines) {
    bool whole = true;
    const QDir dir(logs);
    for (const QString& name : dir.entryList({QStringLiteral("Log *")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) whole = false;
        lines << QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    }
    return whole;
}

bool playLogHolds(const QString& logs, const QString& text) {
    QStringList lines;
    readPlayLogs(logs, lines);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& l) { return l.contains(text); });
}

class StationRun {
  public:
    StationRun(const Options& o, QProcessEnvironment env)
        : o_(o),
          env_(std::move(env)),
          home_(env_.value(QStringLiteral("HOME"))),
          microphone_(kMicHz, env_) {}
    ~StationRun() {
        for (QProcess* bus : {&bus_, &systemBus_}) {
            if (bus->state() == QProcess::NotRunning) continue;
            signalChild(*bus, SIGCONT);
            bus->terminate();
            if (!bus->waitForFinished(5000)) bus->kill();
        }
    }

    int run() {
        if (!prepare()) return 2;
        Layout layout;
        Station station(o_.program, env_);
        station_ = &station;
        soundserver::SoundServer server(env_);
        server_ = &server;
        if (o_.failures && !server.recordWithoutRewinds())
            return failedStep("the null sink without rewinds");
        // The microphone, the server's default input, so that the program takes it; made
        // after the recorded sink, whose making again unloads every null sink.
        if (!microphone_.make()) return failedStep("PulseAudio takes the microphone's source");
        const int made = goOnAir(layout);
        if (made != 0) return made;
        double end = facts_.playAt + o_.minutes * 60.0;
        if (o_.failures) {
            end = std::max(end, putTheFailuresInItsWay(end));
        } else {
            openTheEventsList();
            for (const Planned& p : plan(end)) {
                waitUntil(p.at);
                p.act();
            }
        }
        waitUntil(end);
        if (o_.failures) noteTheProgramsEnd();
        recording_->end();
        recordingEnded_ = true;
        screenshot(shots() + QStringLiteral("/end.png"));
        quit();
        if (o_.failures) cutTheLibraryAndStartAgain();
        return verdicts();
    }

  private:
    bool prepare() {
        for (const char* tool : {"ffmpeg", "pactl", "parec", "dbus-daemon", "xdotool"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                std::printf("SKIP: %s is not installed\n", tool);
                std::exit(77);
            }
        QDir().mkpath(shots());
        if (!makeTracks()) return said("ffmpeg makes the tracks");
        // A session bus of the run's own, through which a second start hands its file over.
        const QString address = startBus(bus_);
        if (address.isEmpty()) return said("dbus-daemon gives the session bus");
        env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        // A problem report the program offers after a crash could only go to this machine.
        QSettings(settingsFile(home_), QSettings::IniFormat)
            .setValue(QStringLiteral("3431"), QStringLiteral("http://127.0.0.1:9/report"));
        return !o_.failures || prepareTheFailures();
    }

    // The machine as the failures need it: a system bus of the run's own (one it can stall),
    // no sound server started by a client while the run's is gone (as under a desktop
    // session's service manager), and the data folder on a small disk of its own.
    bool prepareTheFailures() {
        const QString address = startBus(systemBus_);
        if (address.isEmpty()) return said("dbus-daemon gives the system bus");
        env_.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        const QString clientConfig = home_ + QStringLiteral("/pulse-client.conf");
        QFile config(clientConfig);
        if (config.open(QIODevice::WriteOnly)) config.write("autospawn = no\n");
        config.close();
        env_.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConfig);
        diskOfItsOwn_ = o_.ownMounts && privatemounts::mountSmallDisk(dataFolder(), 96 << 20);
        std::printf("  the data folder %s\n",
                    diskOfItsOwn_ ? "on a disk of its own (96 MB)"
                                  : "on the machine's disk: no mounts of the run's own here");
        return true;
    }

    // A bus of the run's own from dbus-daemon; its address, empty when it did not start.
    static QString startBus(QProcess& bus) {
        inOwnProcessGroup(bus);  // the system bus is held still
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
        QByteArray address;
        waitFor(
            [&] {
                address += bus.readAllStandardOutput();
                return address.contains('\n');
            },
            20000);
        return address.contains('\n') ? QString::fromUtf8(address.left(address.indexOf('\n')))
                                      : QString();
    }

    bool makeTracks() {
        // Long enough that the playlist, which holds each track twice, lasts the run, the
        // inserted ident and the seeks too.
        trackSeconds_ = o_.failures ? std::max(30, (o_.minutes * 60 + 300) / 28)
                                    : std::max(45, (o_.minutes * 60 + 300) / 20);
        const double seconds = trackSeconds_;
        files_.trackSeconds = seconds;
        QDir().mkpath(musicFolder());
        QDir().mkpath(identsFolder());
        facts_.tracks =
            o_.failures ? stationfailures::failureTracks() : stationtracks::playlistTracks();
        facts_.tracks.push_back(stationtracks::eventTrack());
        facts_.micHz = kMicHz;
        for (std::size_t i = 0; i < facts_.tracks.size(); ++i) {
            const bool ident = i + 1 == facts_.tracks.size();
            const QString folder = ident ? identsFolder() : musicFolder();
            if (!stationtracks::makeTrack(folder, facts_.tracks[i], ident ? 30 : seconds) ||
                !stationfailures::damage(QDir(folder).filePath(facts_.tracks[i].fileName),
                                         facts_.tracks[i]))
                return false;
        }
        std::printf("  %zu tracks of %.0f s made, the ident of 30 s\n", facts_.tracks.size() - 1,
                    seconds);
        for (Track& t : facts_.tracks) {
            if (t.noSound) {
                std::printf("    %-15s %-32s no decodable sound\n", qPrintable(t.title),
                            qPrintable(t.kind));
                continue;
            }
            if (!measureDecodedLevel(t)) return false;
            std::printf("    %-15s %-32s %4.0f Hz  %6.2f/%6.2f dB%s\n", qPrintable(t.title),
                        qPrintable(t.kind), t.hz, stationlistening::dB(t.decodedLeft),
                        stationlistening::dB(t.decodedRight),
                        t.soundCheckDb
                            ? qPrintable(QStringLiteral(", Sound Check %1 dB").arg(*t.soundCheckDb))
                            : "");
        }
        return true;
    }

    // The track's tone as FFmpeg decodes its file (to 48 kHz stereo, a mono file into both
    // channels alike), the median of its windows away from the ends.
    bool measureDecodedLevel(Track& t) {
        const QString folder =
            t.title == stationtracks::eventTrack().title ? identsFolder() : musicFolder();
        const QString wav = home_ + QStringLiteral("/decoded.wav");
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-loglevel", "error", "-y", "-i", QDir(folder).filePath(t.fileName), "-af",
                      t.mono ? "pan=stereo|c0=c0|c1=c0" : "anull", "-ar", "48000", "-ac", "2",
                      "-c:a", "pcm_s16le", wav});
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) return false;
        const stationlistening::Listening decoded = stationlistening::listen(wav, {t.hz}, {});
        QFile::remove(wav);
        std::vector<float> left, right;
        for (std::size_t w = 20; w + 20 < decoded.windows.size(); ++w) {
            left.push_back(decoded.windows[w].left[0]);
            right.push_back(decoded.windows[w].right[0]);
        }
        if (left.empty()) return false;
        std::nth_element(left.begin(), left.begin() + left.size() / 2, left.end());
        std::nth_element(right.begin(), right.begin() + right.size() / 2, right.end());
        t.decodedLeft = left[left.size() / 2];
        t.decodedRight = right[right.size() / 2];
        return true;
    }

    // Started, the music imported, Sound Check switched on, the playlist filled, the ident
    // imported, the recording begun and Play pressed: 0, or 2 when a step never showed.
    int goOnAir(Layout& layout) {
        Station& station = *station_;
        if (!station.start()) return failedStep("the main window shows on a fresh home");
        at_ = placesAt(layout, station.size());
        if (at_.soundCheck.isNull()) return failedStep("the Playback page has its Sound Check box");
        showTheDecks(layout);
        if (!programstation::importFolder(station, layout, musicFolder()))
            return failedStep("the music folder is imported through the Import window");
        if (!useSoundCheck()) return failedStep("\"Use Sound Check\" is ticked and stored");
        if (!programstation::queueTheLibrary(station, at_.main) || !queueAgain(layout))
            return failedStep("the library's tracks are queued twice");
        if (!programstation::importFolder(station, layout, identsFolder()))
            return failedStep("the idents' folder is imported through the Import window");
        screenshot(shots() + QStringLiteral("/queued.png"));

        recording_ = std::make_unique<runrecording::RunRecording>(recordingPath(), env_);
        facts_.recordingStarted = recording_->started();
        facts_.recordingTimeOf = [this](const QDateTime& moment) {
            return recording_->clock().at(moment);
        };
        facts_.seeksPlanned = !o_.failures;
        facts_.playAt = now();
        station.clickAt(at_.main.play);
        std::vector<double> tones;
        for (const Track& t : facts_.tracks) tones.push_back(t.hz);
        const bool sounds = waitFor(
            [&] {
                const auto tail = stationlistening::listen(livePath(), tones, {}, -0.5);
                for (const auto& w : tail.windows)
                    for (std::size_t k = 0; k < tones.size(); ++k)
                        if (std::max(w.left[k], w.right[k]) > stationchecks::kHeard) return true;
                return false;
            },
            60000, 250);
        if (!sounds) return failedStep("Play puts the first track on air, heard");
        watch_ = std::make_unique<stationlistening::OnAirWatch>(
            livePath(), tones, stationchecks::kHeard, stationchecks::kAbsent);
        std::printf("  on air %.1f s after Play\n", now() - facts_.playAt);
        return 0;
    }

    // The arrow pressed again with the library's rows still selected: the playlist holds
    // every track twice, its pane drawn anew (its count of items below the rows among it).
    bool queueAgain(Layout& layout) {
        form1& w = layout.window(station_->size());
        const QRect pane = Layout::rectIn(w, w.cPlaylist());
        const QByteArray once = station_->look(pane);
        station_->clickAt(at_.main.arrow);
        return waitFor([&] { return lookDifferent(station_->look(pane), once); }, 60000, 250);
    }

    // The mixer button pressed when the decks do not show, and the slide waited for: the
    // left deck's time display looks the same twice running, and unlike before.
    void showTheDecks(Layout& layout) {
        Station& station = *station_;
        if (at_.mixerShown) return;
        const QByteArray before = station.look(at_.decks[0].time);
        station.clickAt(at_.mixer);
        QByteArray last;
        waitFor(
            [&] {
                const QByteArray now = station.look(at_.decks[0].time);
                const bool settled = lookDifferent(now, before) && now == last;
                last = now;
                return settled;
            },
            20000, 500);
        // The window may have grown to hold the mixer.
        at_ = placesAt(layout, station.size());
    }

    // The Settings button, the Playback page's "Use Sound Check", stored; the window closed.
    bool useSoundCheck() {
        station_->clickAt(at_.settings);
        const QString prefs = waitForWindow(QStringLiteral("^Settings"), 20000);
        if (prefs.isEmpty()) return false;
        // The box clicked until it shows ticked (a window still fading in may not take the
        // first click), then the setting waited for.
        const QRect box(at_.soundCheck - QPoint(8, 8), QSize(16, 16));
        const QByteArray unticked = look(prefs, box);
        for (int attempt = 0; attempt < 5; ++attempt) {
            clickIn(prefs, at_.soundCheck);
            if (waitFor([&] { return lookDifferent(look(prefs, box), unticked); }, 5000, 250))
                break;
        }
        const bool stored =
            waitFor([&] { return storedSetting(home_, "3226") == QLatin1String("1"); }, 20000, 250);
        screenshot(shots() + QStringLiteral("/sound-check.png"));
        xdotool({"windowactivate", "--sync", prefs});
        key(QStringLiteral("ctrl+w"));
        if (!waitForWindowGone(prefs, 10000)) xdotool({"windowclose", prefs});
        return stored;
    }

    // A moment `seconds` ahead, to the whole second, as an events list's row names it.
    static QDateTime secondsAhead(int seconds) {
        const QDateTime due = QDateTime::currentDateTime().addSecs(seconds);
        return QDateTime(due.date(),
                         QTime(due.time().hour(), due.time().minute(), due.time().second()));
    }
    // A row of the list; one that does not interrupt puts its track next, after the one on air.
    static QByteArray eventRow(const QDateTime& due, const QString& action,
                               bool interrupts = true) {
        return due.time().toString(QStringLiteral("HH:mm:ss")).toUtf8() + '\t' + action.toUtf8() +
               "\t\t" + (interrupts ? "\u270B" : "") + "\t\t\t\n";
    }

    // The events list written outside the data folder, with its row inserting the ident
    // `identAhead` seconds ahead (and a row inserting each stream row's address at its
    // seconds ahead, due then), handed to a second start; the list's opening waited for in the
    // play log, the Settings window it shows closed.
    struct StreamRow {
        Failure* failure;
        int ahead;
        QDateTime due;
    };
    void openTheEventsList(int identAhead = 100, std::vector<StreamRow>* streams = nullptr) {
        const QDateTime dueSecond = secondsAhead(identAhead);
        const QString folder = home_ + QStringLiteral("/Elsewhere/Lists");
        QDir().mkpath(folder);
        const QString list = folder + QStringLiteral("/Station Events.evn");
        QFile file(list);
        QByteArray rows;
        std::vector<StreamRow> none;
        for (StreamRow& row : streams ? *streams : none) {
            row.due = secondsAhead(row.ahead);
            rows += eventRow(row.due, QStringLiteral("Insert URL: ") + row.failure->address,
                             row.failure->interrupts);
        }
        rows += eventRow(dueSecond, QStringLiteral("Insert Track: ") +
                                        stationtracks::eventTrack().title + u' ' +
                                        QLatin1String(stationtracks::kArtist));
        if (file.open(QIODevice::WriteOnly)) file.write("D** ---- Kelvara Events List\n" + rows);
        file.close();
        // A list made earlier, as a station prepares its lists: its file is an hour old.
        if (file.open(QIODevice::ReadWrite)) {
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime);
            file.close();
        }
        eventDue_ = dueSecond;
        facts_.eventDue = facts_.timeOf(dueSecond);
        QProcess second;
        second.setProcessEnvironment(env_);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(o_.program, {list});
        const bool handed = second.waitForFinished(60000) &&
                            second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
        std::printf("  the second start with %s: %s%s\n", qPrintable(list),
                    handed ? "handed over" : "FAILED",
                    qPrintable(QString::fromLocal8Bit(second.readAll()).trimmed()));
        const bool opened = waitFor(
            [&] { return playLogHolds(logsFolder(), QStringLiteral("> Opened Events List")); },
            30000, 500);
        std::printf("  the play log %s the list's opening; its row inserts the ident at %s\n",
                    opened ? "tells" : "never tells",
                    qPrintable(dueSecond.time().toString(QStringLiteral("HH:mm:ss"))));
        screenshot(shots() + QStringLiteral("/events-list.png"));
        const QString prefs = waitForWindow(QStringLiteral("^Settings"), 10000);
        if (prefs.isEmpty()) return;
        xdotool({"windowactivate", "--sync", prefs});
        key(QStringLiteral("ctrl+w"));
        if (!waitForWindowGone(prefs, 10000)) xdotool({"windowclose", prefs});
    }

    struct Planned {
        double at;
        std::function<void()> act;
    };

    // Every few minutes: the wheel both ways over the deck on air's position waveform, the
    // microphone on and 20 s later off, the jump buttons ahead and back. A round that would
    // come near the events list's row, whose insert is heard alone, waits until it is past.
    std::vector<Planned> plan(double end) {
        const double period = o_.minutes >= 10 ? 180 : 75;
        const double span = period * 2 / 3;
        std::vector<Planned> planned;
        for (double base = facts_.playAt + 40; base + span + 10 < end; base += period) {
            if (base + span > facts_.eventDue - 10 && base < facts_.eventDue + 20)
                base = facts_.eventDue + 20;
            if (base + span + 10 >= end) break;
            planned.push_back({base, [this] { wheelSeeks(); }});
            planned.push_back({base + period / 3, [this] { microphone(true); }});
            planned.push_back({base + period / 3 + 20, [this] { microphone(false); }});
            planned.push_back({base + span, [this] { jumps(); }});
        }
        return planned;
    }

    // The recording's clock reaching `at`, what is on air watched meanwhile (and, in the
    // failure run, the program's notices answered as they come).
    void waitUntil(double at) {
        QElapsedTimer sinceNotices;
        sinceNotices.start();
        waitFor(
            [&] {
                watch_->look(now());
                if (o_.failures && sinceNotices.elapsed() > 2000) {
                    noteTheProgramsEnd();
                    if (station_->running()) answerNotices();
                    sinceNotices.restart();
                }
                return now() >= at;
            },
            int((at - now() + 60) * 1000), 300);
    }
    // Waits `seconds` of the time of day, the station watched as waitUntil() watches it.
    void waitSeconds(double seconds) {
        QElapsedTimer clock;
        clock.start();
        waitFor(
            [&] {
                watch_->look(now());
                return clock.elapsed() >= seconds * 1000;
            },
            int(seconds * 1000) + 60000, 200);
    }

    double now() { return recording_->look(); }
    QString livePath() const { return recording_->livePath(); }

    // A track on air alone for 4 s and 14 s from its end at the least, so that a seek is
    // one of the track on air and not of a segue's, and not near the events list's row;
    // false when none came within a track's length.
    bool seekableMoment() {
        return waitFor(
            [&] {
                const double t = now();
                watch_->look(t);
                if (t > facts_.eventDue - 10 && t < facts_.eventDue + 20) return false;
                const int k = watch_->tone();
                if (k < 0) return false;
                const double length = k + 1 == int(facts_.tracks.size()) ? 30 : trackSeconds_;
                const double on = watch_->secondsOnAir(t);
                return on >= 4 && on <= length - 14;
            },
            int((trackSeconds_ + 70) * 1000), 300);
    }

    // The deck whose time display runs while the other's stands (not in a segue); null when
    // none did so within 30 s.
    const Places::Deck* deckOnAir() {
        const Places::Deck* found = nullptr;
        waitFor(
            [&] {
                const QByteArray l = station_->look(at_.decks[0].time);
                const QByteArray r = station_->look(at_.decks[1].time);
                pause(1200);
                const bool left = lookDifferent(l, station_->look(at_.decks[0].time));
                const bool right = lookDifferent(r, station_->look(at_.decks[1].time));
                if (left != right) found = &at_.decks[left ? 0 : 1];
                return found != nullptr;
            },
            30000, 100);
        return found;
    }

    void wheelSeeks() {
        if (!seekableMoment()) return void(std::printf("  no track on air alone for the wheel\n"));
        const Places::Deck* deck = deckOnAir();
        if (!deck) return void(std::printf("  no deck on air found for the wheel\n"));
        const QString window = station_->mainWindow();
        xdotool({"mousemove", "--window", window, QString::number(deck->wave.x()),
                 QString::number(deck->wave.y())});
        pause(300);
        for (const auto& [kind, button] :
             {std::pair{Action::Kind::WheelBack, 5}, std::pair{Action::Kind::WheelAhead, 4}}) {
            const double from = now();
            xdotool({"click", "--repeat", "10", "--delay", "90", QString::number(button)});
            facts_.actions.push_back({kind, from, now(), deck->name});
            pause(2500);  // a second's step of the position code heard between
        }
    }

    void jumps() {
        if (!seekableMoment()) return void(std::printf("  no track on air alone for the jumps\n"));
        const Places::Deck* deck = deckOnAir();
        if (!deck) return void(std::printf("  no deck on air found for the jumps\n"));
        for (const auto& [kind, place] : {std::pair{Action::Kind::JumpAhead, deck->ahead},
                                          std::pair{Action::Kind::JumpBack, deck->back}}) {
            const double from = now();
            station_->clickAt(place);
            facts_.actions.push_back({kind, from, now(), deck->name});
            pause(3000);
        }
    }

    // The microphone button, then its tone heard (or gone) in the recording.
    void microphone(bool on) {
        const double from = now();
        station_->clickAt(at_.mic);
        facts_.actions.push_back(
            {on ? Action::Kind::MicOn : Action::Kind::MicOff, from, now(), {}});
        const bool heard = waitFor(
            [&] {
                const double level = stationlistening::loudestLately(livePath(), kMicHz, 0.5);
                return on ? level > stationchecks::kHeard : level < stationchecks::kAbsent;
            },
            10000, 200);
        if (!heard)
            std::printf("  the microphone's tone %s within 10 s of the button\n",
                        on ? "was not heard" : "did not go");
    }

    // ---- the failures ----

    // The failure plan done step by step as its tracks come on air, then the events list
    // with its refused stream rows and its ident handed over; the play log's lines read
    // before the first failure, for the verdict on what the failures kept. A step that comes
    // late (a busy machine slows the run's own steps, never the station's clock) is done
    // late, up to ten minutes past the run's end, and judged as done; the moment the run may
    // end, once the events list's rows have played.
    double putTheFailuresInItsWay(double end) {
        constexpr double kLateBy = 600;
        plan_ = stationfailures::failurePlan(trackSeconds_);
        for (Failure& f : plan_)
            if (f.kind == Kind::RefusedStream) streams_.push_back({&f, 0, {}});
        for (Failure& f : plan_) {
            if (f.kind == Kind::CutFile || f.kind == Kind::NoSound) continue;  // heard as they come
            if (f.kind == Kind::RefusedStream || f.kind == Kind::LibraryCut) continue;
            if (!reach(f, end + kLateBy)) {
                f.skipped = QStringLiteral(
                    "its moment did not come within ten minutes of the "
                    "run's end");
                continue;
            }
            std::printf("  %s: %s\n", qPrintable(recordingClock(now())), qPrintable(f.name));
            act(f);
            answerNotices();
        }
        // A port nothing listens on: an address with a space in it is refused before any
        // connection, a plain one by the connection. The rows come one after another, each
        // once the one before has been passed over and its next track heard.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        const QStringList paths{QStringLiteral("a b"), QStringLiteral("next"),
                                QStringLiteral("now")};
        int ahead = 70;
        for (std::size_t i = 0; i < streams_.size(); ++i) {
            Failure& stream = *streams_[i].failure;
            stream.address = base + paths.value(qsizetype(i));
            // The stretch where it may show: the track on air to its end, the row after it.
            stream.seconds = trackSeconds_ + 10;
            streams_[i].ahead = ahead;
            ahead += int(stream.seconds) + 30;
        }
        // The ident first, the stream rows once the ident has played: a station that goes down
        // at a row leaves the ident's verdict whole.
        openTheEventsList(25, &streams_);
        for (const StreamRow& row : streams_)
            std::printf("  the events list inserts %s at %s%s\n", qPrintable(row.failure->address),
                        qPrintable(row.due.time().toString(QStringLiteral("HH:mm:ss"))),
                        row.failure->interrupts ? ", to play at once" : ", as the next row");
        waitUntil(now() + ahead + 10);
        return now();
    }

    Failure& failure(Kind kind) {
        return *std::find_if(plan_.begin(), plan_.end(),
                             [&](const Failure& f) { return f.kind == kind; });
    }

    // The failure's moment: its track on air alone for its seconds (counted from its end when
    // negative), or its seconds after the step before; false when the run ended first.
    bool reach(const Failure& f, double end) {
        if (f.afterSeconds) {
            waitSeconds(*f.afterSeconds);
            return true;
        }
        const int k = trackIndex(f.track);
        const double into = f.intoSeconds >= 0 ? f.intoSeconds : trackSeconds_ + f.intoSeconds;
        return waitFor(
            [&] {
                const double t = now();
                watch_->look(t);
                return watch_->tone() == k && watch_->secondsOnAir(t) >= into;
            },
            int((end - now()) * 1000), 200);
    }

    void act(Failure& f) {
        f.at = now();
        f.onAir = watch_->tone() >= 0 ? facts_.tracks[std::size_t(watch_->tone())].title
                                      : QStringLiteral("no track alone");
        QStringList lines;
        readPlayLogs(logsFolder(), lines);
        files_.playLogSnapshots << lines;
        switch (f.kind) {
            case Kind::ServerStalled:
                stallTheServer(f, false);
                break;
            case Kind::MicOffStalled: {
                const QRect button(at_.mic - QPoint(12, 12), QSize(24, 24));
                const QByteArray off = lookWithoutThePointer(button);
                microphone(true);
                waitSeconds(4);
                f.at = now();
                stallTheServer(f, true);
                pressAgainWhileLit(f, button, off);
                break;
            }
            case Kind::ServerKilled:
                killTheServer(f);
                break;
            case Kind::BusStalled:
                stallTheSystemBus(f);
                break;
            case Kind::DiskFull:
                fillTheDisk(f);
                break;
            case Kind::KeyLock:
                switchKeyLock(f);
                break;
            default:
                break;
        }
        if (f.end < 0) f.end = now();
        const bool serverSilent = f.kind == Kind::ServerStalled || f.kind == Kind::MicOffStalled ||
                                  f.kind == Kind::ServerKilled;
        facts_.excused.push_back({f.name, f.at - 1.0,
                                  std::max({f.end, f.micOff, f.at + f.seconds}) + 3.0,
                                  serverSilent});
    }

    // SIGSTOP, the stall's seconds, SIGCONT; with `micOff`, the microphone switched off three
    // seconds into the stall, its switch-off heard from the server's return.
    void stallTheServer(Failure& f, bool micOff) {
        if (!server_->stop()) {
            f.skipped = QStringLiteral("the sound server could not be stopped");
            return;
        }
        QElapsedTimer stalled;
        stalled.start();
        if (micOff) {
            pause(3000);
            station_->clickAt(at_.mic);
        }
        pause(int(std::max<qint64>(0, qint64(f.seconds * 1000) - stalled.elapsed())));
        server_->resume();
        f.end = now();
        micOffAt_ = f.end;
        f.said = QStringLiteral("stopped for %1 s").arg(stalled.elapsed() / 1000.0, 0, 'f', 1);
    }

    // The microphone's button looked at once the server is back: lit still (the switch-off
    // did not reach the server), it is pressed again, as the operator presses it; the
    // microphone is off from that press, or else from the server's return. A switch-off the
    // server did not answer is told by a notice, which holds the main window until it is
    // answered: as the operator does, the run answers it first, then presses.
    void pressAgainWhileLit(Failure& f, const QRect& button, const QByteArray& off) {
        waitSeconds(2);
        const bool lit = lookDifferent(lookWithoutThePointer(button), off);
        if (lit) {
            waitFor([] { return !noticeWindows().isEmpty(); }, 5000, 200);
            answerNotices();
            micOffAt_ = now();
            station_->clickAt(at_.mic);
            f.said += QStringLiteral("; its button lit after the return, pressed again");
        }
        facts_.actions.push_back({Action::Kind::MicOff, micOffAt_, micOffAt_, {}});
        f.micOff = micOffAt_;
    }

    // A control's look with the pointer away from it (a button under the pointer is drawn
    // otherwise).
    QByteArray lookWithoutThePointer(const QRect& control) {
        xdotool({"mousemove", "--window", station_->mainWindow(), "4", "4"});
        pause(400);
        return station_->look(control);
    }

    // SIGKILL, the recording's part ended with its recorder; the server started again after
    // the failure's seconds, with the microphone's source, and the recording's next part.
    void killTheServer(Failure& f) {
        if (!server_->kill()) {
            f.skipped = QStringLiteral("the sound server could not be killed");
            return;
        }
        recording_->serverGone();
        waitForWall(f.seconds);
        const bool back = server_->start() && microphone_.make();
        recording_->serverBack();
        watch_ = std::make_unique<stationlistening::OnAirWatch>(
            livePath(), tones(), stationchecks::kHeard, stationchecks::kAbsent);
        f.end = now();
        f.said = back ? QStringLiteral("killed, and started again %1 s later").arg(f.seconds)
                      : QStringLiteral("killed; it did not start again");
    }

    // The system bus's daemon stopped from before the segue to after it.
    // The microphone, which holds the machine awake through the system bus, goes on two
    // seconds into the stall and off again before its end.
    void stallTheSystemBus(Failure& f) {
        const pid_t bus = static_cast<pid_t>(systemBus_.processId());
        if (!signalChild(bus, SIGSTOP)) {
            f.skipped = QStringLiteral("the system bus could not be stopped");
            return;
        }
        QElapsedTimer stalled;
        stalled.start();
        waitSeconds(2);
        microphone(true);
        waitSeconds(std::max(0.0, f.seconds - 3 - stalled.elapsed() / 1000.0));
        microphone(false);
        waitSeconds(std::max(0.0, f.seconds - stalled.elapsed() / 1000.0));
        signalChild(bus, SIGCONT);
        f.said = QStringLiteral(
                     "stopped for %1 s over the segue, the microphone switched on and "
                     "off in it")
                     .arg(stalled.elapsed() / 1000.0, 0, 'f', 1);
    }

    // The data folder's disk filled to its last block from before the segue to after it,
    // then freed.
    void fillTheDisk(Failure& f) {
        if (!diskOfItsOwn_) {
            f.skipped = QStringLiteral(
                "no mounts of the run's own here: the data folder is on "
                "the machine's disk, which the run does not fill");
            return;
        }
        const qint64 filled = privatemounts::fill(dataFolder() + QStringLiteral("/.filler"));
        waitSeconds(f.seconds);
        QFile::remove(dataFolder() + QStringLiteral("/.filler"));
        f.said = QStringLiteral("filled with %1 MB for %2 s").arg(filled >> 20).arg(f.seconds);
    }

    // The key lock of the deck on air switched on, and off again after the failure's seconds.
    void switchKeyLock(Failure& f) {
        const Places::Deck* deck = deckOnAir();
        if (!deck) {
            f.skipped = QStringLiteral("no deck on air found for the key lock");
            return;
        }
        f.at = now();
        station_->clickAt(deck->keyLock);
        waitSeconds(f.seconds);
        station_->clickAt(deck->keyLock);
        f.said = QStringLiteral("on the %1 deck, on for %2 s").arg(deck->name).arg(f.seconds);
    }

    void waitForWall(double seconds) { pause(int(seconds * 1000)); }

    // Each of the program's notices (its windows of its name narrower than the main one)
    // answered with Return, as the operator answers them, and counted once on the recording's
    // clock (after the run's end, apart); the report window that may come with one closed the
    // same way, not counted. An offer to send a problem report is declined (Escape): the run
    // sends nothing anywhere.
    void answerNotices() {
        for (const QString& w : windows(QStringLiteral("^Problem Report"))) {
            xdotool({"windowactivate", "--sync", w});
            key(QStringLiteral("Escape"));
            waitForWindowGone(w, 5000);
        }
        for (const bool notice : {true, false})
            for (const QString& w :
                 notice ? noticeWindows() : windows(QStringLiteral("^Kelvara Report$"))) {
                if (notice && !noticesSeen_.contains(w)) {
                    noticesSeen_ << w;
                    if (recordingEnded_)
                        ++files_.noticesAfterTheRun;
                    else
                        files_.noticesAt << now();
                    screenshot(shots() + QStringLiteral("/notice-%1.png").arg(noticesSeen_.size()));
                }
                xdotool({"windowactivate", "--sync", w});
                key(QStringLiteral("Return"));
                waitForWindowGone(w, 5000);
            }
    }

    // The program's notices: its windows of its name narrower than the main one.
    static QStringList noticeWindows() {
        QStringList found;
        for (const QString& w : windows(QStringLiteral("^Kelvara$")))
            if (sizeOf(w).width() < 800) found << w;
        return found;
    }

    // Notes the moment the program ended by itself, the first time it is seen gone.
    void noteTheProgramsEnd() {
        if (files_.programEndedAt >= 0 || station_->running()) return;
        files_.programEndedAt = now();
        files_.programOutput = station_->output();
        screenshot(shots() + QStringLiteral("/program-gone.png"));
        std::printf("  the program ended by itself at %s\n", qPrintable(recordingClock(now())));
    }

    // After the quit: the library file cut at half, the program started again and its
    // notices answered as the operator answers them (Return, the choice each offers first),
    // then quit again; the library and the queue it saved then against those of the first
    // quit.
    void cutTheLibraryAndStartAgain() {
        Failure& f = failure(Kind::LibraryCut);
        for (const Track& t : facts_.tracks) files_.titles << t.title;
        files_.libraryAtQuit = libraryTracks();
        files_.queueAtQuit = queueRows();
        files_.libraryBytesAtQuit = bytesOf(libraryFile());
        files_.backupAtQuit =
            bytesOf(QFileInfo(libraryFile()).dir().filePath(QStringLiteral("Kelvara Backup")));
        QFile library(libraryFile());
        const qint64 size = library.size();
        if (size <= 0 || !library.resize(size / 2)) {
            f.skipped = QStringLiteral("the library file was not there to cut");
            return;
        }
        files_.libraryHalf = files_.libraryBytesAtQuit.left(size / 2);
        if (files_.programOutput.isEmpty()) files_.programOutput = station_->output();
        // The X server gives a new program's windows the numbers the last one's had: the
        // notices of the first start say nothing of those of the second.
        noticesSeen_.clear();
        files_.secondStart = station_->start();
        files_.secondStartSaid =
            QStringLiteral("the library file cut from %1 to %2 bytes; the second start %3")
                .arg(size)
                .arg(size / 2)
                .arg(files_.secondStart ? QStringLiteral("showed its main window")
                                        : QStringLiteral("never showed its main window"));
        if (!files_.secondStart) return;
        screenshot(shots() + QStringLiteral("/second-start.png"));
        // The damaged file is told as the program opens: each notice answered as it comes,
        // until none has come for a few seconds.
        waitFor([] { return !noticeWindows().isEmpty(); }, 20000, 200);
        do {
            answerNotices();
        } while (waitFor([] { return !noticeWindows().isEmpty(); }, 4000, 200));
        quit();
        files_.libraryAfter = libraryTracks();
        files_.queueAfter = queueRows();
    }

    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The tracks of the library file, by title, in their order there.
    QStringList libraryTracks() const {
        QFile file(libraryFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        QStringList found;
        for (const Track& t : facts_.tracks)
            if (bytes.contains(t.title.toUtf8())) found << t.title;
        return found;
    }
    // The queue's rows as its backup file holds them.
    QStringList queueRows() const {
        QStringList rows;
        const QDir playlists(dataFolder() + QStringLiteral("/Playlists"));
        for (const QString& name : playlists.entryList({QStringLiteral("*Playlist Backup*")},
                                                       QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(playlists.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                rows << QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
        return rows;
    }

    int trackIndex(const QString& title) const {
        for (std::size_t k = 0; k < facts_.tracks.size(); ++k)
            if (facts_.tracks[k].title == title) return int(k);
        return -1;
    }
    std::vector<double> tones() const {
        std::vector<double> hz;
        for (const Track& t : facts_.tracks) hz.push_back(t.hz);
        return hz;
    }
    QString recordingClock(double t) const {
        return facts_.recordingStarted.addMSecs(qint64(t * 1000))
            .time()
            .toString(QStringLiteral("HH:mm:ss"));
    }

    void quit() {
        station_->keyToWindow(QStringLiteral("ctrl+q"));
        // The question whether to quit, answered (it also answers itself after a while).
        const QString ask = waitForWindow(QStringLiteral("^Kelvara$"), 10000);
        if (!ask.isEmpty() && sizeOf(ask).width() < 800) {
            xdotool({"windowactivate", "--sync", ask});
            key(QStringLiteral("Return"));
        }
        const int status = station_->waitForExit(90000);
        std::printf("  the program quit with status %d\n", status);
    }

    int verdicts() {
        facts_.playLogEndsWhole = readPlayLogs(logsFolder(), facts_.playLogLines);
        std::vector<double> tones, codes;
        for (const Track& t : facts_.tracks) tones.push_back(t.hz);
        tones.push_back(kMicHz);
        for (int c = 0; c < stationtracks::kCodes; ++c) codes.push_back(stationtracks::codeHz(c));
        QElapsedTimer took;
        took.start();
        const stationlistening::Listening heard =
            stationlistening::listen(recordingPath(), tones, codes);
        std::printf("\nthe recording: %.1f min, read in %.1f s\n", heard.seconds / 60.0,
                    took.elapsed() / 1000.0);
        if (!heard.read) return failedStep("the recording can be read");
        if (o_.failures) facts_.eventDue = facts_.timeOf(eventDue_);
        stationchecks::Verdicts verdicts(heard, facts_);
        if (o_.failures) excuseTheFailuresHeardAsTheyCame(verdicts);
        verdicts.all();
        if (o_.failures) failurechecks::FailureVerdicts(verdicts, plan_, files_).all();
        keep();
        std::printf("\nload average %.1f; %d checks failed\n", benchsupport::loadAverage(),
                    verdicts.failures());
        return verdicts.failures() == 0 ? 0 : 1;
    }

    // The stretches of the failures that came with the queue: the stream row from its time to
    // the end of the track it waited for, and each damaged track's end (one with no sound:
    // from the end of the track before it) to the start of the next.
    void excuseTheFailuresHeardAsTheyCame(const stationchecks::Verdicts& verdicts) {
        // A row reached as the next one is a segue like any other: nothing of it is excused.
        for (const StreamRow& row : streams_) {
            Failure& stream = *row.failure;
            if (!row.due.isValid()) {
                stream.skipped = QStringLiteral("the events list with its row was not handed over");
                continue;
            }
            stream.at = facts_.timeOf(row.due);
            stream.end = stream.at;
            if (stream.interrupts)
                facts_.excused.push_back(
                    {stream.name, stream.at - 1.0, stream.at + stream.seconds + 3});
        }
        const std::vector<stationchecks::Play>& plays = verdicts.heardPlays();
        for (const Failure& f : plan_) {
            if (f.kind != Kind::CutFile && f.kind != Kind::NoSound) continue;
            const int k = trackIndex(f.track) - (f.kind == Kind::NoSound ? 1 : 0);
            // Every time the queue brings it: the second pass meets the same failure.
            for (std::size_t i = 0; i + 1 < plays.size(); ++i)
                if (plays[i].track == k)
                    facts_.excused.push_back({f.name, plays[i].to - 1.0, plays[i + 1].from + 1.0});
        }
    }

    // The recording, the play logs, the pictures and the program's output, kept when asked.
    void keep() {
        if (o_.keep.isEmpty()) return;
        QDir().mkpath(o_.keep);
        QFile::copy(recordingPath(), o_.keep + QStringLiteral("/station.wav"));
        for (const QString& dir : {logsFolder(), shots()})
            for (const QString& name : QDir(dir).entryList(QDir::Files))
                QFile::copy(dir + u'/' + name, o_.keep + u'/' + name);
        // The recording's clock against the time of day, at each moment the run looked.
        QFile clock(o_.keep + QStringLiteral("/recording-clock.txt"));
        if (recording_ && clock.open(QIODevice::WriteOnly))
            for (const auto& [ms, seconds] : recording_->clock().points)
                clock.write(QDateTime::fromMSecsSinceEpoch(ms)
                                .toString(QStringLiteral("HH:mm:ss.zzz"))
                                .toUtf8() +
                            '\t' + QByteArray::number(seconds, 'f', 3) + '\n');
        QFile out(o_.keep + QStringLiteral("/program-output.txt"));
        if (out.open(QIODevice::WriteOnly))
            out.write((files_.programOutput + station_->output()).toUtf8());
        for (const char* folder : {"Library", "Playlists"}) {
            const QDir data(dataFolder() + u'/' + QLatin1String(folder));
            for (const QString& name : data.entryList(QDir::Files | QDir::Hidden))
                QFile::copy(data.filePath(name), o_.keep + u'/' + name);
        }
        std::printf("kept in %s\n", qPrintable(o_.keep));
    }

    int failedStep(const char* what) {
        said(what);
        screenshot(shots() + QStringLiteral("/failed.png"));
        if (station_) std::printf("--- the program's output\n%s\n", qPrintable(station_->output()));
        keep();
        return 2;
    }
    static bool said(const char* what) {
        std::printf("FAILED: %s\n", what);
        return false;
    }

    QString musicFolder() const { return home_ + QStringLiteral("/Station Music"); }
    QString identsFolder() const { return home_ + QStringLiteral("/Station Idents"); }
    QString logsFolder() const { return home_ + QStringLiteral("/Music/Kelvara/Logs"); }
    QString recordingPath() const { return home_ + QStringLiteral("/station.wav"); }
    QString dataFolder() const { return home_ + QStringLiteral("/Music/Kelvara"); }
    QString libraryFile() const {
        return dataFolder() + QStringLiteral("/Library/Kelvara Database");
    }
    QString shots() const { return home_ + QStringLiteral("/shots"); }

    Options o_;
    QProcessEnvironment env_;
    QString home_;
    stationmicrophone::StationMicrophone microphone_;
    QProcess bus_;
    Station* station_ = nullptr;
    Places at_;
    std::unique_ptr<runrecording::RunRecording> recording_;
    QProcess systemBus_;
    soundserver::SoundServer* server_ = nullptr;
    bool diskOfItsOwn_ = false;
    std::vector<Failure> plan_;
    failurechecks::FileFacts files_;
    QDateTime eventDue_;
    std::vector<StreamRow> streams_;  // the failure plan's stream rows, in their order
    QStringList noticesSeen_;
    bool recordingEnded_ = false;
    double micOffAt_ = 0;
    std::unique_ptr<stationlistening::OnAirWatch> watch_;
    double trackSeconds_ = 0;
    stationchecks::RunFacts facts_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    Options o = options(args);
    if (!qEnvironmentVariableIsSet(kInside)) return runOnItsOwnDesktop(argc, argv, o);
    // Mounts of the run's own (for the data folder's small disk) are had only while this
    // process has one thread.
    o.ownMounts = o.failures && privatemounts::enter();
    // The run's environment (its fresh home) is the program's; this process builds its copy of
    // the window offscreen, in a home of its own.
    const QProcessEnvironment stationEnv = QProcessEnvironment::systemEnvironment();
    QTemporaryDir ownHome;
    programstation::buildOffscreenIn(ownHome.path());
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    std::printf("a station's %d minutes on air in %s (load average %.1f)\n", o.minutes,
                qPrintable(o.program), benchsupport::loadAverage());
    StationRun run(o, stationEnv);
    const int status = run.run();
    return status;
}
