// The web commands that put a row next while the idle deck's track, started there by a click
// on its Play button, is heard beside the deck on air with the crossfader in the middle, on the
// program as main() builds it with MP3 tones imported through its Import window, under a real
// X server with a window manager and a PulseAudio null sink whose monitor is recorded
// (run_program.sh); its web command server is asked over TCP with the command token that the
// program keeps in a keyring on a session bus of the probe's own. Three runs, each a process
// of its own on a home of its own:
// - answers: InsertBreak twice. The replace question shows on the station's screen and is
//   answered with the pointer. Until the answer the heard tone sounds as before and the other
//   requests are answered; after Cancel it plays on and the request is told the break was not
//   put in; after Replace the break is next, the request is told so, and the tone stops.
//   The tone on air keeps its level throughout, Replace included: with the crossfader at its
//   centre the crossfader law gives both decks their full level, and the cue that Replace
//   sets off on the idle deck sets that deck's player alone.
// - tracks: the same with insert (a third tone found by its title) answered Cancel, then
//   InsertCategory (the third tone's category) answered Replace: the third tone is next.
// - segue: InsertBreak's question left up while the program's own segue (asked for over the
//   web) puts the heard tone on air: the question goes by itself, the request is told the break
//   is in, the break is next (above the third tone, queued after the heard one), and the tone
//   on air sounds on.
// - quit: the question is left unanswered and the program is told to end (SIGTERM, as a
//   shutdown does): it ends with nobody answering, and the request is told the station quit.
// Exit status 0 when every check holds.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <atomic>
#include <cstdio>
#include <memory>
#include <tuple>

#include "app/KelvaraApplication.h"
#include "controls/ZuListModel.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "network/WebCommandToken.h"
#include "network/network1.h"
#include "playback/MyPlayer.h"
#include "support/StoredSetting.h"
#include "support/TestKeyring.h"
#include "support/WebCommandAnswer.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::pause;
using xdriver::waitFor;

constexpr int kOnAirHz = 440;
constexpr int kHeardHz = 660;  // the idle deck's tone
constexpr int kThirdHz = 880;  // the tone the inserts put next
// How far a tone may move while nothing is meant to change it, in dB; how far below its level
// a stopped tone falls.
constexpr double kTolerance = 1.0;
constexpr double kStopped = 30.0;

// A check that gives its verdict back.
bool checked(bool ok, const QString& what) {
    check(ok, what);
    return ok;
}

QString tonesFolder() { return QDir::home().filePath(QStringLiteral("Music/Tones")); }

// The three tones as MP3 files, "Tone 1" for the air, "Tone 2" for the idle deck and "Tone 3"
// to be put next.
QString writeTheTones(const QString& folder) {
    QDir().mkpath(folder);
    for (const auto& [name, hz] : {std::pair{"Tone 1", kOnAirHz}, std::pair{"Tone 2", kHeardHz},
                                   std::pair{"Tone 3", kThirdHz}})
        if (!tonefiles::make(QDir(folder).filePath(QString::fromLatin1(name) + ".mp3"), hz, 150,
                             44100, {"-c:a", "libmp3lame", "-b:a", "192k"}))
            return QStringLiteral("(ffmpeg failed)");
    return {};
}

QMessageBox* shownQuestion() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

class WebInsertSteps {
  public:
    WebInsertSteps(form1& w, quint16 port, const std::atomic_bool& quit)
        : w_(w), port_(port), quit_(quit) {}

