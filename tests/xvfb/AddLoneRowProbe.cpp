// A saved playlist previewed in the library pane, its break row and its marker row each
// double-clicked alone with xdotool's pointer, on the program as main() builds it under a real
// X server and a window manager (openbox): neither goes into the playlist, as neither has a
// track to play; the track row double-clicked after it goes in, alone. Run by run_drag.sh with
// --wm; exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playlists/pane/loadlist1.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

QString dataFolder() { return QDir::homePath() + QStringLiteral("/Music/Kelvara"); }

// The saved playlist's rows as the preview shows them: a break, a marker, the tone.
constexpr int kBreakSlot = 1, kMarkerSlot = 2, kToneSlot = 3;

std::vector<std::int64_t> rowsOf(ZuList& list) {
    return onMain([&] {
        std::vector<std::int64_t> rows;
        for (int r = 1; r <= list.listCount; ++r) rows.push_back(list.rowRecord(r));
        return rows;
    });
}

void doubleClick(ZuList& list, int slot) {
    const QPoint at = onMain([&] { return probesteps::rowOnScreen(list, slot); });
    xdriver::xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                      "sleep", "0.3", "click", "--repeat", "2", "--delay", "120", "1"});
}

class AddLoneRowProbe {
  public:
    explicit AddLoneRowProbe(form1& w) : w_(w) {}

    int run() {
        if (!preview()) return 1;
        ZuList& library = *onMain([&] { return w_.cLibrary()->listVisible(); });
        ZuList& playlist = *onMain([&] { return w_.cPlaylist()->list(); });
        const std::int64_t tone = rowsOf(library).back();
        const struct {
            const char* what;
            int slot;
        } lone[] = {{"the break row", kBreakSlot}, {"the marker row", kMarkerSlot}};
        for (const auto& row : lone) {
            const std::vector<std::int64_t> before = rowsOf(playlist);
            doubleClick(library, row.slot);
            // The track's row after it: once the track is in, the first double-click has been
            // handled too.
            doubleClick(library, kToneSlot);
            waitFor([&] { return rowsOf(playlist).size() > before.size(); }, 10000, 100);
            std::vector<std::int64_t> expected = before;
            expected.push_back(tone);
            const std::vector<std::int64_t> after = rowsOf(playlist);
            QStringList added;
            for (std::size_t i = before.size(); i < after.size(); ++i)
                added << QString::number(after[i]);
            check(after == expected,
                  QStringLiteral("%1 double-clicked alone goes nowhere, the track's row after it "
                                 "goes in (the rows added: %2)")
                      .arg(QLatin1String(row.what), added.join(QStringLiteral(", "))));
        }
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The Playlists button, then the saved playlist's row: the library pane previews it.
    bool preview() {
        xdriver::xdotool(onMain([&] { return probesteps::clickInWindow(&w_, w_.loadlist()); }));
        OpenPlaylistControl* pane = onMain([] { return openPlaylists(); });
        const auto row = [pane] {
            return onMain([pane] {
                ZuListBox* files = pane->files();
                for (int r = 0; r < files->RowCount(); ++r) {
                    if (files->Cell(r, 0) != QLatin1String("Breaks")) continue;
                    const QRect cell = files->visualRect(files->model()->index(r, 0));
                    return files->viewport()->mapToGlobal(cell.center());
                }
                return QPoint();
            });
        };
        const bool listed = waitFor(
            [&] { return pane && onMain([pane] { return pane->isVisible(); }) && !row().isNull(); },
            10000, 100);
        check(listed, QStringLiteral("the Playlists button shows the saved playlist"));
        if (!listed) return false;
        // Clicked once the pane's slide in has ended.
        waitFor([pane] { return onMain([pane] { return probesteps::inPlace(pane->files()); }); },
                10000, 50);
        xdriver::xdotool(probesteps::clickAt(row(), 1));
        const bool shown = waitFor(
            [&] {
                return onMain([&] {
                    ZuList& rows = *w_.cLibrary()->listVisible();
                    return rows.listCount == 3 && rows.rowRecord(kBreakSlot) == -1 &&
                           rows.rowRecord(kMarkerSlot) == -3 && rows.rowRecord(kToneSlot) > 0;
                });
            },
            10000, 100);
        check(shown, QStringLiteral("the library pane previews its break, marker and track"));
        return shown;
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<AddLoneRowProbe>(argc, argv, [] {
        probeprogram::writeToneLibrary({{440, 2.0}});
        QDir().mkpath(dataFolder() + QStringLiteral("/Playlists"));
        QFile file(dataFolder() + QStringLiteral("/Playlists/Breaks"));
        const QByteArray text = ":BREAK\n:MARKER Top of the hour\n" +
                                (dataFolder() + QStringLiteral("/Music/tone440.wav")).toUtf8() +
                                "\n";
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) return true;
        std::printf("FAILED: the saved playlist could not be written\n");
        return false;
    });
}
