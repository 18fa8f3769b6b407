/*
 * Turns key presses of the library and playlist panes into playlist commands and a type-ahead
 * search. The constructor hooks each pane's key callback and the search timer, so later calls come
 * from those two sources or from the window's key handler. keyDown tries its cases in a fixed
 * order, and w_.ksel (1 for the library, 2 for the playlist) decides what Delete and typed text
 * act on. typeAhead gathers characters in w_.jumpSearch and arms the timer, whose action then
 * looks the text up and selects the row found.
 */
#include "mainwindow/playlist/FormListKeys.h"

#include <algorithm>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/encodedecode_text.h"
#include "decks/DeckKeyWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistEdits.h"
#include "mainwindow/playlist/JumpSearch.h"
#include "mainwindow/window/FormWindowKeys.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/system/HeldKeys.h"

namespace {

// A type-ahead text starts afresh after a pause of more than a second.
constexpr std::int64_t kJumpSearchTicks = 60;

QString withoutAccents(const QString& text) { return encodedecode::filterPunctuation(text, true); }

}  // namespace

// Expects the panes to exist already, since one that is missing gets no key callback. The
// callbacks hold `this`, so this object has to live as long as they can be called.
FormListKeys::FormListKeys(form1& window) : w_(window) {
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()}) {
        if (!pane) continue;
        // A key the list leaves goes through the window's whole key handler (its transport
        // keys and Escape first), which ends with the list keys here.
        pane->onKeyDown = [this](const ZuListKey& key, ZuList* list) {
            // An error in a key's command ends here, and the key then counts as not used.
            return catchAll(
                "form1.KeyDown",
                [&] {
                    if (FormWindowKeys* window = FormWindowKeys::of(w_))
                        return window->Event_KeyDown(key);
                    return keyDown(key, list);
                },
                false);
        };
    }
    if (Timer* timer = w_.jumpSearchTimer()) {
        QObject::connect(timer, &Timer::Action, &w_, [this] {
            catchAll("form1.jumpSearchTimer.Action", [this] { jumpSearchTimer_Action(); });
        });
    }
}

// The order of the tests matters: Delete comes before any modifier is looked at, and Command
// before Option, so Command+Option+Up is commandArrow's. A key that matches nothing is reported as
// used too.
bool FormListKeys::keyDown(const ZuListKey& key, ZuList*) {
    // The modifiers as the window system recorded them with the key.
    const Qt::KeyboardModifiers mods = key.modifiers;
    const bool command = mods.testFlag(Qt::ControlModifier);
    const bool option = mods.testFlag(Qt::AltModifier);
    if (key.key == Qt::Key_Backspace || key.key == Qt::Key_Delete) return deleteKey(command);
    if (command && commandArrow(key.key, option)) return true;
    if (option && (key.key == Qt::Key_Up || key.key == Qt::Key_Down)) {
        if (cPlaylistControl* playlist = w_.cPlaylist()) {
            key.key == Qt::Key_Up ? playlist->moveup_click(true, true)
                                  : playlist->movedown_click(true, true);
        }
        return true;
    }
    // Control characters such as Tab (9) and Escape (27) are no text, nor is anything typed with
    // Command. Text typed with Option does count.
    const bool printable = !key.text.isEmpty() && key.text[0].unicode() > 31 &&
                           key.text[0].unicode() != 127 && !command;
    if ((w_.ksel == 1 || w_.ksel == 2) && printable) {
        typeAhead(key.text);
        return true;
    }
    if (option && key.key == Qt::Key_Right) w_.insert_click(false);
    if (!option && !command && (key.key == Qt::Key_Left || key.key == Qt::Key_Right))
        focusList(key.key == Qt::Key_Left);
    return true;
}

