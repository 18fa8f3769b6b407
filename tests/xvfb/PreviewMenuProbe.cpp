// Preview in a library row's track menu, heard. The program as main() builds it, under a real X
// server with a window manager and the PulseAudio null sink of run_program.sh, whose monitor is
// recorded, imports two MP3 tones through its Import window (440 Hz and 660 Hz); xdotool's
// pointer chooses the first row, and the second row's menu is opened by a right click and its
// Preview clicked:
// - with nothing previewing, the second row's tone is heard from the menu's Preview on;
// - while the first row previews from the strip's Preview button, and again with the strip's
//   lock on, the menu's Preview stops the preview: nothing is heard after it, as after the
//   Preview button.
// Each recording is read 50 ms at a time against the tones it may hold; its last second, long
// after the click, must hold the second tone or nothing. Exit status 0 when every check holds.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// menu, the import's folder chooser and its report run loops of their own there.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuCheckBox.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;
using sinkrecording::Heard;

constexpr auto check = probesteps::checkBeside;

const std::vector<int> kTones{440, 660};
constexpr double kToneSeconds = 40;
// How long the recording goes on once the menu's click has shown its effect, and how much of
// its end is judged (50 ms windows): the sink's monitor and the output's queue lag the click.
constexpr int kHeardAfterMs = 4000;
constexpr std::size_t kJudgedWindows = 20;

QString fileOf(int tone) { return QStringLiteral("tone%1.mp3").arg(kTones[std::size_t(tone)]); }

QString writeTheTones(const QString& folder) {
    QDir().mkpath(folder);
    for (int t = 0; t < int(kTones.size()); ++t)
        if (!tonefiles::make(QDir(folder).filePath(fileOf(t)), kTones[std::size_t(t)], kToneSeconds,
                             44100, {"-c:a", "libmp3lame", "-b:a", "128k"}))
            return fileOf(t);
    return {};
}

struct Case {
    const char* name;
    bool previewFirst;  // the first row previews from the strip's button before the menu
    bool locked;        // the strip's lock holds that preview on its track
    bool heardAfter;    // the second row's tone sounds after the menu's Preview
};
const Case kCases[] = {
    {"nothing previewing: the menu's Preview starts its row", false, false, true},
    {"another row previewing: the menu's Preview stops it", true, false, false},
    {"another row previewing, locked: the menu's Preview stops it", true, true, false},
};

