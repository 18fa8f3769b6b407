#pragma once
// The preview deck: the selected library track on the preview player, away from the air,
// from its cue-in; the strip's clock relative to the cue-in; the jumps; the BPM tap; and the
// preview following the selection. The window's eplay (the loaded length, 0 for none) is
// the one sign, shared with the track editor's preview, that the preview player is busy.
#include <QString>
#include <cstdint>

#include "mainwindow/preview/PreviewDeckHost.h"

// The window's fields of the preview.
struct PreviewFields {
    double& eplay;
    std::int64_t& previewRecord;
    double& previewpitch;
    bool& splitMixPreviewMode;
    const std::int64_t& currentSelectedRecord;
    const int& mastercuevol;  // 0..511, 256 unity
};

class PreviewDeck {
  public:
    PreviewDeck(PreviewPlayer& player, PreviewLibrary& library, PreviewStrip& strip,
                PreviewDeckHost& host, PreviewFields fields)
        : player_(player), library_(library), strip_(strip), host_(host), f_(fields) {}

    // Each reports a failure under its window method's name and ends there.
    void previewToggle();  // stops a loaded preview, else previews the selection
    // The window's side of a stop: no preview runs, the Preview button dark, the strip idle,
    // the crossfader's pan back; the player keeps what it holds. The track editor stops its
    // own preview so, its track staying cued for its bar and Mark buttons.
    void release();
    void previewTimer();   // the strip's knob and clock, at most once a twelfth of a second
    void previewEnding();  // 15 s before the end
    void previewForward();
    void previewRewind();
    void previewSetBPM();
    // The operator moved the position knob: the preview plays on from there at its record's
    // stored pitch.
    void seek(double seconds);
    // The button refresh after a change of selection: a loaded preview follows it unless
    // locked, the track editor is open or the row is a break or marker.
    void followSelection(std::int64_t selectedRaw, bool editorOpen);
    // A program deck started (the playlist with it) while the preview plays: on an output the
    // two share, they part now, the preview left and the program right, as for a preview
    // started while the program plays; centred, the preview would go out with the program.
    void programStarted();

    static constexpr double kStepSeconds = 5;
    static constexpr double kEndingSeconds = 15;

  private:
    class Steps;
    void stop();
    bool endedByItsFile();
    bool streamFailed();
    void start();
    void restartOnSelection();
    void jumpTo(double seconds);
    void timer();

    PreviewPlayer& player_;
    PreviewLibrary& library_;
    PreviewStrip& strip_;
    PreviewDeckHost& host_;
    PreviewFields f_;
    std::int64_t lastTwelfth_ = 0;  // the last drawn Floor(12 x position)
    double startedAt_ = 0;          // the cue-in the preview started from, in seconds
};

// The strip's clock for d seconds from the cue-in: whole seconds toward minus infinity,
// "m:ss" (minutes unpadded), "-" before times ahead of the cue-in: 187.4 "3:07", -0.5
// "-0:01".
QString previewClockText(double secondsFromCueIn);
