#include "devices/Dac3Controller.h"

#include "core/RuntimeException.h"

namespace {

constexpr std::uint32_t kAllUp = 0xFFFFFFFFu;

// The one button down in an active-low word, or -1 (none, or several).
int onlyButtonDown(std::uint32_t word) {
    const std::uint32_t down = ~word;
    if (down == 0 || (down & (down - 1)) != 0) return -1;
    int bit = 0;
    while (((down >> bit) & 1u) == 0) ++bit;
    return bit;
}

}  // namespace

Dac3Controller::Dac3Controller(Dac3Commands& commands, std::int64_t (*ticks)())
    : c_(commands), ticks_(ticks) {}

double Dac3Controller::faderRate(int p) {
    if (p >= 128) return 1 + (p - 128) * 0.00094488188976;
    if (p <= 126) return 1 - (126 - p) * 0.00095238095238;
    return 1.0;
}

void Dac3Controller::ReceivedData(const QByteArray& report) {
    if (report.size() < 9) return;
    const auto b = [&report](int i) { return static_cast<unsigned char>(report[i]); };
    // Byte 0 names the section; any other value addresses no deck and counts as the right
    // section's state.
    const bool left = b(0) == 0;
    std::optional<Deck> deck;
    if (b(0) == 0) deck = Deck::Left;
    if (b(0) == 255) deck = Deck::Right;
    if (b(5) == 253) {
        c_.lamp("70 1A 03");
        if (c_.mixerShown())
            c_.mixerAdvance();
        else
            c_.segue();
        c_.lamp("70 0A 03");
        return;
    }
    if (pitchFader(deck, left, b(8))) return;
    if (jogWheel(deck, b(6), b(7))) return;
    const std::uint32_t word = std::uint32_t(b(1)) | std::uint32_t(b(2)) << 8 |
                               std::uint32_t(b(3)) << 16 | std::uint32_t(b(4)) << 24;
    if (word == kAllUp) {
        bendRelease(deck, left);
        return;
    }
    const int bit = onlyButtonDown(word);
    if (bit >= 0) button(deck, left, bit);
}

// A report of no deck section ends at the first step that needs the deck; the handler's
// catch-all reports it.
Dac3Controller::Deck Dac3Controller::need(std::optional<Deck> deck) {
    if (!deck) throw NilObjectException(QStringLiteral("The report addresses no deck."));
    return *deck;
}

bool Dac3Controller::pitchFader(std::optional<Deck> deck, bool left, int p) {
    int& stored = left ? pitchL : pitchR;
    if (p == stored) return false;
    c_.setRate(need(deck), faderRate(p));
    stored = p;
    return true;
}

bool Dac3Controller::jogWheel(std::optional<Deck> deck, int j, int k) {
    if (j == jogPos) return false;
    if (jogPos < 10 && j > 60)
        jogValue += j - 74 - jogPos;  // passed 0 going down
    else if (jogPos > 60 && j < 10)
        jogValue += j + (74 - jogPos);  // passed 73 going up
    else
        jogValue += j - jogPos;
    jogPos = j;
    const std::int64_t now = ticks_();
    if (jogValue == 0 || now <= titi) return false;
    titi = double(now + 2);
    const Deck d = need(deck);
    const double multiplier = c_.playing(d) ? k / 2.0 : double(k);
    c_.scrub(d, jogValue * multiplier);
    jogValue = 0;
    return true;
}

// The released bend glides back to the pitch the deck had before it. An opposite bend of the
// same size would start from wherever the bend's own glide had got to, so a bend let go
// before its glide ended left the deck off its pitch.
void Dac3Controller::bendRelease(std::optional<Deck> deck, bool left) {
    bool& bump = left ? bumpActiveL : bumpActiveR;
    bool& dip = left ? dipActiveL : dipActiveR;
    if (!bump && !dip) return;
    bump = false;
    dip = false;
    c_.bendReturn(need(deck));
}

void Dac3Controller::playlistKey(std::optional<Deck> deck) {
    if (!deck || !c_.isNextDeck(*deck)) return;
    if (c_.ksel() == 2)
        c_.moveSelectedToTop();
    else if (c_.ksel() == 1)
        c_.insertSelectedAfterCue();
}

// The BPM/pitch toggle redraws the section's deck; the time swap needs the addressed one.
void Dac3Controller::displayKey(std::optional<Deck> deck, bool left) {
    DisplayToggleMode = !DisplayToggleMode;
    if (DisplayToggleMode) {
        showBPM = !showBPM;
        c_.showBpmOrPitch(left ? Deck::Left : Deck::Right);
    } else {
        c_.swapTimeDisplay(need(deck));
    }
}

void Dac3Controller::button(std::optional<Deck> deck, bool left, int bit) {
    switch (bit) {
        case 0:
            playlistKey(deck);
            break;
        case 1:
            displayKey(deck, left);
            break;
        case 2:
            c_.requestNote();
            break;
        case 3:
            c_.pitchReset(need(deck));
            break;
        case 4:
            c_.pitchLock(need(deck));
            break;
        case 5:
            c_.bpmMatch(need(deck));
            break;
        case 6:
            (left ? dipActiveL : dipActiveR) = true;
            c_.bend(need(deck), false);
            break;
        case 7:
            (left ? bumpActiveL : bumpActiveR) = true;
            c_.bend(need(deck), true);
            break;
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
            c_.cueMemory(need(deck), bit - 8);
            break;
        case 18:
            c_.loopIn(need(deck));
            break;
        case 19:
            c_.loopOut(need(deck));
            break;
        case 20:
            c_.loopExit(need(deck));
            break;
        case 23:
            c_.autoSegue();
            break;
        case 24:
            c_.skip(need(deck), -5.0);
            break;
        case 25:
            c_.skip(need(deck), 5.0);
            break;
        case 29:
            c_.mixPreview(left ? 0 : 1);
            break;
        case 30:
            c_.cue(need(deck));
            break;
        case 31:
            if (c_.cueOn(need(deck)))
                c_.play(need(deck));
            else
                c_.pause(need(deck));
            break;
        default:
            break;
    }
}
