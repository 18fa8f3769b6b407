#pragma once
// The MIDI command dispatcher (form1.midiStuff): each queued message is first handed to MIDI
// learn or to the diagnostic log when the mapping window asks for that, may answer an open
// OK-only alert (which ends the batch), is then normalised (14-bit tempo faders, note-off as
// note-on, the channel dropped unless the mapping keeps it), encoded like the mapping list's codes
// (with the shift mark while a Shift control is held) and matched against the live codes of MIDIcc
// in a fixed order; the first function whose code equals it runs, through the target.
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

// What the dispatcher keeps for the whole run: the Shift controls, the learn filter and the
// pad mode of each deck ("loop", "mem" or empty), which the pad-mode switches set.
struct MidiDispatchState {
    bool shiftPressed = false;
    bool lastShiftPressed = false;
    double lastLearnData = 0;
    QString leftPadsMode, rightPadsMode;
    // Set by a function whose message ends its batch (the scroll control's first message).
    bool endBatch = false;
};

// One function to run, as the dispatcher found it.
struct MidiFunctionCall {
    QString function;  // the MIDIcc name, "LeftPlay"
    std::int64_t value = 0;
    std::int64_t number = 0;
    bool highResolution = false;  // a 14-bit tempo fader: value 0-16383
    std::int64_t code = 0;        // the encoded code that matched
    MidiDispatchState* state = nullptr;
};

class MidiFunctionTarget {
  public:
    virtual ~MidiFunctionTarget() = default;
    virtual void run(const MidiFunctionCall& call) = 0;
    // The Shift controls' own lamps (left, then right), on while held.
    virtual void shiftLamps(bool /*held*/) {}
};

// What the dispatcher reads and calls besides the functions: the mapping window's learn mode
// and console, the diagnostic log and the shared alert. The defaults learn nothing, log
// nothing and find no alert.
class MidiDispatchHooks {
  public:
    virtual ~MidiDispatchHooks() = default;
    virtual bool learning() { return false; }
    virtual bool consoleOn() { return false; }
    virtual void learnData(std::int64_t /*status*/, std::int64_t /*number*/, std::int64_t /*value*/,
                           bool /*shift*/, const QString& /*leftPads*/,
                           const QString& /*rightPads*/) {}
    virtual void logline(const QString& /*text*/) {}
    // Answers an OK-only alert that is showing with OK (never while the program starts up);
    // false when there is none.
    virtual bool answerOkAlert() { return false; }
};

class MidiDispatcher {
  public:
    explicit MidiDispatcher(MidiFunctionTarget& target, MidiDispatchHooks* hooks = nullptr);

    // The groups of the queue that start at first, first + 3, ... up to last.
    void midiStuff(const std::deque<std::int64_t>& d, std::size_t first, std::size_t last);
    // One message; false when it ends its batch (an alert's answer, or a function's choice).
    bool dispatch(std::int64_t status, std::int64_t number, std::int64_t value);

    bool shiftPressed() const { return state_.shiftPressed; }
    MidiDispatchState& state() { return state_; }
    // The order of the tests: the first of these whose code matches runs.
    static const std::vector<QString>& testOrder();
    // A value above this answers an open OK-only alert.
    static constexpr std::int64_t kAlertAnswerValue = 65;

  private:
    void learnOrLog(std::int64_t status, std::int64_t number, std::int64_t value);
    // The message's code after the normalisation, with the shift mark; `value` and `number`
    // take their normalised values.
    std::int64_t codeOf(std::int64_t status, std::int64_t& number, std::int64_t& value,
                        bool& highResolution) const;
    void runCode(std::int64_t code, std::int64_t number, std::int64_t value, bool highResolution);
    // A message of a batch that has ended: only a Shift release still counts.
    void afterBatchEnded(std::int64_t status, std::int64_t number, std::int64_t value);

    MidiFunctionTarget& target_;
    MidiDispatchHooks defaultHooks_;
    MidiDispatchHooks& hooks_;
    MidiDispatchState state_;
};
