#pragma once
// MIDI learn: a message from the controller written into the selected row of the mapping as
// its status and code texts, with the shift marker, the pad-mode letter or a second part
// where they apply, and the duplicate question when another function already has that code.
// The state lives for the program's run (one mapping window).
#include <QString>
#include <cstdint>
#include <functional>

class MidiMapping;

class MidiLearner {
  public:
    struct Message {
        std::int64_t status = 0, data1 = 0, value = 0;
        bool shift = false;
        QString leftPadsMode, rightPadsMode;
    };
    // Asked once per duplicate found (unless a question was answered less than a second
    // ago): `explanation` names the other function and the code; true keeps the other
    // function's code (Cancel), false clears it ("Use This Code and Clear Other").
    using KeepOther = std::function<bool(const QString& explanation)>;

    // `ticks` reads the tick clock (sixtieths of a second).
    explicit MidiLearner(std::function<std::int64_t()> ticks) : ticks_(std::move(ticks)) {}

    // Learns the message into row `row` of the mapping; false when the message is not one to
    // learn (polyphonic key pressure) or the row does not exist.
    bool learn(MidiMapping& mapping, int row, const Message& m, const KeepOther& keepOther);

    // Two messages at most this many ticks apart form a two-part code.
    static constexpr std::int64_t kSecondPartTicks = 4;
    // One answer to the duplicate question serves this many ticks.
    static constexpr std::int64_t kAnswerTicks = 60;

  private:
    void writeCode(MidiMapping& mapping, int row, const Message& m, std::int64_t status,
                   std::int64_t data1);
    void clearDuplicates(MidiMapping& mapping, int row, const KeepOther& keepOther);

    std::function<std::int64_t()> ticks_;
    std::int64_t timestamp_ = 0;
    bool resetCode_ = false;
    std::int64_t blockDialogLoopTicks_ = 0;
    bool lastDialogChoice_ = false;
};