    // The insert asked for by `cancelled` is answered Cancel, the one `replaced` asks for
    // Replace; the names begin their replies. Replace puts a break next, or the third tone.
    struct Asked {
        QByteArray cancelled, replaced, cancelledName, replacedName;
        bool aBreak;
    };
    int runAnswers(const Asked& asked) {
        if (!putTheTonesOut()) return 1;
        sinkrecording::SinkRecording recording(QDir::homePath() + QStringLiteral("/break.wav"));
        pause(2500);
        const double askedAt = recording.seconds();
        auto first = sendWebCommand(port_, asked.cancelled, token_);
        if (!first || !seeTheQuestion(*first)) return 1;
        served();
        const auto second = webCommand(port_, "/InsertBreak", token_);
        check(second.status == 409, QStringLiteral("a second insert is refused while the first "
                                                   "waits (%1: %2)")
                                        .arg(second.status)
                                        .arg(QString::fromUtf8(second.body)));
        pause(4000);
        check(webAnswerSoFar(*first).status == 0,
              QStringLiteral("the request waits for the operator's answer"));
        check(idleDeckPlays() && next() == heard_,
              QStringLiteral("the heard track is on the idle deck and next, as before"));
        const double cancelled = recording.seconds();
        clickTheQuestion(TR::TRCancel());
        const auto kept = webAnswerOf(*first);
        check(
            kept.status == 409 &&
                kept.body == asked.cancelledName + " cancelled: the track that is playing was kept",
            QStringLiteral("Cancel tells the request the track was kept (%1: %2)")
                .arg(kept.status)
                .arg(QString::fromUtf8(kept.body)));
        pause(3000);
        check(idleDeckPlays() && next() == heard_,
              QStringLiteral("after Cancel the heard track plays on, and is next"));

        auto third = sendWebCommand(port_, asked.replaced, token_);
        if (!third || !seeTheQuestion(*third)) return 1;
        pause(2000);
        const double replaced = recording.seconds();
        clickTheQuestion(TR::TRReplace());
        const auto inserted = webAnswerOf(*third);
        check(inserted.status == 200 && inserted.body == asked.replacedName + " complete",
              QStringLiteral("Replace tells the request the insert is in (%1: %2)")
                  .arg(inserted.status)
                  .arg(QString::fromUtf8(inserted.body)));
        check(next() == (asked.aBreak ? -1 : third_),
              QStringLiteral("what Replace put in is next"));
        check(waitFor([&] { return !onMain([&] { return idle_->playing; }); }, 10000),
              QStringLiteral("the idle deck stops after Replace"));
        const double stopped = recording.seconds();
        pause(3000);
        heard(recording.stopChannels(), {askedAt, cancelled, replaced, stopped});
        return probesteps::failures() == 0 ? 0 : 1;
    }

    // InsertBreak's question left up across the program's own segue.
    int runSegue() {
        if (!putTheTonesOut(true)) return 1;
        sinkrecording::SinkRecording recording(QDir::homePath() + QStringLiteral("/segue.wav"));
        pause(2500);
        auto request = askForABreak();
        if (!request || !seeTheQuestion(*request)) return 1;
        const double segued = recording.seconds();
        const auto segue = webCommand(port_, "/Segue", token_);
        check(segue.body == "Segue complete",
              QStringLiteral("the segue is asked for over the web"));
        check(waitFor([&] { return onMain([] { return shownQuestion() == nullptr; }); }, 20000),
              QStringLiteral("the question goes once the heard tone is on air"));
        const double closed = recording.seconds();
        const auto told = webAnswerOf(*request);
        check(told.status == 200 && told.body == "Insert Break complete",
              QStringLiteral("the request is told the break is in (%1: %2)")
                  .arg(told.status)
                  .arg(QString::fromUtf8(told.body)));
        const auto [onAir, first, second] = onMain([&] {
            ZuListModel& list = *w_.cPlaylist()->list();
            return std::tuple{w_.DeckCurrent->playing ? w_.DeckCurrent->dbRecord() : 0,
                              list.CuedRecord(1), list.CuedRecord(2)};
        });
        check(onAir == heard_, QStringLiteral("the heard tone is on air"));
        check(first == -1 && second == third_,
              QStringLiteral("the break is next, above the third tone (rows %1, %2)")
                  .arg(first)
                  .arg(second));
        pause(2500);
        const std::vector<std::vector<double>> channels = recording.stopChannels();
        const double before = sinkrecording::toneDb(channels.back(), segued - 2, segued, kHeardHz);
        const double after =
            sinkrecording::toneDb(channels.back(), closed + 0.5, closed + 2.5, kHeardHz);
        std::printf("  %d Hz: %.1f dB before the segue, %.1f after the question went\n", kHeardHz,
                    before, after);
        check(after > before - kStopped, QStringLiteral("the tone on air sounds on"));
        return probesteps::failures() == 0 ? 0 : 1;
    }

    // The question left up and the program told to end. Nothing reads the main thread once
    // the signal is sent: the program may be ending. What came is checked by the caller.
    int runQuit() {
        if (!putTheTonesOut()) return 1;
        auto request = askForABreak();
        if (!request || !seeTheQuestion(*request)) return 1;
        pause(2000);
        ::kill(::getpid(), SIGTERM);
        quitReply = webAnswerOf(*request, 60000);
        for (int waited = 0; waited < 600 && !quit_; ++waited) QThread::msleep(100);
        endedByItsQuit = quit_;
        return 0;
    }

    WebCommandAnswer quitReply;
    bool endedByItsQuit = false;

