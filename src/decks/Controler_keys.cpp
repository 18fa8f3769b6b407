// The keys typed into a deck's track box: the lock-out of the deck on air after a focus by
// code, the presentation keys, pane focus, the repeat guard, the sound-effect pads, the
// Option and Command combinations, loop points, and the command table, most of it acting on
// the other deck while Enter or backslash is held. Key release ends a keyboard jog.
#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "controls/PlaylistPaneHost.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "decks/DeckWindow.h"
#include "decks/PlaybackState.h"
#include "platform/TickClock.h"
#include "platform/text/DeliveredKeyText.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {

using MixerCommand = DeckKeyWindow::MixerCommand;

// A key within this many ticks of the last one counts as its repeat while the guard is set.
constexpr std::int64_t kRepeatTicks = 120;
// The moment until which a key is a repeat; one for both decks.
std::int64_t keyBlockAutoRepeateTime = 0;

// The key codes of the data model.
constexpr int kEnter = 3, kBackspace = 8, kTab = 9, kPageUp = 11, kPageDown = 12, kReturn = 13,
              kEscape = 27, kLeft = 28, kRight = 29, kUp = 30, kDown = 31, kSpace = 32;
// These are the Unicode values of the characters that optionCharacter and specialKey hand out for
// Option combinations; selectionBox_KeyDown and keyCommand match on the same names, so both sides
// must keep using them.
constexpr int kNotSign = 172, kCurrency = 164, kDivision = 247, kNoBreakSpace = 160,
              kEllipsis = 8230, kAe = 230, kLessEqual = 8804, kGreaterEqual = 8805;
// A control character is the letter's place in the alphabet, as keyText computes it: O is the 15th
// letter, Q the 17th and W the 23rd.
constexpr int kControlO = 15, kControlQ = 17, kControlW = 23;

// The characters a Mac keyboard layout gives for Option with a key.
int optionCharacter(int key) {
    switch (key) {
        case Qt::Key_L:
            return kNotSign;
        case Qt::Key_Slash:
            return kDivision;
        case Qt::Key_Semicolon:
            return kEllipsis;
        case Qt::Key_Apostrophe:
            return kAe;
        case Qt::Key_Comma:
            return kLessEqual;
        case Qt::Key_Period:
            return kGreaterEqual;
        case Qt::Key_4:
        // With Shift down Qt can report the 4 key as the dollar sign, so both names lead to the
        // same character.
        case Qt::Key_Dollar:
            return kCurrency;
        default:
            return 0;
    }
}

// Gives a key its fixed code in the data model, or 0 for a key that has none. keyText reads 0 as
// "go on looking", so no special key may be given the code 0.
int specialKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return kBackspace;
        case Qt::Key_Tab:
        // Qt reports Shift with Tab as Backtab. Folding it into Tab lets loopKey see the Tab code
        // and read Shift from the held modifiers.
        case Qt::Key_Backtab:
            return kTab;
        case Qt::Key_Return:
            return kReturn;
        // Enter is held to reach the other deck: its own character starts nothing.
        case Qt::Key_Enter:
            return kEnter;
        case Qt::Key_Escape:
            return kEscape;
        // A presentation remote's back and forward keys.
        case Qt::Key_PageUp:
            return kPageUp;
        case Qt::Key_PageDown:
            return kPageDown;
        case Qt::Key_Left:
            return kLeft;
        case Qt::Key_Right:
            return kRight;
        case Qt::Key_Up:
            return kUp;
        case Qt::Key_Down:
            return kDown;
        case Qt::Key_Space:
            // Option with Space needs a code of its own, because the slam and segue combinations
            // in selectionBox_KeyDown are recognised by the no-break space.
            return modifiers.testFlag(Qt::AltModifier) ? kNoBreakSpace : kSpace;
        default:
            return 0;
    }
}

// Only the first UTF-16 unit counts; empty text gives 0, which matches none of the commands.
int codeOf(const QString& text) { return text.isEmpty() ? 0 : text.at(0).unicode(); }

bool is(const QString& key, const char* letter) {
    return key.compare(QLatin1String(letter), Qt::CaseInsensitive) == 0;
}

// The deck's "command in progress" flag, cleared however the command ends.
class CommandGuard {
  public:
    explicit CommandGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~CommandGuard() { flag_ = false; }
    // A copy would clear the flag when it was destroyed, while the command that set it was still
    // running.
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

  private:
    bool& flag_;
};

