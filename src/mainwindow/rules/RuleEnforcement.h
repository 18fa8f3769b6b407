#pragma once
// What happens to an upcoming row that breaks a separation or vocalist rule: in warn mode
// a warning on the row; in prevent mode the row is removed, replaced by the next track of
// its category, or moved down the playlist until the rule holds, within the attempt limits
// of one position (6 replacements, 10 moves; the attempt after that removes the row and
// ends the pass). Also the replacement itself, which the restriction steps use as well.
#include <QString>

#include "mainwindow/rules/RulesContext.h"

namespace rules {

class RuleEnforcement {
  public:
    // The limit that selects the vocalist stop test of the move instead of a time test.
    static constexpr int kVocalistLimit = -69;
    static constexpr int kMaxReplacements = 6;
    static constexpr int kMaxMoves = 10;

    explicit RuleEnforcement(RulesContext& context) : c_(context) {}

    // Handles the breach at `position`; `attempts` counts this one. Sets `recheck` when the
    // row at the position changed. False when the pass must end now.
    bool RulesRunEnforce(int position, int minutesApart, int attempts, bool& recheck,
                         const QString& warning, const QString& notice, int limitMinutes);

    // Replaces the selected row's track by the next in rotation of the category the row was
    // filled from (when the track is still in it), else of the track's first category.
    void RulesCatSwap();

  private:
    bool run(int position, int minutesApart, int attempts, bool& recheck, const QString& warning,
             const QString& notice, int limitMinutes);
    void moveDown(int minutesApart, bool& recheck, const QString& notice, int limitMinutes);
    bool moveReachedLimit(int minutesApart, int limitMinutes);
    void endOfPlaylist(const QString& notice);

    RulesContext& c_;
};

}  // namespace rules
