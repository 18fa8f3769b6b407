// A deck's track box as the operator works it with the keyboard, on the program as main()
// builds it under a real X server with a window manager (openbox), driven by xdotool: MP3
// tones imported through the Import window and queued, the idle deck's track box clicked, and
// Ctrl+Backspace typed there asks to take the deck's track out of the library; Return
// answers the question and the library no longer holds the track. Once the deck has taken the
// next track, the box still holding the keys, the keys ask about that track; and they still
// do when the program was busy as they were typed, handling them only after they came up.
// Run by run_drag.sh with --wm; exit status 0 when every check held.
#include <QApplication>
#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/KelvaraApplication.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

constexpr int kTones[] = {440, 550, 660};

// The library's records titled `title` (the import takes the file's name for a title).
int recordsTitled(const QString& title) {
    return onMain([&] {
        const zuDb& db = zuDbMod::zuData();
        int found = 0;
        for (std::int64_t r = 1; r <= db.recordCount(); ++r)
            if (db.title(r, 0) == title && !db.filepath(r, 0).isEmpty()) ++found;
        return found;
    });
}

// The program's modal question once it shows: the window and what it says (none and empty
// when none shows within `ms`).
struct Question {
    QWidget* window = nullptr;
    QString said;
};
Question question(int ms) {
    Question asked;
    waitFor(
        [&] {
            asked = onMain([] {
                QWidget* modal = QApplication::activeModalWidget();
                return modal && modal->isVisible() ? Question{modal, probesteps::textsOf(modal)}
                                                   : Question{};
            });
            return !asked.said.isEmpty();
        },
        ms, 100);
    return asked;
}

// The idle deck holds the playlist's first waiting row, its cue finished; that row's record.
std::int64_t cuedOnTheIdleDeck(form1& w) {
    std::int64_t record = 0;
    waitFor(
        [&] {
            return onMain([&] {
                record = w.cPlaylist()->list()->CuedRecord(1);
                return record > 0 && w.DeckNext && w.DeckNext->dbRecord() == record &&
                       !w.cueNextIsDirty();
            });
        },
        20000);
    return onMain([&] { return w.DeckNext->dbRecord() == record ? record : 0; });
}

using Typing = std::function<void(const QString&)>;

// Keys typed while the program's main thread is held, as a busy program's is: the thread goes
// on only once xdotool has pressed and let go of them all, so the program handles the keys
// when none of them is down any more.
void typedWhileTheProgramIsBusy(const QString& keys) {
    auto held = std::make_shared<QSemaphore>();
    auto typed = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        qApp,
        [held, typed] {
            held->release();
            typed->acquire();
        },
        Qt::QueuedConnection);
    held->acquire();
    xdriver::key(keys);
    typed->release();
}

// Ctrl+Backspace typed into the box that has the keys asks about the track of `record`, and
// the answer takes it out of the library. The main window has them back first, once the question
// before has closed.
void removedByTheKeys(form1& w, std::int64_t record, const char* when,
                      const Typing& type = xdriver::key) {
    const QString title = onMain([&] { return zuDbMod::zuData().title(record, 0); });
    const int before = recordsTitled(title);
    check(windowkeys::heldSoonBy(w),
          QStringLiteral("%1, the main window has the keys").arg(QString::fromLatin1(when)));
    type(QStringLiteral("ctrl+BackSpace"));
    const Question asked = question(20000);
    check(!title.isEmpty() && asked.said.contains(title),
          QStringLiteral("%1, Ctrl+Backspace asks to take the deck's \"%2\" out of the library "
                         "(asked%3)")
              .arg(QString::fromLatin1(when), title, asked.said));
    if (asked.said.isEmpty()) return;
    check(windowkeys::heldSoonBy(*asked.window), QStringLiteral("the question has the keys"));
    xdriver::key(QStringLiteral("Return"));
    check(waitFor([&] { return recordsTitled(title) == before - 1; }, 10000),
          QStringLiteral("the answer takes \"%1\" out of the library").arg(title));
}

int run(form1& w, const QString& folder) {
    check(probeprogram::importFolder(w, folder, int(std::size(kTones))),
          QStringLiteral("the three MP3 tones are imported through the Import window"));
    // Every record queued; the cueing puts the first on the idle deck.
    onMain([&] {
        const zuDb& db = zuDbMod::zuData();
        std::vector<std::int64_t> records;
        for (std::int64_t r = 1; r <= db.recordCount(); ++r) records.push_back(r);
        ZuList& list = *w.cPlaylist()->list();
        list.insertRows(records, 1, std::vector<QString>(records.size()), false);
        w.cueNext(true);
    });
    const std::int64_t first = cuedOnTheIdleDeck(w);
    check(first > 0, QStringLiteral("the first queued track waits on the idle deck"));
    if (first == 0) return 1;

    xdriver::xdotool(
        {"windowactivate", "--sync", QString::number(onMain([&] { return w.winId(); }))});
    xdriver::xdotool(
        onMain([&] { return probesteps::clickInWindow(&w, w.DeckNext->selectionBox); }));
    check(waitFor([&] { return onMain([&] { return w.DeckNext->selectionBox->hasFocus(); }); },
                  30000),
          QStringLiteral("the click gives the idle deck's track box the keys"));
    removedByTheKeys(w, first, "after the click");
    // The cueing puts the next waiting row on the same deck, whose box keeps the keys.
    const std::int64_t next = cuedOnTheIdleDeck(w);
    check(next > 0 && next != first, QStringLiteral("the next row waits on the idle deck"));
    if (next > 0 && next != first) removedByTheKeys(w, next, "once the deck took the next track");
    const std::int64_t last = cuedOnTheIdleDeck(w);
    check(last > 0 && last != first && last != next,
          QStringLiteral("the last row waits on the idle deck"));
    if (last > 0 && last != first && last != next)
        removedByTheKeys(w, last, "typed while the program was busy", typedWhileTheProgramIsBusy);
    return probesteps::failures() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir tones;
    for (const int hz : kTones)
        if (!tonefiles::make(QDir(tones.path()).filePath(QStringLiteral("Tone %1.mp3").arg(hz)), hz,
                             20, 44100, {"-c:a", "libmp3lame", "-b:a", "128k"})) {
            std::printf("FAILED: ffmpeg makes the MP3 tones\n");
            return 1;
        }
    probeprogram::writeToneLibrary({});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* w = probeprogram::openWindow(program);
    if (!w) return 1;
    const int status =
        probeprogram::runStepsBeside(app, program, [&] { return run(*w, tones.path()); });
    std::printf("%d checks failed\n", probesteps::failures());
    return status;
}