// Holds the codes that make keyCommand jog by half a second or more. A jog key added there must be
// added here too, or its release will not end the jog. Comma and period are left out because they
// step the pitch with Shift or Control, which selectionBox_KeyUp checks itself.
bool jogKeyCode(int code) {
    static constexpr std::array codes = {59,  39,  kEllipsis,     kAe, 144, kLessEqual, 178,
                                         100, 134, kGreaterEqual, 179, 101, 135};
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// Turns a key event into the text the commands are matched on. The first rule that yields
// something wins: fixed code, control character, Option character, the event's own text, the key's
// own character, then the hot-key text. The order matters, since Control with O must arrive as 15
// and not as the letter.
QString Controler::keyText(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (const int special = specialKey(key, modifiers)) return QString(QChar(special));
    // Control (Meta) with a letter is the letter's control character.
    if (modifiers.testFlag(Qt::MetaModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    if (modifiers.testFlag(Qt::AltModifier)) {
        // An Option combination outside the table falls through to the text the window system
        // delivered.
        if (const int option = optionCharacter(key)) return QString(QChar(option));
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F)
        return text;
    // With Command (Control) the window system may give no text: the key's own character.
    if (key >= 0x20 && key <= 0x7E) {
        // Qt numbers letter keys by their capitals, so the D key (0x44) gives "d" here unless
        // Shift is held.
        const QChar c(key);
        return QString(modifiers.testFlag(Qt::ShiftModifier) ? c : c.toLower());
    }
    // A function key: the text a hot key set on it was stored under.
    return keytext::delivered(key, {});
}

Controler* Controler::otherDeck() {
    DeckWindow& window = Seam<DeckWindow>::get();
    return isLeftController() ? window.ControllerRight() : window.ControllerLeft();
}

// The other deck while Enter or backslash is held, else this deck.
Controler* Controler::targetDeck() {
    // The result is never null: without another deck the command stays on this one. The key
    // handlers rely on that and dereference it unchecked.
    DeckKeyWindow& keys = Seam<DeckKeyWindow>::get();
    if (keys.keyHeld(Qt::Key_Enter) || keys.keyHeld(Qt::Key_Backslash)) {
        if (Controler* other = otherDeck()) return other;
    }
    return this;
}

// Within the handler only the lock-out returns false; every later path reports the key as handled.
// The tests run from the most specific to the most general, so moving one can let a broader test
// take its key.
bool Controler::selectionBox_KeyDown(const QString& key, Qt::KeyboardModifiers withKey) {
    return catchAll(
        "Controler.selectionBox.KeyDown",
        [&] {
            const std::int64_t now = platform::ticks();
            // The lock holds only for the last kKeyLockTicks before blockKeyboardTicks, and only
            // on the current deck. A stamp lying further ahead than that does not lock the
            // keyboard.
            if (isCurrentDeck() && blockKeyboardTicks - kKeyLockTicks < now &&
                now < blockKeyboardTicks)
                return false;
            DeckKeyWindow& keys = Seam<DeckKeyWindow>::get();
            if (keys.keynoteShortcut(key, withKey)) return true;
            // Must come before the command table, where a plain 3 or 4 runs a mixer command.
            if (withKey.testFlag(Qt::MetaModifier) && (key == u"3" || key == u"4")) {
                keys.focusPaneList(key == u"3" ? 3 : 4);
                return true;
            }
            // Each swallowed key moves the deadline on. A key taken at tick 1000 sets 1120; a
            // repeat at 1100 is dropped and sets 1220, so one at 1190 is dropped as well. The key
            // itself is not compared; it is the release, clearing the flag, that lets the next
            // press through at once.
            if (keyBlockAutoRepeate && now < keyBlockAutoRepeateTime) {
                keyBlockAutoRepeateTime = now + kRepeatTicks;
                return true;
            }
            keyBlockAutoRepeateTime = now + kRepeatTicks;
            Controler& target = *targetDeck();
            // While the backquote key is held every other key belongs to the pads, so nothing
            // below may run.
            if (keys.keyHeld(Qt::Key_QuoteLeft)) {
                keys.playHotKeyPad(key);
                return true;
            }
            const int code = codeOf(key);
            // There is no return here: Escape goes on through the remaining tests and ends in
            // keyCommand's default case. It closes this deck's host, not the target's.
            if (code == kEscape && hasHost() && host().showing) host().close();
            const Qt::KeyboardModifiers held = keys.modifiersHeld();
            const bool option = held.testFlag(Qt::AltModifier);
            const bool command = held.testFlag(Qt::ControlModifier);
            if (option && command && code == kNotSign) {
                keys.previewToggle();
                return true;
            }
            if (option && command && code == kCurrency) {
                // No deck is named here, whereas the "b" key in keyCommand passes the target deck.
                keys.playPauseBreak(nullptr, false);
                return true;
            }
            // Has to precede the test for Option alone, which would also match Option, Command and
            // Space and slam instead of segueing.
            if (option && command && (code == kDivision || code == kNoBreakSpace)) {
                keys.segueNow();
                return true;
            }
            if (option && code == kNoBreakSpace) {
                keys.slamToNext();
                return true;
            }
            if (command && code == kBackspace) {
                keys.removeSelectionFromLibrary();
                return true;
            }
            // A key that arrives while an earlier command is still running, for instance through a
            // nested event loop, is consumed without effect. The combinations above are not
            // covered by this flag.
            if (keyDownSemaphore) return true;
            const CommandGuard inProgress(keyDownSemaphore);
            if (code == kTab && !held.testFlag(Qt::MetaModifier)) {
                const int ksel = Seam<PlaylistPaneHost>::get().selection().ksel;
                Controler* right = Seam<DeckWindow>::get().ControllerRight();
                if (isLeftController() && ksel != 0 && right && right != this)
                    right->selectionBox->setFocus(Qt::TabFocusReason);
                else
                    keys.focusSearchField();
            }
            // Set before loopKey, which clears it again for its own keys; setting it afterwards
            // would stop a held key from nudging the loop.
            keyBlockAutoRepeate = true;
            if (loopKey(target, key, code)) return true;
            // Lower-casing lets one case serve a letter with and without Shift; keyCommand reads
            // Shift from the held modifiers instead.
            return keyCommand(target, key.toLower(), codeOf(key.toLower()));
        },
        false);
}

// The loop points, which a held key nudges on every repeat.
bool Controler::loopKey(Controler& target, const QString& key, int code) {
    // Returns true when the key was a loop key, even if nothing was changed. Shift takes
    // precedence when Control is held as well.
    const Qt::KeyboardModifiers held = Seam<DeckKeyWindow>::get().modifiersHeld();
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool control = held.testFlag(Qt::MetaModifier);
    constexpr double kNudge = 0.01;
    if (is(key, "L") || is(key, "I") || code == kTab) {
        if (shift) {
            target.LoopIn += kNudge;
            target.LoopReloop();
        } else if (control) {
            target.LoopIn -= kNudge;
            target.LoopReloop();
        } else if (code != kTab) {
            target.LoopInMark();
            if (is(key, "I")) target.LoopReloop();
        }
        keyBlockAutoRepeate = false;
        return true;
    }
    // Control with O arrives as the control character, which the letter comparison does not match,
    // so it is tested by code.
    if (is(key, "O") || code == kControlO) {
        // The loop end is a fraction of the length: 10 ms of a track that has one.
        const double length = target.Length();
        // A failed load leaves a negative code in the length, so zero and below must not be
        // divided by; the nudge is then dropped and the key still counts as handled.
        if ((shift || control) && length > 0) {
            // On a 200 s track the step is 0.01 / 200 = 0.00005 of the length.
            target.LoopOut += (shift ? kNudge : -kNudge) / length;
            target.LoopReloop();
        } else if (!shift && !control) {
            target.LoopOutMark();
        }
        keyBlockAutoRepeate = false;
        return true;
    }
    return false;
}

// Always returns true, so a key without a command is consumed too. Commands called on target
// follow a held Enter or backslash; those called without it stay on the deck that has the focus.
bool Controler::keyCommand(Controler& target, const QString& lowered, int code) {
    DeckKeyWindow& keys = Seam<DeckKeyWindow>::get();
    const Qt::KeyboardModifiers held = keys.modifiersHeld();
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool control = held.testFlag(Qt::MetaModifier);
    const bool command = held.testFlag(Qt::ControlModifier);
    if (lowered == u"k") {
        // The player is asked for only when the deck has a host; with no player the key takes the
        // restart branch.
        MyPlayer* p = target.hasHost() ? target.player() : nullptr;
        if (p && p->isLooping())
            target.LoopExit();
        else
            target.LoopReloop();
        return true;
    }
    if (lowered == u"h" || lowered == u"j") {
        // A 4 s loop becomes 2 s or 8 s. LoopOutHalfDouble ends the loop when the result falls
        // below 0.01 s and cuts a doubled one at the end of the track.
        target.LoopOutHalfDouble(lowered == u"h" ? 0.5 : 2);
        return true;
    }
    if (lowered == u"b") {
        keys.playPauseBreak(&target, true);
        return true;
    }
    switch (code) {
        case kUp:
            target.dip_click(false, 0.02);
            break;
        case kDown:
            target.bump_click(false, 0.02);
            break;
        case kLeft:
        // On many layouts this is what Shift with comma types; the comma case below covers events
        // where the text stays a comma.
        case 60:  // "<"
            target.pitchdown_click();
            break;
        case kRight:
        case 62:  // ">"
            target.pitchup_click();
            break;
        // This command and "t" act on this deck even while Enter or backslash is held.
        case 112:  // "p"
            play_click();
            break;
        case 116:  // "t"
            mixsetbpm_click();
            break;
        case kReturn:
            target.cueByOperator();
            break;
        // When disableCommandSpaceSegue is set, Command with Space does the same as Space alone.
        case kSpace:
            if (command && !Seam<PlaybackStateView>::get().playbackState().disableCommandSpaceSegue)
                keys.segueClicked();
            else
                target.cueplay_click();
            break;
        case 99:  // "c"
            // With discrete outputs the key is consumed and does nothing.
            if (!Seam<PlaybackStateView>::get().playbackState().discreteoutput)
                keys.mixer(MixerCommand::CuePreview, 0);
            break;
        case 44:  // ","
            if (shift || control)
                target.pitchdown_click();
            else
                target.setPosition(-0.01);
            // The argument is a signed step in seconds; the jog lasts until selectionBox_KeyUp
            // sends a step of 0.
            break;
        case 46:  // "."
            if (shift || control)
                target.pitchup_click();
            else
                target.setPosition(0.01);
            break;
        case 59:  // ";"
            target.setPosition(-0.5);
            break;
        case 39:  // "'"
            target.setPosition(0.5);
            break;
        // Option with semicolon arrives as the ellipsis and jumps 6 s, twelve times the plain
        // key's half second.
        case kEllipsis:
            target.setPosition(-6);
            break;
        case kAe:
        case 144:
            target.setPosition(6);
            break;
        // Option with comma arrives as this character and shares the 2 s step back with "d";
        // Option with period and "e" are the matching pair forward.
        case kLessEqual:
        case 178:
        case 100:  // "d"
        case 134:
            target.setPosition(-2);
            break;
        case kGreaterEqual:
        case 179:
        case 101:  // "e"
        case 135:
            target.setPosition(2);
            break;
        case 47:  // "/"
            target.pause_click();
            break;
        case 61:  // "="
            target.matchbpm_click();
            break;
        case 109:  // "m"
            target.mem_click(0, -1);
            break;
        case 114:  // "r"
            target.loc_click(0);
            break;
        case 49:  // "1"
            keys.mixer(MixerCommand::SlamFade, 0);
            break;
        case 50:  // "2"
            keys.mixer(MixerCommand::AutoCross, 0);
            break;
        case 51:  // "3"
            keys.mixer(MixerCommand::FadeCut, 0);
            break;
        case 52:   // "4"
        case 115:  // "s"
            keys.mixer(MixerCommand::SlamToggle, 0);
            break;
        case 97:  // "a"
            keys.mixer(MixerCommand::Advance, 0);
            break;
        case 119:  // "w"
            keys.mixer(MixerCommand::FadeRight, shift ? 11 : 6);
            break;
        case 113:  // "q"
            keys.mixer(MixerCommand::FadeLeft, shift ? 11 : 6);
            break;
        // Control with W arrives as 23 and so never reaches the "w" case; it needs its own, as
        // does Control with Q.
        case kControlW:
            keys.mixer(MixerCommand::FadeRight, 3);
            break;
        case kControlQ:
            keys.mixer(MixerCommand::FadeLeft, 3);
            break;
        // Enter, Escape and the page keys end here without effect if nothing earlier took them.
        default:
            break;
    }
    return true;
}

void Controler::selectionBox_KeyUp(const QString& key) {
    catchAll("Controler.selectionBox.KeyUp", [&] {
        // Cleared first, so that a fresh press is accepted even within 120 ticks of the last one.
        keyBlockAutoRepeate = false;
        Controler& target = *targetDeck();
        const int code = codeOf(key.toLower());
        const Qt::KeyboardModifiers held = Seam<DeckKeyWindow>::get().modifiersHeld();
        // Mirrors the Shift and Control test in keyCommand: with either held, comma and period
        // stepped the pitch, and there is no jog to end.
        const bool stepsPitch = held.testFlag(Qt::ShiftModifier) || held.testFlag(Qt::MetaModifier);
        if ((code == 44 || code == 46) && !stepsPitch) target.setPosition(0);
        // Codes are compared in lower case, so releasing "D" ends the jog that "d" began.
        if (jogKeyCode(code)) target.setPosition(0);
    });
}
