#pragma once
// The hardware controllers a deck reports to: the lamps of a MIDI controller (sent with the
// active preset's output codes) and of the DAC-3, and the time, pitch, BPM and position
// displays of the DAC-3 and the Denon DN-HC4500. The program installs the senders with
// Seam<DeckControllerSink>::install; until then DeckControllerSinkDefaults sends nothing.
#include <QString>

#include "platform/Seam.h"

class DeckControllerSink {
  public:
    virtual ~DeckControllerSink() = default;

    // The deck lamps of a MIDI preset, each in a left and a right form.
    enum class MidiLamp { VUMeter, PlayPause, PlayPauseBlink, Cue, PitchLock };
    // One MIDI lamp message; `value` is the preset's light-on or light-off value, or the
    // meter value. A lamp the preset maps to no code (0) is not sent.
    virtual void midiLamp(MidiLamp lamp, bool left, bool on) = 0;
    virtual void midiMeter(bool left, int value) = 0;
    // One DAC-3 output report, three hexadecimal bytes separated by blanks ("90 1C 00");
    // dropped while no DAC-3 is connected.
    virtual void dac3Report(const QString& hex) = 0;

    // The time display (what the deck's large label shows): the deck side, intro seconds
    // left, minutes, seconds, hundredths, whether the hundredths are valid, and whether the
    // time is a time left.
    virtual void updateTime(bool left, long long intro, long long minutes, long long seconds,
                            long long hundredths, bool hundredthsValid, bool remaining) = 0;
    // The time left (the segue point's in automatic mode), sent on every draw of a loaded
    // deck whichever of its labels shows it: the DAC-3 shows this time only.
    virtual void timeLeft(bool left, long long minutes, long long seconds) = 0;
    // The pitch as a percent deviation (1.05 shows as 5).
    virtual void updatePitch(bool left, double percent) = 0;
    // The heard BPM.
    virtual void updateBPM(bool left, double bpm) = 0;
    // The play position after a seek on the waveform.
    virtual void updatePosition(bool left, double seconds, double length) = 0;
    // The title of the track the deck shows (trimmed), and the deck's displays blanked when
    // it shows no track.
    virtual void trackName(bool left, const QString& title) = 0;
    virtual void resetDisplay(bool left) = 0;
};

// No controllers: nothing is sent. Also the base of a sink that sends only some messages.
class DeckControllerSinkDefaults : public DeckControllerSink {
  public:
    void midiLamp(MidiLamp, bool, bool) override {}
    void midiMeter(bool, int) override {}
    void dac3Report(const QString&) override {}
    void updateTime(bool, long long, long long, long long, long long, bool, bool) override {}
    void timeLeft(bool, long long, long long) override {}
    void updatePitch(bool, double) override {}
    void updateBPM(bool, double) override {}
    void updatePosition(bool, double, double) override {}
    void trackName(bool, const QString&) override {}
    void resetDisplay(bool) override {}
};
template <>
struct SeamDefault<DeckControllerSink> {
    using type = DeckControllerSinkDefaults;
};
