// What the program answers a drag it does not take, on the program as main() builds it under a
// real X server and a window manager (openbox), with drags made by xdotool's pointer from
// other programs (this probe started again as a file manager offering MP3 files, and as a
// program offering data of a kind of its own), a track on air:
// - MP3 files onto the library list, which takes only the program's own rows: refused, and
//   the file manager is told so; nothing is asked and nothing comes into the library;
// - the other program's data onto a deck and onto the mixer's level strip: refused, the
//   source told so, the deck's track as it was;
// - MP3 files onto the main window while an earlier drop's Import question stands, and again
//   while that import's summary stands: the question holds the window, so the drop is refused
//   and the file manager keeps the files; dropped again once the summary is answered, they
//   are asked for and come into the library.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/OutsideDrag.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ShownAlert.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::clickInWindow;
using probesteps::onMain;
using xdriver::pause;
using xdriver::waitFor;

constexpr auto check = probesteps::checkBeside;

// The sources: two sets of MP3 files, and the other program's data; each window where it
// stands, clear of the main window's lists and decks.
const char* const kSources[] = {"first", "second", "odd"};
QRect sourcePlace(const QString& source) {
    const int at = source == QLatin1String("first") ? 0 : source == QLatin1String("second") ? 1 : 2;
    return QRect(1060, 560 + 110 * at, 200, 90);
}

QString dropFolder(const QString& source) {
    return QDir::homePath() + QStringLiteral("/Drops/") + source;
}

// Two MP3 tones for each set of files.
bool writeDropFiles() {
    for (const char* source : {"first", "second"}) {
        QDir().mkpath(dropFolder(QLatin1String(source)));
        for (int n = 1; n <= 2; ++n)
            if (!tonefiles::make(dropFolder(QLatin1String(source)) +
                                     QStringLiteral("/%1 %2.mp3").arg(QLatin1String(source)).arg(n),
                                 440 + 110 * n, 3, 44100, {"-c:a", "libmp3lame", "-b:a", "128k"}))
                return false;
    }
    return true;
}

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

int recordCount() {
    return int(onMain([] { return zuDbMod::zuData().recordCount(); }));
}

using shownalert::alertOK;
using shownalert::shownAlert;

// This probe's own program, started again as the sources.
QString& selfPath() {
    static QString path;
    return path;
}

class RefusedDrops {
  public:
    explicit RefusedDrops(form1& w)
        : w_(w), options_(onMain([&] { return &FormImport::attach(w).importWindow(); })) {}

    int run() {
        if (!startTheSources() || !onAir()) return 1;
        ontoTheLibraryList();
        ontoADeckAndTheStrip();
        ontoTheWindowWhileAsked();
        for (auto& source : sources_) {
            source->kill();
            source->waitForFinished(2000);
        }
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    bool startTheSources() {
        for (const char* name : kSources) {
            auto source = std::make_unique<QProcess>();
            source->start(selfPath(), {QStringLiteral("--source"), QLatin1String(name)});
            sources_.push_back(std::move(source));
        }
        const bool shown = waitFor(
            [] {
                for (const char* name : kSources)
                    if (xdriver::windows(QStringLiteral("^%1 source$").arg(QLatin1String(name)))
                            .isEmpty())
                        return false;
                return true;
            },
            20000, 200);
        check(shown, "the other programs show their windows");
        return shown;
    }

    // The library's first track queued and played, the mixer (its level strips) shown.
    bool onAir() {
        probeprogram::queue(w_, {1, 2});
        onMain([&] {
            if (!w_.mixerButt()->value()) w_.mixer_click();
        });
        xdriver::xdotool(probesteps::clickAt(onMain([&] { return centreOf(w_.play()); }), 1));
        const bool on = waitFor(
            [&] {
                return onMain([&] {
                    return w_.DeckCurrent && w_.DeckCurrent->playing && w_.mixerWin &&
                           w_.mixerWin->isVisible();
                });
            },
            20000, 100);
        check(on, "Play puts the first track on air, and the mixer shows");
        // The mixer's slide ended.
        waitFor(
            [&] {
                return onMain([&] {
                    return probesteps::inPlace(w_.mixerWin) &&
                           probesteps::inPlace(w_.ControllerLeft) &&
                           probesteps::inPlace(w_.ControllerRight);
                });
            },
            10000, 50);
        return on;
    }

    // A drag from the source's window to `to`, held there with small moves, then released;
    // what the source says of its end: "taken", "refused", or nothing said.
    std::string dragFrom(const char* name, QPoint to) {
        QProcess& source = *sources_[std::size_t(name == std::string("first")    ? 0
                                                 : name == std::string("second") ? 1
                                                                                 : 2)];
        source.readAllStandardOutput();
        xdriver::xdotool(outsidedrag::pressAndMove(sourcePlace(QLatin1String(name)).center(), to));
        for (int step = 0; step < 10; ++step)
            xdriver::xdotool(
                {"mousemove_relative", "--", step % 2 ? "-1" : "1", "0", "sleep", "0.2"});
        xdriver::xdotool({"mouseup", "1"});
        QString said;
        waitFor(
            [&] {
                source.waitForReadyRead(100);
                said += QString::fromUtf8(source.readAllStandardOutput());
                return said.contains(QStringLiteral("drag ended"));
            },
            15000, 50);
        if (said.contains(QStringLiteral("drag ended: taken"))) return "taken";
        if (said.contains(QStringLiteral("drag ended: refused"))) return "refused";
        return "nothing said";
    }

    void ontoTheLibraryList() {
        const int before = recordCount();
        const std::string end =
            dragFrom("first", onMain([&] { return centreOf(w_.cLibrary()->list()); }));
        check(end == "refused",
              "MP3 files dragged onto the library list: the file manager is "
              "told the list refuses them (" +
                  end + ")");
        pause(1500);  // a drop taken by mistake would start its countdown meanwhile
        check(onMain([&] {
                  return !options_->isVisible() && !shownAlert() &&
                         w_.DropFolderItemsList.isEmpty();
              }),
              "... nothing is asked or said, and nothing waits to come in");
        check(recordCount() == before, "... and the library holds no more tracks");
    }

    void ontoADeckAndTheStrip() {
        Controler* deck = onMain([&] { return w_.DeckNext; });
        const std::int64_t held = onMain([&] { return deck->dbRecord(); });
        std::string end = dragFrom("odd", onMain([&] { return centreOf(deck); }));
        check(end == "refused",
              "the other program's data dragged onto the next deck: the source is told the "
              "deck refuses it (" +
                  end + ")");
        check(onMain([&] { return deck->dbRecord(); }) == held, "... and the deck holds its track");
        end = dragFrom("odd", onMain([&] { return centreOf(w_.mixerWin->waveView(0)); }));
        check(end == "refused",
              "the other program's data dragged onto the level strip: the source is told the "
              "strip refuses it (" +
                  end + ")");
    }

    QPoint windowPlace() {
        return onMain([&] {
            QList<QRect> others;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &w_ && top->isVisible()) others << top->frameGeometry();
            for (const char* name : kSources)
                others << sourcePlace(QLatin1String(name)).adjusted(-10, -40, 10, 10);
            return outsidedrag::bareDropPlace(&w_, others);
        });
    }