// Command+Delete arms mydeltimer from either list, so in the playlist it does not remove the rows
// through rem_click. In the library, plain Delete does the same unless the requests button is on,
// when it goes to note_Click.
bool FormListKeys::deleteKey(bool command) {
    const bool requests = w_.Requests2() && w_.Requests2()->value();
    if (command || (w_.ksel == 1 && !requests)) {
        if (Timer* timer = w_.mydeltimer()) timer->setMode(Timer::Single);
    } else if (w_.ksel == 1) {
        w_.note_Click(true, true);
    } else if (w_.ksel == 2) {
        rem_click();
    }
    return true;
}

bool FormListKeys::commandArrow(int key, bool option) {
    cPlaylistControl* playlist = w_.cPlaylist();
    switch (key) {
        case Qt::Key_Right:
            if (option && playlist) {
                // Into the first position: select it, scroll up, insert there.
                playlist->list()->listIndex(true, 1);
                playlist->list()->ScrollPosition = 0;
                w_.insert_click(false);
            } else {
                w_.add_click();
            }
            return true;
        case Qt::Key_Left:
            rem_click();
            return true;
        case Qt::Key_Up:
            if (playlist) playlist->moveup_click(false, false);
            return true;
        case Qt::Key_Down:
            if (playlist) playlist->movedown_click(false, false);
            return true;
        // False lets keyDown go on with its remaining tests for this key.
        default:
            return false;
    }
}

void FormListKeys::typeAhead(const QString& text) {
    Timer* timer = w_.jumpSearchTimer();
    if (timer) timer->setMode(Timer::Off);
    const std::int64_t now = platform::ticks();
    // With 60 ticks, a key at tick 1000 sets the limit to 1060: the next key at 1060 still joins
    // the text, one at 1061 starts a new one.
    if (jumpSearchClearTime_ < now) w_.jumpSearch.clear();
    jumpSearchClearTime_ = now + kJumpSearchTicks;
    // Only a first space previews; in "the who" the space finds text already gathered and joins
    // it. The timer stays off after a preview, so no search follows.
    if (w_.jumpSearch.isEmpty() && text == u" ") {
        Seam<DeckKeyWindow>::get().previewToggle();
        return;
    }
    w_.jumpSearch += text;
    if (timer) timer->setMode(Timer::Single);
}

void FormListKeys::focusList(bool library) {
    cPlaylistControl* pane = library ? w_.cLibrary() : w_.cPlaylist();
    if (!pane) return;
    ZuList* list = pane->list();
    list->setFocus(Qt::OtherFocusReason);
    if (list->listIndex() == 0) list->listIndex(false, 1);
}

void FormListKeys::jumpSearchTimer_Action() {
    // Nothing is looked up while Command is down; the gathered text stays.
    if (platform::HeldKeys::commandKey()) return;
    if (Timer* timer = w_.jumpSearchTimer()) timer->setMode(Timer::Off);
    cPlaylistControl* pane = w_.ksel == 2 ? w_.cPlaylist() : w_.cLibrary();
    if (!pane) return;
    ZuList& list = *pane->listVisible();
    if (list.listCount < 1) return;
    const QString text = withoutAccents(w_.jumpSearch);
    if (text.isEmpty()) {
        list.ScrollPosition = 0;
        list.Draw();
        return;
    }
    // The library pane's list in an order is sampled in that order; the playlist is read
    // row by row.
    const bool sorted = pane == w_.cLibrary() && !list.sortOrder.isEmpty();
    const int row = std::min(jumpsearch::jumpRow(list, text, sorted), list.listCount);
    // jumpRow counts from the top of the list, listIndex from the cue point: with 10 rows passed,
    // row 14 becomes index 4.
    list.listIndex(true, row - list.cueOffset);
}

void FormListKeys::rem_click() {
    cPlaylistControl* playlist = w_.cPlaylist();
    if (!playlist || removing_) return;
    // Drops a second Delete that arrives while the first removal is still under way; Release
    // clears the flag even when an error leaves the function.
    removing_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{removing_};
    formplaylistedits::rem_click(w_);
}
