#pragma once
// The playback preferences that the start-up preparation restores after the settings of the
// main window: the global track end and start times (sections 14) and the preview volume,
// automatic volume control, discrete outputs and Keynote shortcuts (section 15). The rules
// and the server logging are restored by the preferences window's own pages when it is made
// (they read the same settings), so this reads only what lives outside them.
#include <QString>
#include <set>

// The global track times: a longest play before the segue, and one cue-in point for every
// track. The times are stored as the field shows them, "mm:ss".
struct GlobalTrackTimes {
    bool endOn = false;
    QString endTime;
    bool startOn = false;
    QString startTime;

    // Seconds of a "mm:ss" text ("3:30" and "03:30" alike); a text without a colon is read
    // as seconds, and one that is no time as 0.
    static double seconds(const QString& text);
};

struct StartupPreferences {
    // Section 14.
    GlobalTrackTimes times;
    // Section 15.
    int previewVolume = 256;  // the preview knob and mastercuevol
    bool autoGain = true;
    bool discreteOutput = false;  // as stored; the window keeps it off while both decks share
                                  // one output and channel
    bool keynoteShortcuts = false;

    void globalTimes();       // section 14
    void playbackSwitches();  // section 15

    // The notice shown at every start while either global time is on.
    bool warningDue() const { return times.endOn || times.startOn; }
    static QString globalTimesWarning();

    bool applied(int section) const { return applied_.count(section) != 0; }

  private:
    std::set<int> applied_;
};