  private:
    // The tones imported, the first two queued, the first put on air by the Play button, the
    // second cued on the idle deck and started there by its own Play button, the crossfader
    // in the middle, the third the one track of the category "Pop", and the command token read
    // from the keyring.
    bool putTheTonesOut(bool thirdQueued = false) {
        if (!probeprogram::writeAndImport(w_, tonesFolder(), 3, writeTheTones,
                                          "ffmpeg makes the MP3 tones",
                                          "the Import window imports them"))
            return false;
        const auto records = probeprogram::recordsOfFiles(
            3, [](int i) { return QStringLiteral("Tone %1.mp3").arg(i + 1); });
        if (!probeprogram::everyRecordFound(records))
            return check(false, QStringLiteral("the tones are in the library")), false;
        heard_ = records[1];
        third_ = records[2];
        onMain([&] {
            zuDb& db = zuDbMod::zuData();
            db.categories(third_, 0, QStringLiteral("Pop"));
            db.addCategory(QStringLiteral("Pop"));
            db.shoeboxRefresh();
        });
        if (thirdQueued)
            probeprogram::queue(w_, {records[0], records[1], records[2]});
        else
            probeprogram::queue(w_, {records[0], records[1]});
        if (!onairsteps::showTheMixerAndPlay(w_))
            return check(false, QStringLiteral("the Play button puts the first tone on air")),
                   false;
        idle_ = onMain([&] { return w_.DeckNext; });
        if (!waitFor([&] { return onMain([&] { return idle_->dbRecord() == heard_; }); }, 20000))
            return check(false, QStringLiteral("the second tone is cued on the idle deck")), false;
        onMain([&] {
            w_.mixlevel = 128;
            w_.mixerWin->pan_click(true);
        });
        onairsteps::press(onMain([&] { return idle_->playbutt; }));
        if (!waitFor([&] { return idleDeckPlays(); }, 10000))
            return check(false, QStringLiteral("the idle deck's Play button starts its tone")),
                   false;
        warning_ = onMain([&] {
            return idle_->isLeftController() ? TR::TRWarning_TheLeftDeckIsPlaying_()
                                             : TR::TRWarning_TheRightDeckIsPlaying_();
        });
        // The server listens once the keyring has given the program its token.
        check(
            waitFor(
                [] {
                    return onMain([] { return network::network1::instance().listensWithToken(); });
                },
                30000),
            QStringLiteral("the web command server listens"));
        token_ = network::webCommandToken().value_or(QByteArray());
        return checked(!token_.isEmpty(), QStringLiteral("the program keeps its command token"));
    }

    std::unique_ptr<QTcpSocket> askForABreak() {
        return sendWebCommand(port_, "/InsertBreak", token_);
    }

    // The question shows for `request`; what the request was told instead when it does not.
    bool seeTheQuestion(QTcpSocket& request) {
        const bool shown = waitFor(
            [&] {
                return onMain([&] {
                    QMessageBox* box = shownQuestion();
                    return box && (box->text() + box->informativeText()).contains(warning_);
                });
            },
            10000, 100);
        const WebCommandAnswer told = shown ? WebCommandAnswer{} : webAnswerSoFar(request);
        return checked(shown, QStringLiteral("the replace question shows on the screen%1")
                                  .arg(told.status ? QStringLiteral(" (told %1: %2)")
                                                         .arg(told.status)
                                                         .arg(QString::fromUtf8(told.body))
                                                   : QString()));
    }

    // The other requests while the question waits: a page and a station command.
    void served() {
        const auto status = webCommand(port_, "/RulesStatus", {});
        const auto on = webCommand(port_, "/RulesOn", token_);
        check(status.body == "Rules off" && on.body == "Rules on",
              QStringLiteral("the other requests are answered meanwhile"));
    }

