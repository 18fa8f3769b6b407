// The sound-effect pads' hot keys typed into the program's lists, heard. The program as
// main() builds it, under a real X server with a window manager and the PulseAudio null sink
// of run_program.sh, whose monitor is recorded: MP3 tones imported through the Import window,
// two of them played on air (so that the play log holds them), the third a pad under the hot
// key "P". With the grave accent key held, "p" typed with xdotool into each list that has the
// keys plays the pad, heard over the deck on air: the Log window's list (as the Log button
// shows it), the folder view's list, and the Settings window's events list, day viewer,
// schedule and category list. In the Log window a letter typed without the grave accent moves
// neither the list's row nor the main window's current track. Exit status 0 when all hold.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// import's folder chooser and its report are modal windows with loops of their own there.
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTreeWidget>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuBevelButton.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogListView.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "preferences/PreferencesWindow.h"
#include "support/PlayLogDays.h"
#include "tools/folderview/folderViewControl.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/PaneSwitch.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::clickAt;
using probesteps::onMain;

constexpr auto check = probesteps::checkBeside;

// The two tracks that go on air, and the pad, each a tone of its own.
const std::vector<std::pair<const char*, int>> kTones = {
    {"Alpha", 300}, {"Bravo", 400}, {"Zap", 1000}};
constexpr int kPad = 2;
constexpr double kPadSeconds = 4;

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

QString writeTheTones(const QString& folder) {
    QDir().mkpath(folder);
    for (const auto& [title, hz] : kTones) {
        const QString file = QDir(folder).filePath(QLatin1String(title) + QStringLiteral(".mp3"));
        const double seconds = hz == kTones[kPad].second ? kPadSeconds : 120;
        if (!tonefiles::make(file, hz, seconds, 44100,
                             {"-c:a", "libmp3lame", "-b:a", "128k", "-metadata",
                              QStringLiteral("title=%1").arg(QLatin1String(title))}))
            return QStringLiteral("ffmpeg could not make ") + file;
    }
    return {};
}

