#pragma once
// The program's MIDI at run time, made by the main window's start-up: the mapping window,
// the input queue the connected sources fill, the dispatcher the main loop drains it into,
// the functions it runs on the main window, and the output the lamps and meters leave by.
#include <memory>

#include "mainwindow/midi/MidiDispatcher.h"
#include "mainwindow/midi/MidiInputQueue.h"
#include "mainwindow/midi/MidiOutput.h"
#include "mainwindow/startup/MidiStartup.h"

class form1;
class MIDIcontrolCodes;

// The preset rows and their devices as the start-up's destination and preset choice read them.
MidiPresetList midiPresetList(MIDIcontrolCodes& mapping);

class MidiRuntime {
  public:
    // Builds the mapping window hidden (its opening selects and loads the stored preset).
    explicit MidiRuntime(form1& window);
    ~MidiRuntime();

    // The one runtime of the program, or null before the main window's start-up made it.
    static MidiRuntime* current();

    MIDIcontrolCodes& mapping() { return *mapping_; }
    MidiInputQueue& queue() { return queue_; }
    MidiOutput& output() { return output_; }

    // After the connection is made: input to the queue, output to the chosen destination,
    // the preset row start-up chose selected and made live.
    void connect(MidiConnection& connection, int presetRow);
    // The main loop's MIDI step.
    void midiInput();
    // encodedecode.ZusendMidiCode: an output code with a value, under the selected preset.
    void ZusendMidiCode(std::int64_t code, std::int64_t value);
    // The quit: lamps dark, nothing queued any more.
    void close();

  private:
    class Functions;
    form1& window_;
    std::unique_ptr<MIDIcontrolCodes> mapping_;
    std::unique_ptr<Functions> functions_;
    MidiInputQueue queue_;
    MidiOutput output_;
    std::unique_ptr<MidiDispatcher> dispatcher_;
};