class PreviewMenus {
  public:
    explicit PreviewMenus(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Tones"));
        if (!probeprogram::writeAndImport(w_, folder, int(kTones.size()), writeTheTones,
                                          "ffmpeg makes the MP3 tones",
                                          "the Import window imports the folder"))
            return 1;
        records_ = probeprogram::recordsOfFiles(int(kTones.size()), fileOf);
        const bool all = probeprogram::everyRecordFound(records_);
        check(all, "the library holds a record of each tone");
        if (!all || !libraryShowsBoth()) return 1;
        for (const Case& c : kCases) runCase(c);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    ZuList& library() const { return *w_.cLibrary()->list(); }

    bool libraryShowsBoth() {
        const bool shown = waitFor(
            [&] {
                return onMain([&] {
                    return library().listCount >= 2 && library().recordAt(1) > 0 &&
                           library().recordAt(2) > 0;
                });
            },
            20000);
        check(shown, "the library pane shows both tones");
        return shown;
    }

    void runCase(const Case& c) {
        std::printf("--- %s\n", c.name);
        startIdle();
        const std::int64_t first = onMain([&] { return library().recordAt(1); });
        const std::int64_t second = onMain([&] { return library().recordAt(2); });
        const int secondTone = toneOf(second);

        clickAt(onMain([&] { return probesteps::rowOnScreen(library(), 1); }), 1);
        check(waitFor([&] { return onMain([&] { return w_.currentSelectedRecord == first; }); },
                      30000),
              "a click chooses the first row");
        if (c.previewFirst) {
            clickAt(onMain([&] { return centreOf(w_.previewbutt()); }), 1);
            check(waitFor([&] { return onMain([&] { return previewing(first); }); }, 10000),
                  "the Preview button previews the first row");
        }
        if (c.locked) {
            clickAt(onMain([&] { return centreOf(w_.previewLock()); }), 1);
            check(waitFor([&] { return onMain([&] { return w_.previewLock()->value(); }); }, 30000),
                  "a click on the strip's lock turns it on");
        }

        sinkrecording::SinkRecording recording(
            QDir::home().filePath(QStringLiteral("preview-menu-%1.wav").arg(caseNumber_++)));
        if (c.previewFirst) pause(1000);  // the preview heard before the menu
        clickAt(onMain([&] { return probesteps::rowOnScreen(library(), 2); }), 3);
        QPointer<QMenu> menu;
        const bool shown = waitFor(
            [&] {
                return onMain([&] {
                    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    return menu && menu->isVisible();
                });
            },
            30000);
        check(shown, "the right click on the second row pops up its track menu");
        if (!shown) return;
        const std::optional<QPoint> item = onMain([&]() -> std::optional<QPoint> {
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String("TrackPreview") && a->isVisible() &&
                    a->isEnabled())
                    return menu->mapToGlobal(menu->actionGeometry(a).center());
            return std::nullopt;
        });
        check(item.has_value(), "the menu shows Preview enabled");
        if (!item) return closeMenus();
        clickAt(*item, 1);

        const bool state = waitFor(
            [&] {
                return onMain([&] {
                    return c.heardAfter ? previewing(second) && w_.previewbutt()->value()
                                        : w_.eplay == 0 && !w_.previewbutt()->value();
                });
            },
            10000);
        check(state, c.heardAfter ? "the second row previews and the strip shows it"
                                  : "the preview stopped and the strip shows it");
        pause(kHeardAfterMs);
        judge(c, Heard(recording.stop(), kTones), secondTone);
    }

    // What the recording's last second holds, well after the state the click brought: the
    // second row's tone throughout, or silence throughout after a preview that was heard. The
    // recording's start and end are read, not its clock: the sink's monitor begins and ends a
    // little apart from it.
    static void judge(const Case& c, const Heard& heard, int secondTone) {
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        const std::size_t last = kJudgedWindows + 2;  // the file's final windows may be partial
        check(heard.windows.size() > 2 * last, "the recording runs on after the click");
        if (heard.windows.size() <= 2 * last) return;
        const auto end = heard.windows.end() - 2;
        const auto judged = end - long(kJudgedWindows);
        if (c.heardAfter) {
            check(std::all_of(judged, end, [&](int w) { return w == secondTone; }),
                  "the second row's tone sounds after the menu's Preview");
            return;
        }
        check(std::count_if(heard.windows.begin(), judged, [](int w) { return w >= 0; }) >= 10,
              "the preview was heard before the menu's Preview");
        check(std::all_of(judged, end, [](int w) { return w < 0; }),
              "nothing sounds after the menu's Preview");
    }

    // The tone a record's file holds (its place in kTones).
    int toneOf(std::int64_t record) const {
        return int(std::find(records_.begin(), records_.end(), record) - records_.begin());
    }

    bool previewing(std::int64_t record) const {
        return w_.eplay > 0 && w_.previewRecord == record;
    }

    // No menu up, no preview and the strip's lock off: each case starts as the operator finds
    // the window.
    void startIdle() {
        closeMenus();
        onMain([&] {
            w_.previewLock()->setValue(false);
            if (w_.eplay != 0)
                if (FormPreviewDeck* preview = FormPreviewDeck::of(w_))
                    preview->deck().previewToggle();
        });
        waitFor([&] { return onMain([&] { return w_.eplay == 0; }); }, 30000);
    }

    void closeMenus() {
        onMain([] {
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
    }

    static QPoint centreOf(const QWidget* control) {
        return control->mapToGlobal(control->rect().center());
    }

    static void clickAt(QPoint at, int button) { xdotool(probesteps::clickAt(at, button)); }

    form1& w_;
    std::vector<std::int64_t> records_;  // the record of each tone, in kTones' order
    int caseNumber_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<PreviewMenus>(argc, argv);
}
