/*
 * Carries out the response to one rule breach on a playlist row and tells the calling pass,
 * through the return value and `recheck`, whether to stop, look again or go on. The row is
 * selected first; removal, swap and downward move then work on the selection rather than on a
 * position. The caller's attempt count bounds swapping and moving, so a breach that neither can
 * cure ends in a removal.
 */
#include "mainwindow/rules/RuleEnforcement.h"

#include "core/CatchAll.h"

namespace rules {
namespace {

using Action = RulesSettings::Action;

QString missingCategoryText(const QString& category) {
    return QStringLiteral("Rules: Could not replace track due to missing category \u201C") +
           category + QStringLiteral("\u201D.");
}

}  // namespace

bool RuleEnforcement::RulesRunEnforce(int position, int minutesApart, int attempts, bool& recheck,
                                      const QString& warning, const QString& notice,
                                      int limitMinutes) {
    return catchAll(
        "form1.RulesRunEnforce",
        [&] {
            return run(position, minutesApart, attempts, recheck, warning, notice, limitMinutes);
        },
        false);
}

bool RuleEnforcement::run(int position, int minutesApart, int attempts, bool& recheck,
                          const QString& warning, const QString& notice, int limitMinutes) {
    RulesPlaylist& list = c_.playlist;
    if (c_.settings.warn()) {
        // `recheck` is left untouched, so a warning alone does not make the walk look at the row
        // again.
        list.setRuleWarning(position, warning, list.CuedRecord(position));
        return true;
    }
    switch (c_.settings.action) {
        case Action::Remove:
            list.select(position);
            list.removeSelected();
            recheck = true;
            return true;
        case Action::Replace:
            list.select(position);
            recheck = true;
            // `recheck` is set even when the swap finds no other track, so a fruitless swap still
            // asks for another look and counts towards the removal below.
            if (attempts <= kMaxReplacements) {
                RulesCatSwap();
                return true;
            }
            list.removeSelected();
            return false;
        case Action::MoveDown:
            list.select(position);
            if (attempts <= kMaxMoves) {
                // moveDown sets `recheck` itself, because a row that is already last does not move
                // at all.
                moveDown(minutesApart, recheck, notice, limitMinutes);
                return true;
            }
            list.removeSelected();
            recheck = true;
            return false;
    }
    return true;
}

void RuleEnforcement::moveDown(int minutesApart, bool& recheck, const QString& notice,
                               int limitMinutes) {
    RulesPlaylist& list = c_.playlist;
    for (;;) {
        // cueCount() is also the last position, so a row there has nothing below it to swap with.
        // Each move raises the position by one, which brings the loop to this end.
        if (list.selectedPosition() >= list.cueCount()) {
            endOfPlaylist(notice);
            return;
        }
        list.moveSelectedDown();
        recheck = true;
        if (moveReachedLimit(minutesApart, limitMinutes)) return;
    }
}

bool RuleEnforcement::moveReachedLimit(int minutesApart, int limitMinutes) {
    RulesPlaylist& list = c_.playlist;
    const int position = list.selectedPosition();
    if (limitMinutes == kVocalistLimit) {
        // Stops below the first track whose vocalist differs; breaks and markers never stop.
        const Index above = list.CuedRecord(position - 1);
        const Index moved = list.selectedRecord();
        return above > 0 && moved >= 1 &&
               c_.library.vocalist(above).compare(c_.library.vocalist(moved),
                                                  Qt::CaseInsensitive) != 0;
    }
    // With a limit of 60 and a clash 45 minutes apart, the move stops once the row starts more
    // than 35 minutes from now: 35 + 45 only equals 60 + 20.
    return list.calcSelTime(position) / 60.0 + minutesApart > limitMinutes + 20;
}

void RuleEnforcement::endOfPlaylist(const QString& notice) {
    // The track stays where it is; a later pass moves it further once rows follow.
    if (!c_.window.loadnext().isEmpty()) {
        c_.window.loadNextPlaylist(false);
        return;
    }
    c_.window.displayline(notice + QStringLiteral("\r\r"));
}

void RuleEnforcement::RulesCatSwap() {
    catchAll("form1.RulesCatSwap", [&] {
        RulesPlaylist& list = c_.playlist;
        const int position = list.selectedPosition();
        const Index old = list.CuedRecord(position);
        if (old < 1) return;
        const QString categories = c_.library.categories(old);
        const QString meta = list.rowMeta(position, QStringLiteral("category"));
        // Both sides are framed in slashes so that whole names match: "Rock" is found in
        // "Pop/Rock" but not in "Soft Rock".
        const bool fromMeta =
            !meta.isEmpty() &&
            (u'/' + categories + u'/').contains(u'/' + meta + u'/', Qt::CaseInsensitive);
        const QString category = fromMeta ? meta : categories.section(u'/', 0, 0);
        if (category.isEmpty()) return;
        if (!c_.library.categoryExists(category)) {
            c_.window.logLineWithTimeStamp(missingCategoryText(category));
            c_.log.writeLine(missingCategoryText(category));
            return;
        }
        Index next = c_.library.nextInRotation(category);
        // Asking advances the rotation, so a second call can get past the track already in the
        // row. If both calls give that track, the row stays as it is.
        if (next == old) next = c_.library.nextInRotation(category);
        if (next < 1 || next == old) return;
        list.replaceTrack(position, next);
        c_.library.reconcileTrack(old, category);
    });
}

}  // namespace rules
