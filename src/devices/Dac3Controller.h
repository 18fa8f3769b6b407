#pragma once
// The DAC-3's input reports turned into the program's own commands: byte 0 the deck section
// (0 left, 255 right), bytes 1-4 the active-low button word, byte 5 the segue control (253),
// byte 6 the jog wheel (modulo 74), byte 7 the jog multiplier, byte 8 the pitch fader. A
// report acts on one thing: the segue, else a fader change, else a jog scrub, else a button
// that is the only one down (all buttons up ends a held bend). A report addressed to no
// deck (byte 0 neither 0 nor 255) still runs the segue and the buttons that need no deck;
// a step that needs the deck throws, which ends that report.
#include <QByteArray>
#include <cstdint>
#include <optional>

class Dac3Commands {
  public:
    enum class Deck { Left, Right };
    virtual ~Dac3Commands() = default;

    virtual void lamp(const char* hex) = 0;  // a DAC-3 light code
    virtual bool mixerShown() = 0;
    virtual void mixerAdvance() = 0;
    virtual void segue() = 0;
    virtual void setRate(Deck deck, double rate) = 0;  // outpitch, then the deck's pitch bar
    virtual bool playing(Deck deck) = 0;
    virtual void scrub(Deck deck, double milliseconds) = 0;
    virtual bool isNextDeck(Deck deck) = 0;
    virtual int ksel() = 0;  // 1 library pane, 2 playlist pane
    virtual void moveSelectedToTop() = 0;
    virtual void insertSelectedAfterCue() = 0;   // first row after the cue, then insert
    virtual void showBpmOrPitch(Deck deck) = 0;  // updateBPMDisplay, then pitchBar_click
    virtual void swapTimeDisplay(Deck deck) = 0;
    virtual void requestNote() = 0;
    virtual void pitchReset(Deck deck) = 0;
    virtual void pitchLock(Deck deck) = 0;
    virtual void bpmMatch(Deck deck) = 0;
    virtual void bend(Deck deck, bool up) = 0;  // bump_click or dip_click (true, 0.02)
    virtual void bendReturn(Deck deck) = 0;     // bumpDipReturn
    virtual void cueMemory(Deck deck, int index) = 0;
    virtual void loopIn(Deck deck) = 0;
    virtual void loopOut(Deck deck) = 0;
    virtual void loopExit(Deck deck) = 0;
    virtual void autoSegue() = 0;
    virtual void skip(Deck deck, double seconds) = 0;
    virtual void mixPreview(int side) = 0;
    virtual void cue(Deck deck) = 0;
    virtual bool cueOn(Deck deck) = 0;
    virtual void play(Deck deck) = 0;
    virtual void pause(Deck deck) = 0;
};

class Dac3Controller {
  public:
    // `ticks` reads the tick clock (sixtieths of a second).
    Dac3Controller(Dac3Commands& commands, std::int64_t (*ticks)());

    // DAC3HID.ReceivedData. Reports shorter than nine bytes are ignored.
    void ReceivedData(const QByteArray& report);

    bool showBPM = false;  // toggled by the display key; read by the display drawing

    // The rate of a fader position: 0.88 at 0, 1.0 at 126-128, 1.12 at 255.
    static double faderRate(int position);

  private:
    using Deck = Dac3Commands::Deck;
    static Deck need(std::optional<Deck> deck);
    bool pitchFader(std::optional<Deck> deck, bool left, int p);
    bool jogWheel(std::optional<Deck> deck, int j, int k);
    void button(std::optional<Deck> deck, bool left, int bit);
    void bendRelease(std::optional<Deck> deck, bool left);
    void playlistKey(std::optional<Deck> deck);
    void displayKey(std::optional<Deck> deck, bool left);

    Dac3Commands& c_;
    std::int64_t (*ticks_)();
    double jogPos = 0, jogValue = 0, titi = 0;
    int pitchL = 0, pitchR = 0;
    bool bumpActiveL = false, bumpActiveR = false, dipActiveL = false, dipActiveR = false;
    bool DisplayToggleMode = false;
};
