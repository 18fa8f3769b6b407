// What goes on air follows the operator, on the program as main() builds it under a real X
// server with a window manager and a PulseAudio null sink (run_program.sh), driven by
// xdotool's pointer and keys, with the sink's output recorded and the main loop's own ticks:
// - the track on air taken out of the library from its deck's own track menu (a right click
//   on its title, Remove from Library..., Return) plays on to its end, and only then does
//   the next track follow;
// - with the Playback page's global start and end times typed into their fields, a track
//   shorter than the start time plays from its own cue-in up to the end time, and a track
//   whose end time lies before its start time plays from the start time to its end: both
//   are heard, and the play log lists only tracks that were heard; a track cued past the end
//   time by its deck's jump-ahead button and started plays on from there to its end;
// - a quit refused because the library cannot be saved (Ctrl+Q, the question's Quit, Return
//   to the alert) leaves the program going on as it was: the rules check the last cue armed
//   and the Advance button's flash run on.
//
// - Play on the idle deck while its cueing is due and it holds no track yet, then Pause, by
//   the pointer: once cued, the deck stands at its cue point and never starts, and the
//   recording holds none of its track.
//
// The steps run on a thread of their own: a menu or a dialog runs its own event loop on the
// main thread, and the steps go on meanwhile, reading the program's state on the main thread
// between them. Exit status 0 when every check held.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/Timer.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuTextScroll.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "playback/MyPlayer.h"
#include "support/PlayLogDays.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;
using sinkrecording::Heard;
using sinkrecording::SinkRecording;

// The tones of the library, by frequency, and their lengths in seconds.
constexpr int kOnAir = 440, kAfter = 550, kShort = 660, kLong = 770, kLast = 880;
const std::vector<std::pair<int, double>> kTones = {
    {kOnAir, 12}, {kAfter, 6}, {kShort, 4}, {kLong, 10}, {kLast, 6}};

void check(bool ok, const QString& what) { probesteps::check(ok, what, "on-air"); }

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

void clickAt(QPoint at, int button = 1) {
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    pause(200);
    xdotool({"click", QString::number(button)});
}

QWidget* preferences() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("zaRorur") && w->isVisible()) return w;
    return nullptr;
}

// The quit question's Quit, in whichever form the alert takes, as a place on the screen; a
// null point while it is not shown.
QPoint quitButton() {
    const QString question = TR::TRAreYouSureYouWantToQuit_();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->text() == question)
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove(u'&') == TR::TRQuit()) return centreOf(b);
        if (auto* form = qobject_cast<bigtextForm*>(w); form && form->Label1->text() == question)
            return centreOf(form->bOK);
    }
    return {};
}

// The titles of the play log, in the order played.
QStringList loggedTitles() { return playlogdays::titles(encodedecode::logsFolder()); }

QString title(int hz) { return QStringLiteral("Tone %1").arg(hz); }

class OnAirProbe {
  public:
    explicit OnAirProbe(form1& w) : w_(w) {}

