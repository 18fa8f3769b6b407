#pragma once
// The MIDI command dispatcher (form1.midiStuff): each queued message is normalised (14-bit
// tempo faders, note-off as note-on, the channel dropped unless the mapping keeps it),
// encoded like the mapping list's codes (with the shift mark while a Shift control is held)
// and matched against the live codes of MIDIcc in a fixed order; the first function whose
// code equals it runs, through the target.
#include <QString>
#include <cstdint>
#include <deque>

// One function to run, as the dispatcher found it.
struct MidiFunctionCall {
    QString function;  // the MIDIcc name, "LeftPlay"
    std::int64_t value = 0;
    std::int64_t number = 0;
    bool highResolution = false;  // a 14-bit tempo fader: value 0-16383
};

class MidiFunctionTarget {
  public:
    virtual ~MidiFunctionTarget() = default;
    virtual void run(const MidiFunctionCall& call) = 0;
    // The Shift controls' own lamps (left, then right), on while held.
    virtual void shiftLamps(bool /*held*/) {}
};

class MidiDispatcher {
  public:
    explicit MidiDispatcher(MidiFunctionTarget& target) : target_(target) {}

    // The groups of the queue that start at first, first + 3, ... up to last.
    void midiStuff(const std::deque<std::int64_t>& d, std::size_t first, std::size_t last);
    // One message.
    void dispatch(std::int64_t status, std::int64_t number, std::int64_t value);

    bool shiftPressed() const { return shiftPressed_; }
    // The order of the tests: the first of these whose code matches runs.
    static const std::vector<QString>& testOrder();

  private:
    MidiFunctionTarget& target_;
    bool shiftPressed_ = false;
};
