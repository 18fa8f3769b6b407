#pragma once
// One rules check pass over the next three upcoming rows of the playlist: for each row, with
// its predicted start, the separation rules (artist, album, title, same hour as yesterday),
// then the track's own play-date and daypart restrictions, then the vocalist limits. A broken
// separation rule or vocalist limit goes to enforcement; a restricted track is replaced or
// removed by the pass itself. Position 1 is
// left alone while the next deck already plays it. When the playlist has run out, the
// queued next playlist is loaded, or the playlist loops when Loop Playlist is on.
//
// A second pass while one runs returns at once (`semaphore`); today's log file is read into
// the rules' lines by the first pass of the run only (`todayLogRead`). When the cue point
// moves during the pass (a load that ran the main loop), the walk re-bases on the same row.
#include "mainwindow/rules/RuleEnforcement.h"
#include "mainwindow/rules/RulesContext.h"
#include "mainwindow/rules/SeparationRules.h"

namespace rules {

class RulesCheckPass {
  public:
    // Rows examined: positions 1 to 3.
    static constexpr int kPositions = 3;

    RulesCheckPass(RulesContext& context, bool& semaphore, bool& todayLogRead)
        : c_(context), enforcement_(context), semaphore_(semaphore), todayLogRead_(todayLogRead) {}

    void RulesRunCheck();
    // Whether the rules apply to the row at the position: a library track, not fetched by a
    // URL event, not in an excluded category, not marked "rules" "ignore", and (when the
    // rules replace) in some category.
    bool RulesCheckEnforceTrack(int position);

  private:
    struct Walk {
        int position = 0;
        int limit = kPositions + 1;
        int attempts = 0;
        bool recheck = false;
        QDateTime predictedStart;
        RowTrack row;
    };
    enum class Restriction { PlayDate, Daypart };

    void readLogLines();
    // False when the pass ended early.
    bool walk();
    bool advance(Walk& w);
    bool examine(Walk& w);
    bool separationRule(separation::Rule rule, Walk& w);
    bool restrictionStep(Restriction which, Walk& w);
    bool allowed(Restriction which, Index record);
    // The run of male or female vocalists that would end with the row at the position: the
    // played run (which holds the track on air) and the upcoming rows down to it; breaks,
    // markers and rows the rules leave alone neither count nor break the run.
    bool vocalistStep(Walk& w);
    QString restrictionText(Restriction which, Index record);
    void endOfPlaylist();
    RowTrack rowTrack(Index record) const;

    RulesContext& c_;
    RuleEnforcement enforcement_;
    bool& semaphore_;
    bool& todayLogRead_;
};

}  // namespace rules
