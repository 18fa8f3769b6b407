/*
 * Runs an edit's blink as a small state machine. A request stores its mode and action, and i_
 * counts the four phases, hiding the selection on even counts and showing it on odd ones. The
 * first phase may run inside the caller's own call; timer passes bring the rest once delay_ is
 * reached. After the fourth phase the stored action is carried out and the oldest queued request
 * takes its place.
 */
#include "mainwindow/playlist/SelectionBlink.h"

#include <QTimer>
#include <algorithm>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistEdits.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "playlists/pane/loadlist1.h"

namespace {

ZuList* listOf(cPlaylistControl* pane) { return pane ? pane->list() : nullptr; }

bool is(const QString& action, const char* name) {
    return action.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Switches only the drawing of the selection; the selected rows themselves stay as they are.
void show(ZuList* list, bool shown) {
    if (!list) return;
    list->drawSelection = shown;
    list->update();
}

void draw(ZuList* list) {
    if (!list) return;
    list->Draw();
    list->update();
}

}  // namespace

SelectionBlink::SelectionBlink(std::function<form1*()> window) : window_(std::move(window)) {}

// Defined here because the unique_ptr needs the complete QTimer, which the header only declares.
SelectionBlink::~SelectionBlink() = default;

void SelectionBlink::selectButtFlash(int mode, const QString& action, bool queueWhenBusy) {
    catchAll("form1.selectButtFlash", [&] { flash(mode, action, queueWhenBusy); });
}

// A request held back by delay_ still has i_ at 0 and is not in the queue, so only the running
// timer gives it away.
bool SelectionBlink::idle() const {
    return i_ == 0 && flashStack_.empty() && !(flashButtTimer_ && flashButtTimer_->isActive());
}

void SelectionBlink::runTimer() {
    if (!flashButtTimer_) {
        flashButtTimer_ = std::make_unique<QTimer>();
        flashButtTimer_->setInterval(kTimerMs);
        QObject::connect(flashButtTimer_.get(), &QTimer::timeout,
                         [this] { selectButtFlash(-1, QString(), true); });
    }
    if (!flashButtTimer_->isActive()) flashButtTimer_->start();
}

void SelectionBlink::flash(int mode, const QString& action, bool queueWhenBusy) {
    form1* w = window_();
    // Past this check both panes exist, which carryOut relies on when it calls cPlaylist()
    // directly.
    if (encodedecode::quitnow() || !w || !w->cLibrary() || !w->cPlaylist()) return;
    // Mode -1 is the timer's step: it moves the stored request on and leaves its mode and action
    // alone.
    if (mode != -1) {
        if (i_ > 0) {
            if (queueWhenBusy) flashStack_.emplace_front(mode, action);
            return;
        }
        myLastMode_ = mode;
        myLastAction_ = action;
    }
    const std::int64_t now = platform::ticks();
    if (now < delay_) {
        // Too soon after the last phase: the timer brings the stored request's phase, so a
        // request that came right after a blink ended is never lost.
        runTimer();
        return;
    }
    // Begun at tick 100, the phases come at 100, 107, 112 and 119 at the earliest. The edit runs
    // with the last one, and the next blink cannot hide anything before 124.
    delay_ = now + (i_ % 2 == 0 ? kHiddenTicks : kShownTicks);
    blink(*w, i_ % 2 == 1);
    ++i_;
    if (i_ < 4) {
        runTimer();
        return;
    }
    // Four phases: the selection shows again, and the edit that waited is carried out.
    flashButtTimer_->stop();
    // Reset before the edit runs, so busy() is already false for whatever the edit calls.
    i_ = 0;
    carryOut(*w);
    if (!flashStack_.empty()) {
        // New requests enter at the front, so the back holds the oldest.
        const auto [nextMode, nextAction] = flashStack_.back();
        flashStack_.pop_back();
        runTimer();
        flash(nextMode, nextAction, true);
    }
}

void SelectionBlink::blink(form1& w, bool shown) {
    ZuList* library = listOf(w.cLibrary());
    ZuList* playlist = listOf(w.cPlaylist());
    switch (myLastMode_) {
        case 0:
            show(library, shown);
            break;
        case 1:
            show(playlist, shown);
            // The rows to remove are the rows selected when the blink starts.
            if (i_ == 0 && is(myLastAction_, "removeFromPlaylist") && playlist)
                mySelected_ = playlist->selectedRows;
            break;
        case 2:
        case 4:
            show(library, shown);
            show(playlist, shown);
            break;
        case 3:
            // A loaded playlist: the on-air playlist's selection and the playlists pane's row.
            show(playlist, shown);
            if (OpenPlaylistControl* pane = openPlaylists()) pane->showCurrentRowSelection(shown);
            break;
        default:
            break;
    }
}

void SelectionBlink::carryOut(form1& w) {
    // Taken out of the member first, so one request's action is carried out only once. A name
    // matching no branch just blinks.
    const QString action = std::exchange(myLastAction_, QString());
    ZuList* library = listOf(w.cLibrary());
    ZuList* playlist = listOf(w.cPlaylist());
    if (is(action, "moveTop")) {
        w.cPlaylist()->moveup_click(true, false);
    } else if (is(action, "moveBottom")) {
        w.cPlaylist()->movedown_click(true, false);
    } else if (is(action, "removeFromRequests")) {
        if (library) library->removeSelectedRows(false, false);
        draw(library);
        draw(playlist);
    } else if (is(action, "removeFromPlaylist") && playlist) {
        FormEditPorts ports(w);
        playlistedits::removeFlashedRows(*playlist, mySelected_, ports);
        draw(playlist);
        draw(library);
    }
}
