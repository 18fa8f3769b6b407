/*
 * Joins the parts of the running MIDI. The input handler queues each packet, midiInput() later
 * drains the queue into the dispatcher, and the dispatcher runs the mapped functions and reaches
 * the mapping window through Hooks. Lamps and displays leave through output_, which connect()
 * attaches to the start-up's connection. close() comes last, since it still needs that output and
 * the selected preset.
 */
#include "devices/MidiRuntime.h"

#include "controls/bigtext.h"
#include "core/CatchAll.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiLog.h"
#include "devices/MidiStartup.h"
#include "tools/DebugLog.h"

namespace {

MidiRuntime*& currentRuntime() {
    static MidiRuntime* runtime = nullptr;
    return runtime;
}

}  // namespace

MidiPresetList midiPresetList(MIDIcontrolCodes& mapping) {
    MidiPresetList list;
    // A default list already holds "None"; left in, it would move every row one place against
    // deviceList.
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

// The dispatcher's learn mode and console are the mapping window's; its log is the debug
// log; its alert is the shared one.
class MidiRuntime::Hooks final : public MidiDispatchHooks {
  public:
    explicit Hooks(MIDIcontrolCodes& mapping) : mapping_(mapping) {}
    bool learning() override { return mapping_.MidiLearnSet; }
    bool consoleOn() override { return mapping_.consoleOn; }
    void learnData(std::int64_t status, std::int64_t number, std::int64_t value, bool shift,
                   const QString& leftPads, const QString& rightPads) override {
        mapping_.MidiLearnData(status, number, value, shift, {leftPads, rightPads});
    }
    void logline(const QString& text) override { debuglog::logline(text); }
    bool answerOkAlert() override { return bigtext::instance().answerOkOnly(); }

  private:
    MIDIcontrolCodes& mapping_;
};

// Members are built in the header's order, because the hooks need the mapping window and the
// dispatcher needs the functions and hooks. makeFunctions receives this runtime before output_ and
// dispatcher_ exist, so it may keep the reference but must not use those two yet.
MidiRuntime::MidiRuntime(const FunctionsFactory& makeFunctions)
    : mapping_(std::make_unique<MIDIcontrolCodes>()),
      hooks_(std::make_unique<Hooks>(*mapping_)),
      functions_(makeFunctions(*this)),
      dispatcher_(std::make_unique<MidiDispatcher>(*functions_, hooks_.get())),
      denonDisplay_([this](int status, int controller, int value) {
          output_.midiSendNote(status, controller, value);
      }) {
    currentRuntime() = this;
}

MidiRuntime::~MidiRuntime() {
    // A runtime built later has taken this place over, and the end of an older one must not clear
    // it.
    if (currentRuntime() == this) currentRuntime() = nullptr;
}

QString MidiRuntime::noSequencerNote() {
    return QStringLiteral("MIDI is off: the ALSA sequencer (/dev/snd/seq) could not be opened.");
}

MidiRuntime* MidiRuntime::current() { return currentRuntime(); }

void MidiRuntime::connect(MidiConnection& connection, int presetRow) {
    const auto& rows = mapping_->presetMenu().rows();
    // A row outside the menu, or the separator, falls back to row 0, "None".
    if (presetRow < 0 || presetRow >= int(rows.size()) ||
        rows[std::size_t(presetRow)].kind == MidiPresetRow::Kind::Separator)
        presetRow = 0;
    if (presetRow != mapping_->selectedRow()) mapping_->selectRow(presetRow);
    // Stands outside the test above, so the values are made live even when the chosen row was
    // selected already.
    mapping_->updateValues();
    // The connection keeps ownership of the client and must outlive its use here; the pointer may
    // be null when there is no sequencer.
    output_.attach(connection.client.get(), connection.currentDest);
    // startMidi() leaves this false without an open client, so close() then sends nothing.
    denonHC4500_ = connection.denonHC4500;
    if (connection.clientMissing()) {
        // Said in the debug log and in the mapping window too; the opening's notice says it
        // to the operator.
        const QString note = noSequencerNote();
        qCDebug(lcMidi).noquote() << note;
        mapping_->setSequencerNote(note);
        return;
    }
    sources_ = connection.sources;
    lastSource_.reset();
    mapping_->inputSource = [this] { return lastSource(); };
    connection.client->setInputHandler(
        [this](const platform::midi::Endpoint& source, const QByteArray& bytes) {
            catchAll("MyMidiPort.Read", [&] {
                // The handler only notes the sender and queues the bytes; mapped functions wait
                // for midiInput().
                lastSource_ = source;
                queue_.appendPacket(bytes);
            });
        });
}

std::optional<platform::midi::Endpoint> MidiRuntime::lastSource() const {
    if (!lastSource_) return std::nullopt;
    // The packet's endpoint serves for its address alone. The entry returned is the one listed at
    // start-up, which carries the device's names.
    for (const platform::midi::Endpoint& e : sources_)
        if (e.sameAddress(*lastSource_)) return e;
    return std::nullopt;
}

void MidiRuntime::midiInput() {
    queue_.drain([this](const std::deque<std::int64_t>& d, std::size_t first, std::size_t last) {
        dispatcher_->midiStuff(d, first, last);
    });
}

// The leading "::" reaches the free function of the same name; without it the call would find this
// two-argument method and not compile.
void MidiRuntime::ZusendMidiCode(std::int64_t code, std::int64_t value) {
    ::ZusendMidiCode(output_, code, value, mapping_->selectedCaption());
}

void MidiRuntime::close() {
    // Comes before the write-back and the lamp messages, so the queue already knows of the quit
    // while they run.
    queue_.setQuitting(true);
    catchAll("MIDIcontrolCodes.CancelClose", [this] { mapping_->quitWriteBack(); });
    // Only the DN-HC4500 keeps its lamps lit by itself; no other controller is sent anything.
    if (!denonHC4500_) return;
    catchAll("DenonHC4500.ResetDisplay", [this] {
        denonDisplay_.ResetDisplay(false);
        denonDisplay_.ResetDisplay(true);
    });
    // Blinking and steady play are separate codes, so each deck needs three messages. They go out
    // under the caption of the preset still selected.
    for (std::int64_t code :
         {MIDIcc::outLeftPlayPauseBlink, MIDIcc::outLeftPlayPause, MIDIcc::outLeftCue,
          MIDIcc::outRightPlayPauseBlink, MIDIcc::outRightPlayPause, MIDIcc::outRightCue})
        ZusendMidiCode(code, MIDIcc::outLightOff);
}