    void clickTheQuestion(const QString& caption) {
        QAbstractButton* button = onMain([&]() -> QAbstractButton* {
            QMessageBox* box = shownQuestion();
            if (!box) return nullptr;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption) return b;
            return nullptr;
        });
        if (!checked(button != nullptr,
                     QStringLiteral("the question has a %1 button").arg(caption)))
            return;
        onairsteps::press(button);
        check(waitFor([&] { return onMain([] { return shownQuestion() == nullptr; }); }, 10000),
              QStringLiteral("%1 closes the question").arg(caption));
    }

    bool idleDeckPlays() {
        return onMain([&] {
            return idle_->playing && idle_->dbRecord() == heard_ && idle_->player()->isPlaying();
        });
    }
    std::int64_t next() {
        return onMain([&] { return w_.cPlaylist()->list()->CuedRecord(1); });
    }

    // Moments of the recording: the first request, the Cancel, the Replace, and the idle deck
    // seen stopped after it.
    struct Moments {
        double asked, cancelled, replaced, stopped;
    };

    // Each tone's level before the first request, during its question, after Cancel, during
    // the second question and after Replace, the last read once the idle deck has stopped and
    // before the recording ends.
    void heard(const std::vector<std::vector<double>>& channels, const Moments& at) {
        const auto [asked, cancelled, replaced, stopped] = at;
        const std::vector<double>& right = channels.back();
        const auto db = [&](int hz, double from, double to) {
            return sinkrecording::toneDb(right, from, to, hz);
        };
        for (const int hz : {kOnAirHz, kHeardHz}) {
            const double before = db(hz, asked - 2, asked);
            const double asking = db(hz, asked + 0.5, cancelled);
            const double afterCancel = db(hz, cancelled + 0.5, replaced - 2.5);
            const double askingAgain = db(hz, replaced - 2, replaced);
            const double afterReplace = db(hz, stopped + 0.5, stopped + 2.5);
            std::printf(
                "  %d Hz: %.1f dB before, %.1f asking, %.1f after Cancel, %.1f asking "
                "again, %.1f after Replace\n",
                hz, before, asking, afterCancel, askingAgain, afterReplace);
            const bool kept = std::abs(asking - before) <= kTolerance &&
                              std::abs(afterCancel - before) <= kTolerance &&
                              std::abs(askingAgain - before) <= kTolerance;
            if (hz == kOnAirHz) {
                check(kept, QStringLiteral("the tone on air keeps its level until Replace"));
                // The idle deck cued anew after Replace: its player is set silent and both
                // level faders are shown again, and the deck on air, at its full level with
                // the crossfader at the centre, is not touched.
                check(std::abs(afterReplace - before) <= kTolerance,
                      QStringLiteral("the tone on air keeps its level after Replace"));
            } else {
                check(kept, QStringLiteral("the heard tone keeps its level until Replace"));
                check(afterReplace < before - kStopped,
                      QStringLiteral("the heard tone is gone after Replace"));
            }
        }
    }

    form1& w_;
    const quint16 port_;
    const std::atomic_bool& quit_;
    Controler* idle_ = nullptr;
    std::int64_t heard_ = 0, third_ = 0;
    QString warning_;
    QByteArray token_;
};

int runOne(int argc, char** argv, quint16 port, const QByteArray& run) {
    const bool quitRun = run == "quit";
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    programopening::storeSetting(SettingsIds::WebCommandsEnabled, QStringLiteral("1"));
    programopening::storeSetting(SettingsIds::WebCommandsPort, QString::number(port));
    // The decks' levels stand still, so that what changes them is the break alone.
    programopening::storeSetting(SettingsIds::AutomaticGain, QStringLiteral("0"));
    std::atomic_bool quit{false};
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    WebInsertSteps steps(*window, port, quit);
    const int status = probeprogram::runStepsBeside(app, program, [&]() -> int {
        if (quitRun) return steps.runQuit();
        if (run == "segue") return steps.runSegue();
        if (run == "tracks")
            return steps.runAnswers(
                {"/insert/Tone%203", "/InsertCategory/Pop", "Insert", "Insert Category", false});
        return steps.runAnswers(
            {"/InsertBreak", "/InsertBreak", "Insert Break", "Insert Break", true});
    });
    if (quitRun) {
        check(steps.quitReply.status == 503 && steps.quitReply.body.contains("quitting"),
              QStringLiteral("the waiting request is told the station quit (%1: %2)")
                  .arg(steps.quitReply.status)
                  .arg(QString::fromUtf8(steps.quitReply.body)));
        check(steps.endedByItsQuit,
              QStringLiteral("the program ends by its own quit, nobody answering the question"));
    }
    std::printf("%d checks failed\n", probesteps::failures());
    return status == 0 && probesteps::failures() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A run: "--run <answers|tracks|segue|quit> --port <port>".
    if (argc == 5 && QByteArray(argv[1]) == "--run")
        return runOne(argc, argv, quint16(QByteArray(argv[4]).toUInt()), QByteArray(argv[2]));
    // The keyring, on a session bus the runs share, holds the program's command token.
    QCoreApplication app(argc, argv);
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) {
        std::printf("SKIP: %s\n", qPrintable(keyring.why));
        return 77;
    }
    int failed = 0;
    for (const char* run : {"answers", "tracks", "segue", "quit"}) {
        std::printf("--- the %s run\n", run);
        if (!probeprogram::runInAHomeOfItsOwn(
                argv[0], QString::fromLatin1(run),
                {QStringLiteral("--run"), QString::fromLatin1(run), QStringLiteral("--port"),
                 QString::number(freeLoopbackPort())},
                400000)) {
            std::printf("FAILED: the %s run\n", run);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
