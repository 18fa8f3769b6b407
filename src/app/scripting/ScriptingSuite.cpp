#include "app/scripting/ScriptingSuite.h"

#include <vector>

#include "app/menus/MenuMainWindow.h"
#include "app/scripting/ScriptingWindow.h"
#include "controls/ZuList.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "platform/Seam.h"

namespace scripting {
namespace {

constexpr std::int64_t kBreakRow = -1;

ScriptingWindow& window() { return Seam<ScriptingWindow>::get(); }
AutomationSwitches& switches() { return Seam<AutomationSwitches>::get(); }

// Runs a command under the suite's trap; a failure counts as done (what ran stays).
template <class Body>
Outcome run(Body body) {
    Outcome outcome = Outcome::Done;
    catchAll("App.HandleAppleEvent", [&] { outcome = body(); });
    return outcome;
}

}  // namespace

QString ScriptingSuite::noMatchText(const QString& name) {
    return QStringLiteral(
               "AppleScript Error: The Insert Track event could not find a match for "
               "\u201C%1\u201D")
        .arg(name);
}

Outcome ScriptingSuite::segue() {
    return run([] {
        window().segway_click();
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::stop() {
    return run([] {
        if (window().playlistStarted()) window().playstart_click();
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::start() {
    return run([] {
        if (!window().playlistStarted()) window().playstart_click();
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::openPlaylist(const QString& name, bool insert, bool interrupt) {
    return run([&] {
        ScriptingWindow& w = window();
        const QString keptNext = w.loadnext();
        const QString keptName = w.playlistName();
        w.setLoadnext(name);
        w.loadPlaylist(!insert, insert, [this, insert, interrupt, keptNext, keptName] {
            catchAll("App.HandleAppleEvent", [&] {
                // An inserted playlist changes neither the next load nor the pane's name.
                if (insert) {
                    window().setLoadnext(keptNext);
                    window().setPlaylistName(keptName);
                }
                startOrSegue(interrupt);
            });
        });
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::automaticMode(bool on) {
    return run([on] {
        switches().setAutoSeg(on);
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::events(bool on) {
    return run([on] {
        switches().setEventsEnable(on);
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::rules(bool on) {
    return run([on] {
        switches().setRulesEnabled(on);
        return Outcome::Done;
    });
}

// The microphone goes to the state asked for; one already in that state is left as it is.
Outcome ScriptingSuite::microphone(bool on) {
    return run([on] {
        window().talkOver(on);
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::insertTrack(const QString& name, bool interrupt) {
    return run([&] {
        std::vector<zuDb::Index> matches;
        const zuDb::Index found = zuDbMod::zuData().searchEngine(
            QLatin1Char('"') + name + QLatin1Char('"'), matches, false);
        if (found <= 0 || matches.size() < 2) {
            const QString text = noMatchText(name);
            Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
            PlayLog::instance().writeLine(text);
            return Outcome::NoMatch;
        }
        ZuList* list = window().playlist();
        if (!list) return Outcome::Done;
        list->insertRow(matches[1], 1, true, {}, {}, false);
        window().cueNext(true);
        startOrSegue(interrupt);
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::insertCategory(const QString& name, bool interrupt) {
    return run([&] {
        const zuDb::Index record = zuDbMod::zuData().shoeboxGetNextRecord(name);
        if (record <= 0) return Outcome::NoMatch;
        ZuList* list = window().playlist();
        if (!list) return Outcome::Done;
        // The cueing of the main loop notices the new row; the idle deck is not cued here.
        list->insertRow(record, 1, false, QStringLiteral("category"), name, false);
        list->Draw();
        startOrSegue(interrupt);
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::preferences() {
    return run([] {
        Seam<encodedecode::PreferencesService>::get().showMe(QString(), true);
        return Outcome::Done;
    });
}

Outcome ScriptingSuite::quit() {
    return run([] {
        window().raise();
        window().quit();
        return Outcome::Done;
    });
}

// After a playlist, a track or a category went in: interrupt segues to the next row at once;
// otherwise a stopped playlist starts, unless its next row is a break.
void ScriptingSuite::startOrSegue(bool interrupt) {
    ScriptingWindow& w = window();
    ZuList* list = w.playlist();
    if (!list || list->cueCount() <= 0) return;
    if (interrupt) {
        w.segway_click();
    } else if (!w.playlistStarted() && list->CuedRecord(0) != kBreakRow) {
        w.playstart_click();
    }
}

}  // namespace scripting
