/*
 * Carries MIDI both ways between a connection and the main window. The input handler installed by
 * connect only queues packets; midiInput later drains them into the dispatcher, which runs the
 * mapped functions on the window, decks and mixer through Functions. Going out, ZusendMidiCode
 * adds the selected preset's caption to a code and sends it through the output that connect
 * attached. close stops the queue first and darkens the deck lamps last.
 */
#include "mainwindow/midi/MidiRuntime.h"

#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "mainwindow/commands/MIDIcc.h"
#include "mainwindow/form1.h"
#include "mainwindow/midi/MIDIcontrolCodes.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/startup/MidiStartup.h"

namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign it through the
// same function that current() reads.
MidiRuntime*& currentRuntime() {
    static MidiRuntime* runtime = nullptr;
    return runtime;
}

}  // namespace

// The functions a mapped control runs on the main window, its decks and its mixer. Buttons
// act on a press (value above 0). Functions whose window parts are not built yet (the jog
// wheels, the faders and knobs with their input modes, loops and cue memories, the library
// list moves, the microphone, events and breaks) do nothing.
class MidiRuntime::Functions final : public MidiFunctionTarget {
  public:
    Functions(form1& window, MidiRuntime& runtime) : w_(window), runtime_(runtime) {}

    void run(const MidiFunctionCall& call) override {
        if (call.value <= 0) return;
        const QString& f = call.function;
        // "RightCue" gives the right deck and the name "Cue". A function without a side prefix
        // gets the left deck and keeps its whole name: "PlaylistStart" equals no deck name, so it
        // passes on to generalFunction.
        Controler* deck =
            f.startsWith(QLatin1String("Right")) ? w_.ControllerRight : w_.ControllerLeft;
        const QString name = f.startsWith(QLatin1String("Left"))    ? f.mid(4)
                             : f.startsWith(QLatin1String("Right")) ? f.mid(5)
                                                                    : f;
        // False means no deck or an unknown name. The general functions are then tried with the
        // full text, prefix included, and a name unknown there too is dropped silently.
        if (deckFunction(deck, name)) return;
        generalFunction(f);
    }

    void shiftLamps(bool held) override {
        // Both shift lamps follow the one held state, whichever side's key was pressed.
        const std::int64_t v = held ? MIDIcc::outLightOn : MIDIcc::outLightOff;
        runtime_.ZusendMidiCode(MIDIcc::LeftShift, v);
        runtime_.ZusendMidiCode(MIDIcc::RightShift, v);
    }

  private:
    bool deckFunction(Controler* deck, const QString& name) {
        if (deck == nullptr) return false;
        if (name == QLatin1String("PlayPause")) {
            if (deck->playing)
                deck->pause_click();
            else
                deck->play_click();
        } else if (name == QLatin1String("Play")) {
            deck->play_click();
        } else if (name == QLatin1String("Pause")) {
            deck->pause_click();
        } else if (name == QLatin1String("StopCue")) {
            deck->cuebutt_click();
        } else if (name == QLatin1String("Cue")) {
            deck->CueMarkHere();
        } else if (name == QLatin1String("Rewind")) {
            deck->setPosition(-5.0);
        } else if (name == QLatin1String("FastForward")) {
            deck->setPosition(5.0);
        } else if (name == QLatin1String("AutoBPMmatch")) {
            deck->matchbpm_click();
        } else if (name == QLatin1String("TimeToggle")) {
            deck->swapTimeDisplay();
        } else if (name == QLatin1String("PreviewMode")) {
            // The mixer takes 0 for the left deck and 1 for the right. Without a mixer window
            // nothing happens, yet the function still counts as handled.
            if (w_.mixerWin) w_.mixerWin->mixPreview_click(deck == w_.ControllerLeft ? 0 : 1, true);
        } else {
            return false;
        }
        return true;
    }

    void generalFunction(const QString& f) {
        if (f == QLatin1String("AdvanceSegue")) {
            w_.segway_clicked();
        } else if (f == QLatin1String("PlaylistStart")) {
            // Start and stop share one click handler, so the state is checked first: a second
            // PlaylistStart while the playlist runs must not reach it.
            if (!w_.playlistStarted) w_.playstart_click();
        } else if (f == QLatin1String("PlaylistStop")) {
            if (w_.playlistStarted) w_.playstart_click();
        } else if (f == QLatin1String("PlaylistCueBack")) {
            w_.pl_rew_click();
        } else if (f == QLatin1String("PlaylistCueForward")) {
            w_.pl_ff_click();
        } else if (f == QLatin1String("AutoSegToggle")) {
            w_.autoseg_click();
        }
    }

