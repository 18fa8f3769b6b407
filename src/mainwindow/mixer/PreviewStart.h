#pragma once
// The preview deck's start, from opening the selected record on the preview player to
// hearing it: open, then, only when the open succeeded, route, level, cue and play at the
// record's pitch. A failed open stops the preview (and, unless the player host has told the
// operator already, tells why); nothing of a failed open is ever played.
#include <QString>
#include <cstdint>

#include "mainwindow/mixer/PreviewRouting.h"

// What the start needs of the player host and the main window, on the preview's player.
class PreviewSteps {
  public:
    virtual ~PreviewSteps() = default;
    // AVEngine.openFile for the record on the preview player: its length, or a negative
    // code, or 0 when the host reported the failure itself.
    virtual double openRecord(std::int64_t record) = 0;
    virtual void setOutput(const QString& role) = 0;
    virtual void changeVolume(std::int64_t balance, std::int64_t level) = 0;
    // Split cue mode on and the crossfader re-applied, so that the decks move to the right.
    virtual void enterSplitMix() = 0;
    // Cues at the record's cue-in, starts, and gives the rate.
    virtual void cueAndPlay(double cueInSeconds, double rate) = 0;
    // The preview's stop: the player cleared and the preview strip reset.
    virtual void stopPreview() = 0;
    // The operator is told why the record could not be opened.
    virtual void reportOpenFailure(std::int64_t record, double openResult) = 0;
};

struct PreviewTrack {
    std::int64_t record = 0;
    int volumeLevel = 255;  // the record's volume level
    double cueInSeconds = 0;
    double pitchOffsetPercent = 0;
};

// The preview's level: the record's volume level at the preview volume (256 unity).
std::int64_t previewLevel(int volumeLevel, int masterCueVolume);

// Runs the start; returns the open's result (form1.eplay's new value), 0 after a failure.
double startPreview(PreviewSteps& steps, const PreviewTrack& track,
                    const previewrouting::Inputs& routing, int masterCueVolume);
