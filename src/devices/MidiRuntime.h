#pragma once
// The program's MIDI at run time, made by the main window's start-up: the mapping window,
// the input queue the connected sources fill, the dispatcher the main loop drains it into,
// the functions it runs on the main window (made by the window), and the output the lamps and
// meters leave by.
#include <functional>
#include <memory>

#include "devices/DenonHC4500.h"
#include "devices/MidiDispatcher.h"
#include "devices/MidiInputQueue.h"
#include "devices/MidiOutput.h"
#include "devices/MidiStartup.h"

class MIDIcontrolCodes;

// The preset rows and their devices as the start-up's destination and preset choice read them.
MidiPresetList midiPresetList(MIDIcontrolCodes& mapping);

class MidiRuntime {
  public:
    // What mapped controls run, made for this runtime (whose output their lamps use).
    using FunctionsFactory = std::function<std::unique_ptr<MidiFunctionTarget>(MidiRuntime&)>;
    // Builds the mapping window hidden (its opening selects and loads the stored preset).
    explicit MidiRuntime(const FunctionsFactory& makeFunctions);
    ~MidiRuntime();

    // The one runtime of the program, or null before the main window's start-up made it.
    static MidiRuntime* current();

    MIDIcontrolCodes& mapping() { return *mapping_; }
    MidiInputQueue& queue() { return queue_; }
    MidiOutput& output() { return output_; }

    // After the connection is made: input to the queue, output to the chosen destination,
    // the preset row start-up chose selected and made live. Without a sequencer MIDI stays
    // off, and the debug log and the mapping window say so.
    void connect(MidiConnection& connection, int presetRow);
    // What the debug log and the mapping window say when the machine has no MIDI sequencer.
    static QString noSequencerNote();
    // The main loop's MIDI step.
    void midiInput();
    // encodedecode.ZusendMidiCode: an output code with a value, under the selected preset.
    void ZusendMidiCode(std::int64_t code, std::int64_t value);
    // A DN-HC4500 was found among the destinations at start-up, and its deck displays.
    bool denonHC4500() const { return denonHC4500_; }
    DenonHC4500& denonDisplay() { return denonDisplay_; }
    // The quit: nothing queued any more, and a DN-HC4500's two displays blanked and its six
    // play, blink and cue lamps dark.
    void close();

    MidiDispatcher& dispatcher() { return *dispatcher_; }
    // The connected source the most recent packet came from, with its device's names; none
    // before the first packet or when it came from a source not connected at start-up.
    std::optional<platform::midi::Endpoint> lastSource() const;

  private:
    class Hooks;
    std::unique_ptr<MIDIcontrolCodes> mapping_;
    std::unique_ptr<Hooks> hooks_;
    std::unique_ptr<MidiFunctionTarget> functions_;
    MidiInputQueue queue_;
    MidiOutput output_;
    std::unique_ptr<MidiDispatcher> dispatcher_;
    bool denonHC4500_ = false;
    DenonHC4500 denonDisplay_;
    // The connected sources and the address the most recent packet came from.
    std::vector<platform::midi::Endpoint> sources_;
    std::optional<platform::midi::Endpoint> lastSource_;
};