    int run() {
        pauseCancelsAWaitingStart();
        removalPlaysOn();
        globalTimesPlaySomething();
        refusedQuitGoesOn();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    std::int64_t record(int hz) {
        return onMain([&] {
            zuDb& db = zuDbMod::zuData();
            for (std::int64_t r = 1; r <= db.trackCount() + 8; ++r)
                if (db.title(r, 0) == title(hz)) return r;
            return std::int64_t{0};
        });
    }

    // The rows queued in this order (the playlist empty before) and the first of them cued.
    bool queue(const std::vector<int>& tones) {
        std::vector<std::int64_t> rows;
        for (int hz : tones) rows.push_back(record(hz));
        onMain([&] {
            w_.cPlaylist()->list()->insertRows(rows, 1, {QString(), QString()}, false);
            w_.cueNext(true);
        });
        return waitFor(
            [&] {
                return onMain(
                    [&] { return w_.DeckNext->dbRecord() == rows.front() && w_.cueNextStep == 0; });
            },
            20000);
    }

    struct OnAir {
        std::int64_t record = 0;
        std::int64_t channel = 0;
        double position = 0;
        bool playing = false;
    };
    OnAir onAir() {
        return onMain([&] {
            Controler* deck = w_.DeckCurrent;
            return OnAir{deck->dbRecord(), deck->Channel, deck->player()->GetPosition(),
                         deck->playing && deck->player()->isPlaying()};
        });
    }

    bool nothingPlays() {
        return onMain([&] {
            return !w_.ControllerLeft->player()->isPlaying() &&
                   !w_.ControllerRight->player()->isPlaying();
        });
    }

    // The deck on air followed on the main loop's ticks while it holds the same player: the
    // last position it reached there, and whether it played all along.
    OnAir followUntilItEnds(std::int64_t channel, int ms) {
        OnAir last = onAir();
        bool playedAlong = true;
        waitFor(
            [&] {
                const OnAir now = onAir();
                if (now.channel != channel) return true;
                playedAlong = playedAlong && now.playing;
                last = now;
                return false;
            },
            ms, 50);
        last.playing = playedAlong;
        return last;
    }

    // Every modal window answered with Return, once it has the keys, until none has come for
    // two seconds.
    void answerWithReturn() {
        for (int answered = 0; answered < 5;) {
            QWidget* modal = nullptr;
            if (!waitFor(
                    [&] {
                        modal = onMain([] { return QApplication::activeModalWidget(); });
                        return modal != nullptr;
                    },
                    2000))
                return;
            windowkeys::heldSoonBy(*modal);
            key(QStringLiteral("Return"));
            ++answered;
            pause(500);
        }
    }

    // What the idle deck was, as the Pause button's press reached it.
    struct AtPause {
        bool seen = false, pending = false;
        std::int64_t record = 0;
    };

    // Sees each press of a button before the button handles it.
    class PressWatch : public QObject {
      public:
        PressWatch(Controler& deck, AtPause& at) : deck_(deck), at_(at) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress)
                at_ = {true, deck_.playPending(), deck_.dbRecord()};
            return false;
        }