class PadKeys {
  public:
    explicit PadKeys(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Tones"));
        if (!probeprogram::writeAndImport(w_, folder, int(kTones.size()), writeTheTones,
                                          "ffmpeg makes the tones",
                                          "the Import window imports the folder"))
            return 1;
        records_ = probeprogram::recordsWhere(int(kTones.size()), [](const QString& file) {
            for (std::size_t t = 0; t < kTones.size(); ++t)
                if (file == QLatin1String(kTones[t].first) + QStringLiteral(".mp3")) return int(t);
            return -1;
        });
        check(probeprogram::everyRecordFound(records_), "the library holds each tone");
        if (!probeprogram::everyRecordFound(records_)) return 1;
        onMain([&] { FormSoundEffects::of(w_)->setHotkey(QStringLiteral("P"), records_[kPad]); });
        if (!playBothOnAir()) return 1;
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("pads.wav")));
        recording_ = &recording;
        fromTheLogWindow();
        fromTheFolderView();
        fromTheSettings();
        judge(recording.stop());
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    std::int64_t onAir() {
        return onMain([&] { return w_.DeckCurrent->playing ? w_.DeckCurrent->dbRecord() : 0; });
    }

    // Alpha and Bravo queued, Play, then the segue: both played, Bravo on air.
    bool playBothOnAir() {
        probeprogram::queue(w_, {records_[0], records_[1]});
        xdotool(clickAt(onMain([&] { return centreOf(w_.play()); }), 1));
        check(waitFor([&] { return onAir() == records_[0]; }, 30000), "Play puts Alpha on air");
        pause(2000);
        xdotool(clickAt(onMain([&] { return centreOf(w_.Segway()); }), 1));
        const bool on = waitFor([&] { return onAir() == records_[1]; }, 30000);
        check(on, "the segue puts Bravo on air");
        pause(3000);  // the fade over
        return on;
    }

    // The grave accent held while "p" is typed, and the pad playing by it: its moment in the
    // recording is kept for the judgement; the pad is then stopped again.
    void padKey(const std::string& where) {
        SoundEffects* pads = onMain([&] { return &FormSoundEffects::of(w_)->pads(); });
        const double pressed = recording_->seconds();
        xdotool({"keydown", "grave", "sleep", "0.2", "key", "p", "sleep", "0.2", "keyup", "grave"});
        const bool started = waitFor(
            [&] { return onMain([&] { return pads->curPlayRec; }) == records_[kPad]; }, 30000, 50);
        check(started, "the grave accent held and \"p\" typed into " + where + " play the pad");
        if (!started) return;
        moments_.push_back({where, pressed, recording_->seconds()});
        pause(1500);
        onMain([&] { pads->play(0); });
        pause(1500);  // its tail gone before the next list's key
    }

    // The Log button shows the log, its list with the keys, once the play log holds both
    // plays; Alpha's title chosen by a click.
    void fromTheLogWindow() {
        const auto logged = [] {
            const QString logs = onMain([] { return encodedecode::logsFolder(); });
            const QStringList titles = playlogdays::titles(logs);
            return titles.contains(QStringLiteral("Alpha")) &&
                   titles.contains(QStringLiteral("Bravo"));
        };
        check(waitFor(logged, 60000, 250), "the play log holds Alpha and Bravo");
        xdotool(clickAt(onMain([&] { return centreOf(w_.Logbutt()); }), 1));
        logwindow::log1* log = nullptr;
        const bool shown = waitFor(
            [&] {
                log = onMain([] { return probesteps::shownWindow<logwindow::log1>(); });
                return log && onMain([&] {
                           return log->isActiveWindow() && log->model()->rowCount() >= 2;
                       });
            },
            15000, 100);
        check(shown, "the Log button shows the log window with the two plays");
        if (!shown) return;
        windowkeys::takenBy(*log);
        logwindow::LogListView* list = onMain([&] { return log->logbox(); });
        const auto rowOf = [&](const char* title) {
            return onMain([&] {
                for (int r = 0; r < list->model()->rowCount(); ++r)
                    if (list->model()->index(r, logwindow::ColTitle).data().toString() ==
                        QLatin1String(title))
                        return r;
                return -1;
            });
        };
        int alpha = -1;
        waitFor([&] { return (alpha = rowOf("Alpha")) >= 0; }, 10000, 100);
        if (alpha < 0)
            onMain([&] {
                for (int r = 0; r < list->model()->rowCount(); ++r)
                    std::printf(
                        "  the log's row %d: %s\n", r,
                        qPrintable(list->model()->index(r, logwindow::ColTitle).data().toString()));
            });
        const auto current = [&] {
            return onMain([&] {
                return std::pair{list->currentIndex().row(), w_.currentSelectedRecord};
            });
        };
        // Clicked again while the window manager has not yet let a click reach the window.
        bool chosen = false;
        for (int tries = 0; tries < 3 && !chosen; ++tries) {
            // Placed by the X server within the window as it has it now.
            xdotool(onMain([&] {
                        const QRect cell =
                            list->visualRect(list->model()->index(alpha, logwindow::ColTitle));
                        return probesteps::moveInWindow(
                            *log, list->viewport()->mapTo(log, cell.center()));
                    }) +
                    QStringList{"sleep", "0.3", "click", "1"});
            chosen = waitFor([&] { return current() == std::pair{alpha, records_[0]}; }, 3000, 50);
        }
        check(chosen, "a click on Alpha's title in the log chooses it as the current track (row " +
                          std::to_string(current().first) + " of " + std::to_string(alpha) +
                          ", track " + std::to_string(current().second) + " of " +
                          std::to_string(records_[0]) + ")");
        key(QStringLiteral("b"));
        pause(1000);
        check(current() == std::pair{alpha, records_[0]},
              "\"b\" typed into the log list leaves Alpha chosen, there and in the main window");
        padKey("the log window's list");
        check(onMain([&] { return log->isVisible(); }), "... and the log window stays open");
        onMain([&] { log->hide(); });
    }

    // File > Remove Folders... shows the folder view; a click on its first row gives it the
    // keys.
    void fromTheFolderView() {
        QTreeWidget* list = nullptr;
        const auto shown = [&] {
            list = onMain([&]() -> QTreeWidget* {
                QTreeWidget* l = w_.folderView ? w_.folderView->list() : nullptr;
                return l && l->isVisible() && l->topLevelItemCount() > 0 ? l : nullptr;
            });
            return list != nullptr;
        };
        windowkeys::giveTo(w_);  // the item is the main window's
        // Asked once the panes' guard after the last switch lets the next one through.
        check(paneswitch::waitForTheNextSwitch(w_), "the panes take a view switch again");
        onMain([] { Menu::instance().commands().dispatch(QStringLiteral("FileRemoveFolders")); });
        waitFor(shown, 30000, 100);
        if (!list)
            std::printf("  the view: %s\n", qPrintable(onMain([&] { return w_.currentView; })));
        check(list != nullptr, "File > Remove Folders... shows the imported folder");
        if (!list) return;
        // Clicked once the pane's slide has ended.
        waitFor([&] { return onMain([&] { return probesteps::inPlace(list); }); }, 10000, 50);
        xdotool(clickAt(onMain([&] {
                            const QRect row = list->visualItemRect(list->topLevelItem(0));
                            return list->viewport()->mapToGlobal(row.center());
                        }),
                        1));
        check(waitFor([&] { return onMain([&] { return list->hasFocus(); }); }, 30000, 50),
              "a click on the folder view's row gives its list the keys");
        padKey("the folder view's list");
    }

    // The Settings window's Events page (its list, then its day viewer) and Scheduler page
    // (its schedule and its categories), each list clicked.
    void fromTheSettings() {
        showPage(prefs::Page::Events);
        intoList<QTreeWidget>("EventList", "the events list");
        if (auto* dayView = find<ZuBevelButton>("eventsDayView")) {
            xdotool(clickAt(onMain([&] { return centreOf(dayView); }), 1));
            intoList<QTreeWidget>("weekviewer", "the events' day viewer");
        }
        showPage(prefs::Page::Scheduler);
        intoList<QTableView>("schedule", "the schedule");
        intoList<QTableView>("categories", "the scheduler's category list");
        onMain([&] { settings_->hide(); });
    }

    void showPage(prefs::Page page) {
        onMain([page] {
            Seam<encodedecode::PreferencesService>::get().showMe(prefs::pageTitle(page), false);
        });
        waitFor(
            [&] {
                settings_ = onMain([]() -> QWidget* {
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (top->objectName() == QLatin1String("zaRorur") && top->isVisible())
                            return top;
                    return nullptr;
                });
                return settings_ != nullptr;
            },
            15000, 100);
        if (settings_) windowkeys::takenBy(*settings_);
    }

    template <class T>
    T* find(const char* name) {
        if (!settings_) return nullptr;
        T* found = nullptr;
        waitFor(
            [&] {
                found = onMain([&] {
                    T* w = settings_->findChild<T*>(QLatin1String(name));
                    return w && w->isVisible() ? w : nullptr;
                });
                return found != nullptr;
            },
            30000, 100);
        return found;
    }

    // A click near the top of the list gives it the keys; then the pad's key.
    template <class View>
    void intoList(const char* name, const std::string& what) {
        View* list = find<View>(name);
        check(list != nullptr, "the Settings window shows " + what);
        if (!list) return;
        xdotool(clickAt(onMain([&] { return list->viewport()->mapToGlobal(QPoint(60, 8)); }), 1));
        check(waitFor([&] { return onMain([&] { return list->hasFocus(); }); }, 30000, 50),
              "a click on " + what + " gives it the keys");
        padKey(what);
    }

    // The pad's tone over the deck's at each moment it was played, heard in the recording.
    void judge(const std::vector<double>& heard) {
        const double padHz = kTones[kPad].second;
        for (const auto& [where, pressed, at] : moments_) {
            const double pad = sinkrecording::toneDb(heard, at + 0.3, at + 1.2, padHz);
            const double before = sinkrecording::toneDb(heard, pressed - 0.9, pressed - 0.1, padHz);
            check(pad > before + 20, "the pad played from " + where + " is heard over the air (" +
                                         std::to_string(pad) + " dB against " +
                                         std::to_string(before) + " dB before)");
        }
    }

    form1& w_;
    std::vector<std::int64_t> records_;
    QWidget* settings_ = nullptr;
    sinkrecording::SinkRecording* recording_ = nullptr;
    // Where each pad was played from, when its key was typed and when it was seen playing.
    struct Moment {
        std::string where;
        double pressed, playing;
    };
    std::vector<Moment> moments_;
};

}  // namespace

int main(int argc, char** argv) { return probeprogram::runOnTheOpenedWindow<PadKeys>(argc, argv); }
