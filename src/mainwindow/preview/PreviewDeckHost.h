#pragma once
// What the preview deck works with: the preview player of the player host, the library's
// facts of the record, the preview strip of the main window, and the mixer.
#include <QString>
#include <cstdint>

#include "logging/StoppedSound.h"
#include "mainwindow/mixer/PreviewRouting.h"

// The player host's preview slot (player index 5).
class PreviewPlayer {
  public:
    virtual ~PreviewPlayer() = default;
    // openFile for the record: its length, a negative code, or 0 when the host has told
    // the operator of the failure itself.
    virtual double open(std::int64_t record) = 0;
    virtual void clear() = 0;
    virtual bool isPlaying() const = 0;
    virtual double position() const = 0;              // seconds
    virtual std::int64_t loadedRecord() const = 0;    // dbRecord of the player
    virtual double scaleFactor() const { return 1; }  // of engines that count in their units
    virtual void setOutput(const QString& role) = 0;
    virtual void changeVolume(std::int64_t balance, std::int64_t level) = 0;
    virtual void pauseAt(double seconds) = 0;
    virtual void play() = 0;
    virtual void playAt(double seconds) = 0;  // also starts a player that stopped at the end
    virtual void setRate(double rate) = 0;
    // How its start at `from` seconds ended, once it no longer plays: its file gave out, or
    // not. An engine that cannot tell answers that it did not.
    virtual stoppedsound::Stop soundStop(double /*from*/) const { return {}; }
    // It plays a stream whose open failed once started (refused, no such host, an HTTP
    // error, no sound in the answer): nothing will be heard of it.
    virtual bool streamOpenFailed() const { return false; }
};

// The record's facts, from the library object.
class PreviewLibrary {
  public:
    virtual ~PreviewLibrary() = default;
    virtual bool isStream(std::int64_t record) const = 0;
    // getSongFile: resolves the record's file (asking the operator about a missing one);
    // false when there is no file that exists.
    virtual bool resolveFile(std::int64_t record) = 0;
    virtual QString titleAndArtist(std::int64_t record) const = 0;
    virtual QString bpm(std::int64_t record) const = 0;
    virtual void setBpm(std::int64_t record, const QString& text) = 0;
    virtual int volumeLevel(std::int64_t record) const = 0;
    virtual double cueInSeconds(std::int64_t record) const = 0;
    virtual QString pitchOffset(std::int64_t record) const = 0;  // percent; empty for none
};

// The preview strip and the window around it.
class PreviewStrip {
  public:
    virtual ~PreviewStrip() = default;
    // Idle: the strip hidden but its button (dark) and the empty title; the logo shown when
    // enabled; the track editor's play button back to its play icon.
    virtual void showIdle() = 0;
    // Previewing: the strip shown with the title, the BPM and "0:00", the volume knob set
    // (running its volume law), the window redrawn at once before the file opens.
    virtual void showPreviewing(const QString& titleAndArtist, const QString& bpm, int volume) = 0;
    virtual bool idle() const = 0;  // the logo shows: the strip is not running
    virtual QString timeText() const = 0;
    virtual void setTimeText(const QString& text) = 0;  // redrawn at once
    virtual void setKnobMaximum(std::int64_t hundredths) = 0;
    virtual void setKnobPosition(std::int64_t hundredths) = 0;  // raises no change event
    virtual void showTappedBpm(const QString& bpm) = 0;         // in the tapped colour
    virtual bool locked() const = 0;                            // previewLock
};

class PreviewDeckHost {
  public:
    virtual ~PreviewDeckHost() = default;
    virtual previewrouting::Inputs routing() const = 0;
    virtual void reapplyCrossfader() = 0;  // Mixer.pan_click(True)
    // The shared alert with the two lines of the playback error of the open's code.
    virtual void reportOpenFailure(std::int64_t record, double openResult) = 0;
    // The report window's lines of a preview whose file gave out as it played.
    virtual void tellSoundStopped(std::int64_t record, const stoppedsound::Stop& stop) = 0;
    virtual double tapBpm() = 0;        // one tap of the tap tempo; the series' BPM
    virtual void restartBpmSave() = 0;  // the 3 s countdown to the tag write
};