      private:
        Controler& deck_;
        AtPause& at_;
    };

    // 0. Play, then Pause, on the idle deck before its cueing gives it its track. The row goes
    // into the empty playlist and the two clicks are made while the main thread is still busy
    // with that, so that they reach the deck before the cue timer's next steps, as clicks do
    // on a loaded machine; a try where the deck held its track by the Pause is made again.
    void pauseCancelsAWaitingStart() {
        std::printf("-- Play, then Pause, on the idle deck before it holds its track\n");
        const std::int64_t row = record(kAfter);
        Controler* idle = onMain([&] { return w_.DeckNext; });
        const QPoint play = onMain([&] { return centreOf(idle->playbutt); });
        const QPoint pauseAt = onMain([&] { return centreOf(idle->PauseButt); });
        AtPause at;
        // Made on the main thread, whose events it filters.
        PressWatch* watch = onMain([&] {
            auto* w = new PressWatch(*idle, at);
            idle->PauseButt->installEventFilter(w);
            return w;
        });
        SinkRecording recording(QDir::homePath() + QStringLiteral("/idle-pause.wav"));
        bool started = false;
        for (int attempt = 0; attempt < 5 && !(at.pending && at.record < 1); ++attempt) {
            at = {};
            onMain([&] {
                w_.cPlaylist()->list()->insertRows({row}, 1, {QString(), QString()}, false);
                xdotool({"mousemove", "--sync", QString::number(play.x()),
                         QString::number(play.y()), "click", "1", "mousemove", "--sync",
                         QString::number(pauseAt.x()), QString::number(pauseAt.y()), "click", "1"});
            });
            const bool cued = waitFor(
                [&] {
                    return onMain([&] {
                        return at.seen && idle->dbRecord() == row && w_.cueNextStep == 0 &&
                               idle->cuebutt->value();
                    });
                },
                20000);
            std::printf("  try %d: at the Pause the deck %s its track, a start %s\n", attempt + 1,
                        at.record < 1 ? "did not hold" : "held",
                        at.pending ? "waited" : "did not wait");
            if (!cued) {
                onMain([&] { delete watch; });
                return check(false, "the idle deck was cued with the row");
            }
            // The cueing's idle steps, which would run a waiting start, come round many times.
            started = waitFor(
                [&] {
                    return onMain([&] { return idle->playing || idle->player()->isPlaying(); });
                },
                2000);
            if (started) break;
            onMain([&] { w_.clearplaylist(true, false); });
            waitFor(
                [&] { return onMain([&] { return idle->dbRecord() < 1 && w_.cueNextStep == 0; }); },
                10000);
        }
        onMain([&] { delete watch; });
        const Heard heard(recording.stop(), {kAfter});
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        check(at.pending && at.record < 1,
              "Play on the idle deck before it held its track left a start waiting");
        check(!started && heard.secondsOf(0) < 0.2,
              "after Pause, the idle deck never started once cued, and none of it was heard");
        onMain([&] {
            if (idle->playing) idle->cuebutt_click();
            w_.clearplaylist(true, false);
        });
        waitFor([&] { return onMain([&] { return idle->dbRecord() < 1 && w_.cueNextStep == 0; }); },
                10000);
    }

    // 1. Remove from Library on the deck on air.
    void removalPlaysOn() {
        std::printf("-- Remove from Library on the track on air\n");
        if (!queue({kOnAir, kAfter})) return check(false, "the first row was cued");
        clickAt(onMain([&] { return centreOf(w_.play()); }));
        if (!waitFor(
                [&] {
                    const OnAir now = onAir();
                    return now.record == record(kOnAir) && now.playing && now.position > 1;
                },
                20000))
            return check(false, "Play put the first tone on air");
        SinkRecording recording(QDir::homePath() + QStringLiteral("/removal.wav"));
        const OnAir before = onAir();
        clickAt(onMain([&] { return centreOf(w_.DeckCurrent->trackTitle); }), 3);
        QMenu* menu = nullptr;
        waitFor(
            [&] {
                menu =
                    onMain([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); });
                return menu != nullptr;
            },
            30000);
        if (!menu) return check(false, "a right click on the deck's title opened its track menu");
        const QPoint item = onMain([&] {
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String("TrackRemovefromLibrary"))
                    return menu->mapToGlobal(menu->actionGeometry(a).center());
            return QPoint();
        });
        check(!item.isNull(), "the track menu shows Remove from Library...");
        clickAt(item);
        QWidget* asked = nullptr;
        check(waitFor(
                  [&] {
                      asked = onMain([] { return QApplication::activeModalWidget(); });
                      return asked != nullptr;
                  },
                  30000),
              "Remove from Library... asked first");
        if (asked) check(windowkeys::heldSoonBy(*asked), "the question has the keys");
        key(QStringLiteral("Return"));
        const std::int64_t removed = before.record;
        check(
            waitFor(
                [&] {
                    return onMain([&] { return zuDbMod::zuData().filepath(removed, 0).isEmpty(); });
                },
                10000),
            "Return removed the track on air from the library");
        const OnAir last = followUntilItEnds(before.channel, 20000);
        std::printf("  the deck on air played on to %.2f s of %.0f\n", last.position,
                    kTones[0].second);
        check(last.position > kTones[0].second - 0.5 && last.playing,
              "the track on air played on to its end on its deck");
        waitFor([&] { return onAir().record == record(kAfter); }, 30000);
        pause(2000);
        const Heard heard(recording.stop(), {kOnAir, kAfter});
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        check(heard.order() == std::vector<int>{0, 1} &&
                  heard.secondsOf(0) > kTones[0].second - before.position - 1,
              "the removed track was heard to its end, then the next one");
        waitFor([&] { return nothingPlays(); }, 15000);
    }

    // Types a time into one of the Playback page's global time fields, its box ticked first.
    void typeGlobalTime(const char* box, const char* field, const QString& digits) {
        const QPoint boxAt = onMain([&] {
            QWidget* b = preferences()->findChild<QWidget*>(QLatin1String(box));
            return b ? centreOf(b) : QPoint();
        });
        clickAt(boxAt);
        const QPoint fieldAt = onMain([&] {
            QWidget* f = preferences()->findChild<QWidget*>(QLatin1String(field));
            return f ? centreOf(f) : QPoint();
        });
        waitFor(
            [&] {
                return onMain([&] {
                    auto* f = preferences()->findChild<QLineEdit*>(QLatin1String(field));
                    return f && f->isEnabled();
                });
            },
            30000);
        clickAt(fieldAt);
        key(QStringLiteral("Home"));
        type(digits);
        key(QStringLiteral("Return"));
    }

    // 2. Global start and end times that play nothing for some tracks.
    void globalTimesPlaySomething() {
        std::printf("-- the global start and end times\n");
        clickAt(onMain([&] { return centreOf(w_.settings()); }));
        if (!waitFor([] { return onMain([] { return preferences() != nullptr; }); }, 15000))
            return check(false, "the settings button opened the preferences");
        typeGlobalTime("playbackGlobalCueinTimeEnabled", "playbackGlobalCueinTime",
                       QStringLiteral("0005"));
        typeGlobalTime("playbackRestrictSongLengthEnabled", "playbackRestrictSongLengthTime",
                       QStringLiteral("0003"));
        const auto times = [&] { return onMain([&] { return w_.startup.preferences.times; }); };
        check(waitFor(
                  [&] {
                      const GlobalTrackTimes t = times();
                      return t.startOn && t.endOn && t.startTime == QLatin1String("00:05") &&
                             t.endTime == QLatin1String("00:03");
                  },
                  30000),
              "the global start time 00:05 and end time 00:03 are in force");
        const QWidget* shown = onMain([] { return static_cast<const QWidget*>(preferences()); });
        if (shown) {
            xdotool({"windowactivate", "--sync", QString::number(shown->winId())});
            key(QStringLiteral("Escape"));
            waitFor([] { return onMain([] { return preferences() == nullptr; }); }, 30000);
        }

        const int logged = int(loggedTitles().size());
        if (!queue({kShort, kLong})) return check(false, "the short tone was cued");
        SinkRecording recording(QDir::homePath() + QStringLiteral("/global.wav"));
        clickAt(onMain([&] { return centreOf(w_.play()); }));
        waitFor([&] { return onAir().record == record(kLong); }, 20000);
        const double longFrom = onMain([&] { return w_.DeckCurrent->CueMark; });
        waitFor([&] { return onAir().record == record(kLong) && nothingPlays(); }, 20000);
        pause(1000);
        const Heard heard(recording.stop(), {kShort, kLong});
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        std::printf("  the %.0f s tone played %.2f s, the %.0f s tone %.2f s from %.2f s\n",
                    kTones[2].second, heard.secondsOf(0), kTones[3].second, heard.secondsOf(1),
                    longFrom);
        check(heard.order() == std::vector<int>{0, 1}, "both tones were heard, in order");
        check(heard.secondsOf(0) > 2.4 && heard.secondsOf(0) < 4,
              "the tone shorter than the start time played from its start to the end time");
        check(std::abs(longFrom - 5) < 0.01 && heard.secondsOf(1) > 4.2 && heard.secondsOf(1) < 5.8,
              "the tone whose end time lies before its start played from the start time on");
        check(loggedTitles().mid(logged) == QStringList({title(kShort), title(kLong)}) &&
                  heard.secondsOf(0) > 1 && heard.secondsOf(1) > 1,
              "the play log lists the two tones, and nothing else, each heard for seconds");
        cuedPastTheEndTimePlaysOn();
        onMain([&] {
            w_.startup.preferences.times.startOn = false;
            w_.startup.preferences.times.endOn = false;
        });
    }

    // With the end time alone in force, the idle deck's track cued past it by its jump-ahead
    // button and started by Play plays on from there to its end, instead of being taken off
    // air as it starts.
    void cuedPastTheEndTimePlaysOn() {
        // The end time alone, so that the tone is cued from its start and the end time ends it.
        onMain([&] { w_.startup.preferences.times.startOn = false; });
        if (!queue({kLong, kAfter})) return check(false, "the long tone was cued again");
        const double length = kTones[3].second;
        const QPoint ahead = onMain([&] { return centreOf(w_.DeckNext->FF); });
        for (int press = 0; press < 4; ++press) {
            clickAt(ahead);
            pause(300);
        }
        const bool moved =
            waitFor([&] { return onMain([&] { return w_.DeckNext->CueMark; }) > 5; }, 30000);
        const double from = onMain([&] { return w_.DeckNext->CueMark; });
        std::printf("  the long tone cued at %.2f s by its jump-ahead button\n", from);
        if (!moved) return check(false, "the idle deck's jump-ahead button cued it past 5 s");
        SinkRecording recording(QDir::homePath() + QStringLiteral("/past-end.wav"));
        clickAt(onMain([&] { return centreOf(w_.play()); }));
        waitFor([&] { return onAir().record == record(kLong); }, 20000);
        waitFor([&] { return onAir().record == record(kAfter) && nothingPlays(); }, 25000);
        pause(1000);
        const Heard heard(recording.stop(), {kLong, kAfter});
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        check(heard.order() == std::vector<int>{0, 1} && heard.secondsOf(0) > length - from - 1,
              "the tone cued past the end time played on from there to its end, then the next");
    }

    // 3. A quit refused: the library's file replaced by a folder, which no save can write.
    void refusedQuitGoesOn() {
        std::printf("-- a refused quit\n");
        const QString file =
            QDir::homePath() + QStringLiteral("/Music/Kelvara/Library/Kelvara Database");
        QFile::rename(file, file + QStringLiteral(".kept"));
        QDir().mkpath(file);
        if (!queue({kLast})) return check(false, "the last tone was cued");
        struct Modes {
            int mainLoop, cue, rules, flash;
            bool operator==(const Modes&) const = default;
        };
        const auto modes = [&] {
            return onMain([&] {
                Timer* flash = w_.mixerWin ? w_.mixerWin->AdvanceFlash() : nullptr;
                return Modes{w_.mainLoopTimer2()->mode(), w_.CueNextDelay()->mode(),
                             w_.RulesCheck()->mode(), flash ? flash->mode() : -1};
            });
        };
        // The crossfader left at its far end flashes the Advance button.
        onMain([&] {
            if (w_.mixerWin && w_.mixerWin->AdvanceFlash())
                w_.mixerWin->AdvanceFlash()->setMode(Timer::Multiple);
        });
        const Modes before = modes();
        check(before.rules == Timer::Single, "the cue armed the rules check");
        xdotool({"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        key(QStringLiteral("ctrl+q"));
        QPoint quit;
        waitFor(
            [&] {
                quit = onMain([] { return quitButton(); });
                return !quit.isNull();
            },
            30000);
        check(!quit.isNull(), "Ctrl+Q asked whether to quit");
        if (!quit.isNull()) {
            clickAt(quit);
            answerWithReturn();
        }
        check(waitFor(
                  [&] {
                      return onMain([&] {
                          return !QApplication::activeModalWidget() && !encodedecode::quitnow() &&
                                 w_.isVisible();
                      });
                  },
                  10000),
              "the quit was refused: the library could not be saved");
        const Modes after = modes();
        std::printf("  timers before %d %d %d %d, after %d %d %d %d\n", before.mainLoop, before.cue,
                    before.rules, before.flash, after.mainLoop, after.cue, after.rules,
                    after.flash);
        check(after == before,
              "the main loop, the cue, the rules check and the Advance flash run on as before");
        check(after.rules == Timer::Single &&
                  waitFor(
                      [&] { return onMain([&] { return w_.RulesCheck()->mode(); }) == Timer::Off; },
                      10000),
              "the rules check armed again ran");
        QDir(file).removeRecursively();
        QFile::rename(file + QStringLiteral(".kept"), file);
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    probeprogram::writeToneLibrary(kTones);
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    return probeprogram::runStepsBeside(app, program, [&] { return OnAirProbe(*window).run(); });
}