    bool inLibrary(const char* source) {
        return onMain([&] {
                   const zuDb& db = zuDbMod::zuData();
                   int found = 0;
                   for (std::int64_t r = 1; r <= db.recordCount(); ++r)
                       found += db.filename(r, 0).startsWith(QLatin1String(source) + u' ');
                   return found;
               }) == 2;
    }

    // The second files dropped on the window while `question` stands: refused, the question
    // still standing and nothing more waiting.
    void refusedWhile(const std::string& question, const std::function<bool()>& stands) {
        const int waiting = onMain([&] { return int(w_.DropFolderItemsList.size()); });
        const std::string end = dragFrom("second", windowPlace());
        check(end == "refused", "MP3 files dragged onto the main window while " + question +
                                    " stands: the file manager is told the window refuses "
                                    "them (" +
                                    end + ")");
        check(stands() && onMain([&] { return int(w_.DropFolderItemsList.size()); }) == waiting,
              "... " + question + " still stands and no more files wait");
    }

    // Import clicked in the question; true once its summary stands.
    bool importAsked(const char* source) {
        const bool asked =
            waitFor([&] { return onMain([&] { return options_->isVisible(); }); }, 15000, 100);
        check(asked, std::string("the files of the ") + source +
                         " drop onto the main window ask the Import question");
        return asked;
    }

    bool answer() {
        xdriver::xdotool(onMain([&] { return clickInWindow(options_, options_->DragDialogOK()); }));
        const bool summary =
            waitFor([&] { return onMain([] { return shownAlert() != nullptr; }); }, 30000, 100);
        check(summary, "Import imports the files and says so");
        return summary;
    }

    void okTheSummary() {
        xdriver::xdotool(onMain([] {
            QWidget* alert = shownAlert();
            return clickInWindow(alert, alertOK(*alert));
        }));
        waitFor([&] { return onMain([] { return shownAlert() == nullptr; }); }, 10000, 100);
    }

    void ontoTheWindowWhileAsked() {
        dragFrom("first", windowPlace());
        if (!importAsked("first")) return;
        refusedWhile("the Import question",
                     [&] { return onMain([&] { return options_->isVisible(); }); });
        if (!answer()) return;
        refusedWhile("the import's summary",
                     [] { return onMain([] { return shownAlert() != nullptr; }); });
        okTheSummary();
        dragFrom("second", windowPlace());
        if (!importAsked("second") || !answer()) return;
        okTheSummary();
        check(inLibrary("first") && inLibrary("second"),
              "the files of both drops come into the library, the refused ones dropped again");
    }

    form1& w_;
    ImportWindow* options_;
    std::vector<std::unique_ptr<QProcess>> sources_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc == 3 && QByteArray(argv[1]) == "--source") {
        QApplication app(argc, argv);
        const QString source = QString::fromLocal8Bit(argv[2]);
        QStringList files;
        for (const QFileInfo& file :
             QDir(dropFolder(source)).entryInfoList(QDir::Files, QDir::Name))
            files << file.absoluteFilePath();
        return outsidedrag::runFileSource(app, files, sourcePlace(source),
                                          source + QStringLiteral(" source"),
                                          Qt::WindowStaysOnTopHint);
    }
    selfPath() = QString::fromLocal8Bit(argv[0]);
    return probeprogram::runOnTheOpenedWindow<RefusedDrops>(argc, argv, [] {
        probeprogram::writeToneLibrary({{330, 60}, {550, 60}});
        return writeDropFiles();
    });
}
