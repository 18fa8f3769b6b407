#pragma once
// The cueing step machine: keeps the idle deck loaded with the play queue's next row, opened
// and paused at its cue point with its level, pitch and loop set, so that a transition can
// start it at once. Loading is cut into steps, one per call (the 100 ms cue timer calls it,
// and so do the cleanliness test and the re-cue request); commands that found the cue
// unfinished wait in the queue of deferred actions and run, oldest first, one per clean idle
// step.
//
// Steps: 0 idle (compare the deck with the next row), 11 new target (level of the track),
// 12 waiting up to 90 ticks for the fades on air, 1 preparing (loop, pitch, streams, empty
// rows), 2 opening, 3 waiting for the player, 4 checking the open, 5 finishing.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "mainwindow/onair/CueNextPorts.h"

class PlaylistQueue;

namespace onair {

// The window's state that the cueing reads and writes; arrays indexed by player index.
struct CueState {
    int& cueNextStep;
    bool& cueNextForceRecue;
    bool& cueNextBypassFadeDelay;
    QString& cueNextLastCued;
    QStringList& cueNextPostAction;
    bool& nextSongInProgress;
    bool& discreteoutput;
    bool& cueactive;
    std::array<int, 5>& fadenow;
    std::array<int, 5>& outvolset;
    std::array<int, 5>& outvol;
    std::array<double, 5>& outpitch;
    std::array<double, 2>& autoGainLev;
    int& masterLimit;
    double& mastervol;
    int& segueCount;
    QString& loadnext;
    QHash<std::int64_t, QString>& requestNotes;
};

struct CuePorts {
    CueRoles& roles;
    CuePlayers& players;
    CueLibrary& library;
    CueWindow& window;
    PlaylistQueue& queue;
};

class CueNext {
  public:
    static constexpr int kPeriod = 100;            // ms, the cue timer's normal period
    static constexpr int kRetryPeriod = 666;       // ms, between opens the player refused
    static constexpr std::int64_t kFadeWait = 90;  // ticks
    static constexpr double kShortTrack = 15.0;    // seconds: the row after is opened ahead
    static constexpr int kHurrySteps = 12;         // runs of one hurry at most
    static constexpr int kHandOverSteps = 11;      // runs after the media application is free
    // Failed opens in a row after which a held mouse button offers to clear the playlist.
    static constexpr int kMissingBeforeAsking = 5;

    CueNext(CueState& state, CuePorts ports) : s_(state), p_(ports) {}

    // One step (cueNextTasks), under its catch-all: a failing step is reported with its
    // number and the machine starts again from step 0.
    void tasks(std::int64_t now);
    // The idle deck does not hold the next row, fully cued; pushes the machine on when so.
    bool isDirty(std::int64_t now);
    // Asks for the idle deck to be cued again; `force` even when it holds the next row.
    void cueNext(bool force, std::int64_t now);
    // Runs the steps of a cue under way back to back, up to `kHurrySteps` of them, until the
    // cue ends or a step waits (for the player's load, or for the fades on air without the
    // bypass). A segue due soon need not wait a timer period for each step.
    void hurry(std::int64_t now);

    // The text of a command queued for a dirty cue that starts or moves on the playlist
    // (a transition, a segue, a start of the playlist or of the idle deck): it carries the
    // count of transitions made so far, so that a transition that comes before it runs makes
    // it stale. Run then, it would do again what that transition did: the row after on air
    // at once, a stop of the playlist just started, or a second track on air.
    static QString queuedText(const QString& name, int segueCount);
    // A queued action text as a command; one of those queued before the last transition
    // (its count differs from `segueCount`), and unknown texts, are no command.
    static CueAction parseAction(const QString& text, int segueCount);

    // Consecutive rows whose open failed.
    int missingCount() const { return missingCount_; }

    // What the operator and the play log are told of a row whose open failed with `code`
    // (its record and its path): the play log's line and the report window's message, added
    // once. Also of a track on air whose start gave no sound.
    static void tellFailedOpen(CueWindow& window, double code, std::int64_t record,
                               const QString& path, bool stream);

  private:
    void handOverMediaApplication(std::int64_t record);
    // True, with a re-cue asked for, when the idle deck's cue of `record` is at rest and its
    // file changed under it since its open.
    bool fileChangedUnderCue(std::int64_t record);
    void step(std::int64_t now);
    void idle();
    bool retarget();
    void newTarget(std::int64_t now);
    void waitForFades(std::int64_t now);
    void prepare();
    void open();
    void waitForPlayer();
    void checkOpen();
    // The row that did not open (`theNextRec_`, the next row) logged, reported once and
    // passed over; the row after it is cued.
    void passOver(double code, bool stream);
    // The idle deck's stream, started at its cue, failed to open: it is passed over; true
    // when so.
    bool passOverFailedStream();
    // While a transition runs: one that waits for the idle deck's stream ends when the stream
    // failed, the stream is passed over and the segue comes again for the row after it.
    void duringTransition();
    void finish();
    // Where the cued track starts: the global start time, else its own cue-in, whichever
    // first plays before its segue point (else the start of the file).
    double startPoint();
    void clearIdleDeck();
    void settle();  // back to idle with the one-shot flags cleared

    CueState& s_;
    CuePorts p_;
    CueDeck* deck_ = nullptr;
    std::int64_t theNextRec_ = 0;
    std::int64_t delayTimeout_ = 0;
    bool usePathForStream_ = false;
    int missingCount_ = 0;
};

}  // namespace onair