    form1& w_;
    MidiRuntime& runtime_;
};

// Row numbers match those of the preset menu, because a separator keeps a row of its own instead
// of being skipped; connect indexes the menu by the same numbers. With an empty menu the default
// list replaces everything, the copied devices included.
MidiPresetList midiPresetList(MIDIcontrolCodes& mapping) {
    MidiPresetList list;
    // A new list already carries its default row, which must go before the menu's rows are
    // appended.
    list.rows.clear();
    for (const MidiPresetRow& row : mapping.presetMenu().rows()) {
        // The separator is no preset: a caption no stored name can equal.
        list.rows << (row.kind == MidiPresetRow::Kind::Separator ? QStringLiteral("\n")
                                                                 : row.caption);
    }
    list.deviceList = mapping.devices();
    // Before the data folder is known the menu is empty: "None" alone.
    if (list.rows.isEmpty()) list = MidiPresetList{};
    return list;
}

MidiRuntime::MidiRuntime(form1& window)
    : window_(window),
      mapping_(std::make_unique<MIDIcontrolCodes>()),
      functions_(std::make_unique<Functions>(window, *this)),
      dispatcher_(std::make_unique<MidiDispatcher>(*functions_)) {
    // Published in the body, after the members are built, so current() never yields a runtime
    // whose members are still missing.
    currentRuntime() = this;
}

MidiRuntime::~MidiRuntime() {
    // Clears the pointer only if it still names this object, so a runtime made later stays
    // reachable. It happens before the members are destroyed.
    if (currentRuntime() == this) currentRuntime() = nullptr;
}

MidiRuntime* MidiRuntime::current() { return currentRuntime(); }

void MidiRuntime::connect(MidiConnection& connection, int presetRow) {
    // A negative row, a row past the end or a separator falls back to row 0: with 5 rows, 5
    // becomes 0 while 4 is kept.
    const auto& rows = mapping_->presetMenu().rows();
    if (presetRow < 0 || presetRow >= int(rows.size()) ||
        rows[std::size_t(presetRow)].kind == MidiPresetRow::Kind::Separator)
        presetRow = 0;
    // Selecting is skipped for the row already selected, but updateValues runs in either case, so
    // the mapping is made live even then.
    if (presetRow != mapping_->selectedRow()) mapping_->selectRow(presetRow);
    mapping_->updateValues();
    output_.attach(connection.client.get(), connection.currentDest);
    // Without a client there is no input to listen to; the preset has been applied by this point
    // all the same.
    if (connection.clientMissing()) return;
    connection.client->setInputHandler(
        [this](const platform::midi::Endpoint&, const QByteArray& bytes) {
            // Only queues the bytes; the mapped functions wait for midiInput. The handler captures
            // this runtime and must not be called after its end. catchAll keeps an exception from
            // escaping into the MIDI client.
            catchAll("MyMidiPort.Read", [&] { queue_.appendPacket(bytes); });
        });
}

void MidiRuntime::midiInput() {
    queue_.drain([this](const std::deque<std::int64_t>& d, std::size_t first, std::size_t last) {
        dispatcher_->midiStuff(d, first, last);
    });
}

// The leading :: in the body selects the free function; without it this member would hide that
// name and the four-argument call would not compile.
void MidiRuntime::ZusendMidiCode(std::int64_t code, std::int64_t value) {
    ::ZusendMidiCode(output_, code, value, mapping_->selectedCaption());
}

void MidiRuntime::close() {
    queue_.setQuitting(true);
    // Wrapped on its own, so that a failed write-back does not keep the lamps below from being
    // switched off.
    catchAll("MIDIcontrolCodes.CancelClose", [this] { mapping_->quitWriteBack(); });
    for (std::int64_t code :
         {MIDIcc::outLeftPlayPauseBlink, MIDIcc::outLeftPlayPause, MIDIcc::outLeftCue,
          MIDIcc::outRightPlayPauseBlink, MIDIcc::outRightPlayPause, MIDIcc::outRightCue})
        ZusendMidiCode(code, MIDIcc::outLightOff);
}
