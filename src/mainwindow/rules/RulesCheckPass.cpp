/*
 * Examines the next rows of the playlist one position at a time and has breaches dealt with as
 * they are found. A Walk carries the state: advance picks the position, and examine runs the
 * separation rules, the restrictions and the vocalist limits in that order. A step may change the
 * row and set `recheck`, which keeps advance from moving on, so later steps read the row again. A
 * step that returns false stops the whole pass, and the end-of-playlist work is then skipped.
 */
#include "mainwindow/rules/RulesCheckPass.h"

#include <QLocale>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"

namespace rules {
namespace {

using separation::Rule;

// Artist has to stay first: separationRule reuses the row read by examine for that rule alone.
constexpr Rule kSeparationRules[] = {Rule::Artist, Rule::Album, Rule::Title, Rule::SameHour};

bool equal(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

void RulesCheckPass::RulesRunCheck() {
    if (semaphore_) return;
    semaphore_ = true;
    // Whatever way the pass ends, early, normally or by an error, the guard is cleared.
    catchAll("form1.RulesRunCheck", [this] {
        c_.playlist.clearRuleWarnings();
        readLogLines();
        if (walk()) endOfPlaylist();
    });
    semaphore_ = false;
}

void RulesCheckPass::readLogLines() {
    if (!todayLogRead_) {
        // Set before the read, so a missing or unreadable file is not tried again by later passes.
        todayLogRead_ = true;
        if (c_.log.rulesLogData().isEmpty())
            playlog::appendFile(c_.log.logFile(), c_.log.rulesLogData());
    }
    // Yesterday's lines have no such flag: while the rule is on and the list is empty, each pass
    // tries the file again.
    if (c_.settings.sameHour && c_.log.rulesLogDataYesterday().isEmpty())
        playlog::appendFile(c_.log.logFileYesterday(), c_.log.rulesLogDataYesterday());
}

bool RulesCheckPass::walk() {
    Walk w;
    // Positions count from the cue point as it stands at each turn.
    for (;;) {
        if (!advance(w)) return true;
        // Breaks and markers have negative records and a position past the end gives 0, so these
        // are stepped over.
        if (c_.playlist.CuedRecord(w.position) > 0 && !examine(w)) return false;
        // The player and tag threads go on between two rows.
        QThread::yieldCurrentThread();
    }
}

// The next position to examine, or the same one again after a change; false at the end.
bool RulesCheckPass::advance(Walk& w) {
    if (w.position == w.limit) return false;
    const int count = c_.playlist.cueCount();
    // With five rows the limit stays 4 and the walk ends when position 4 exceeds kPositions; with
    // two rows it drops to 2 and the walk ends after position 2.
    if (count < w.limit) w.limit = count;
    if (!w.recheck) {
        ++w.position;
        // The rules at one position share this count: an artist and a title breach found in the
        // same look make two attempts.
        w.attempts = 0;
        if (w.position == 1 && c_.window.nextDeckPlaying()) ++w.position;
        if (count < w.position || w.position > kPositions) return false;
    }
    w.recheck = false;
    return true;
}

bool RulesCheckPass::examine(Walk& w) {
    // Cut to whole minutes: a row 200 seconds away is taken to start 180 seconds from now.
    const double minutes = std::trunc(c_.playlist.calcSelTime(w.position) / 60.0);
    w.predictedStart = c_.now().addSecs(static_cast<qint64>(minutes) * 60);
    w.row = rowTrack(c_.playlist.CuedRecord(w.position));
    for (Rule rule : kSeparationRules)
        if (!separationRule(rule, w)) return false;
    if (!restrictionStep(Restriction::PlayDate, w)) return false;
    if (!restrictionStep(Restriction::Daypart, w)) return false;
    return vocalistStep(w);
}

bool RulesCheckPass::vocalistStep(Walk& w) {
    const RulesSettings::Vocalists& limits = c_.settings.vocalists;
    if (!limits.on || !RulesCheckEnforceTrack(w.position)) return true;
    // The count starts from the run already played. With two male vocalists played and a limit of
    // 2, a male track at position 1 makes 3 and is a breach; a female track there sets male to 0
    // and adds one to female.
    int male = c_.played.male;
    int female = c_.played.female;
    for (int position = 1; position <= w.position; ++position) {
        const Index record = c_.playlist.CuedRecord(position);
        if (record < 1 || !RulesCheckEnforceTrack(position)) continue;
        const QString vocalist = c_.library.vocalist(record);
        if (equal(vocalist, "Male")) {
            ++male;
            female = 0;
        } else if (equal(vocalist, "Female")) {
            ++female;
            male = 0;
        } else {
            male = female = 0;
        }
    }
    // The limits are fractional numbers: 2.5 still allows a run of 2 and is broken by 3.
    const bool breach = male > limits.male || female > limits.female;
    if (!breach) return true;
    ++w.attempts;
    const Index record = c_.playlist.CuedRecord(w.position);
    const QString warning = c_.library.displayTitleAndArtist(record) + u' ' +
                            TR::TRwillExceedTheMaximumMale_femaleVocalistsRule_();
    const QLocale locale;
    const QString notice =
        locale.toString(w.predictedStart.date(), QLocale::ShortFormat) + u' ' +
        locale.toString(w.predictedStart.time(), QLocale::ShortFormat) + u' ' +
        TR::TRRulesWarning() + QStringLiteral(":\rThe Playlist is not long enough to move \u201c") +
        c_.library.artistFull(record).trimmed() +
        QStringLiteral("\u201d\r to prevent breaking the maximum vocalists rule.");
    // The 0 minutes apart play no part, because kVocalistLimit selects the stop test that ignores
    // them.
    return enforcement_.RulesRunEnforce(w.position, 0, w.attempts, w.recheck, warning, notice,
                                        RuleEnforcement::kVocalistLimit);
}

RowTrack RulesCheckPass::rowTrack(Index record) const {
    RowTrack row;
    row.record = record;
    if (record < 1) return row;
    const RulesLibrary& lib = c_.library;
    row.artist = lib.artistFull(record).trimmed();
    row.relatedArtist = lib.relatedArtist(record).trimmed();
    if (row.relatedArtist.size() < 2) row.relatedArtist.clear();
    row.title = lib.title(record).trimmed();
    row.album = lib.album(record).trimmed();
    return row;
}

bool RulesCheckPass::separationRule(Rule rule, Walk& w) {
    // The first rule takes the row the walk read; the others read it afresh, because an
    // earlier enforcement may have put another track there.
    if (rule != Rule::Artist) w.row = rowTrack(c_.playlist.CuedRecord(w.position));
    const RulesSettings& s = c_.settings;
    const RulesSettings::Separation sep = rule == Rule::Artist  ? s.artist
                                          : rule == Rule::Album ? s.album
                                          : rule == Rule::Title ? s.title
                                                                : RulesSettings::Separation{};
    // The same-hour rule has a switch but no minutes setting, so it goes on with the default of 0
    // minutes.
    const bool on = rule == Rule::SameHour ? s.sameHour : sep.on;
    if (!on || !separation::applies(rule, w.row)) return true;
    if (!RulesCheckEnforceTrack(w.position)) return true;
    const QStringList& lines =
        rule == Rule::SameHour ? c_.log.rulesLogDataYesterday() : c_.log.rulesLogData();
    const std::optional<int> apart =
        separation::lastClash(rule, w.row, lines, w.predictedStart, sep.minutes);
    // This tests for the presence of a value, so a clash 0 minutes apart still counts.
    if (!apart) return true;
    ++w.attempts;
    return enforcement_.RulesRunEnforce(w.position, *apart, w.attempts, w.recheck,
                                        separation::warningText(rule, w.row, *apart),
                                        separation::noticeText(rule, w.row, w.predictedStart),
                                        separation::limitMinutes(rule, sep.minutes));
}

// Restrictions act in warn mode too: the track is removed unless the settings say replace.
// RulesCheckEnforceTrack is not asked, so an excluded category or the "ignore" mark does not spare
// a track here.
bool RulesCheckPass::restrictionStep(Restriction which, Walk& w) {
    RulesPlaylist& list = c_.playlist;
    const Index record = list.CuedRecord(w.position);
    if (record < 1 || allowed(which, record)) return true;
    const QString warning = restrictionText(which, record);
    list.select(w.position);
    w.recheck = true;
    if (c_.settings.replaces()) {
        ++w.attempts;
        // A track without categories cannot be replaced: it goes at once.
        if (c_.library.categories(record).isEmpty())
            w.attempts = RuleEnforcement::kMaxReplacements + 1;
        // Attempts already used by the separation rules at this position count here as well.
        if (w.attempts > RuleEnforcement::kMaxReplacements) {
            list.removeSelected();
            return false;
        }
        enforcement_.RulesCatSwap();
    } else {
        list.removeSelected();
    }
    if (c_.settings.warn()) c_.window.displayline(warning + u'\r');
    return true;
}

// A test that fails is reported and lets the track stay: an error is never a restriction.
bool RulesCheckPass::allowed(Restriction which, Index record) {
    if (which == Restriction::PlayDate)
        return catchAll(
            "zuDbData.restrictDateAllowedToday",
            [&] { return c_.library.restrictDateAllowedToday(record); }, true);
    return catchAll(
        "zuDbData.restrictDaypartAllowedNow",
        [&] { return c_.library.restrictDaypartAllowedNow(record); }, true);
}

QString RulesCheckPass::restrictionText(Restriction which, Index record) {
    const bool date = which == Restriction::PlayDate;
    const RulesLibrary::Span span =
        date ? c_.library.restrictDateSpan(record) : c_.library.restrictDaypartSpan(record);
    const QString text =
        date ? TR::TRWarning_X_hasARestrictedPlayDateSetFrom_X_to_X_andWasRemovedFromThePlaylist_()
             : TR::TRWarning_X_hasARestrictedDaypartSetFrom_X_to_X_andWasRemovedFromThePlaylist_();
    return TR::fill(text, {c_.library.displayTitleAndArtist(record), span.from, span.to});
}

// An error during the test gives false, so the separation and vocalist rules leave that row alone.
bool RulesCheckPass::RulesCheckEnforceTrack(int position) {
    return catchAll(
        "form1.RulesCheckEnforceTrack",
        [&] {
            const Index record = c_.playlist.CuedRecord(position);
            if (record < 1) return false;
            const QString categories = c_.library.categories(record);
            // Compares the whole category text, so a track with a second category beside this one
            // is not exempted here.
            if (equal(categories, "URLevents")) return false;
            // An uncategorised track has no category to be replaced from.
            if (categories.isEmpty() && c_.settings.replaces()) return false;
            const QString framed = u'/' + categories + u'/';
            for (const QString& excluded : c_.settings.excludedCategories.split(u'/')) {
                // An empty setting splits into one empty name; framed as "//" it would match a
                // track without categories.
                if (!excluded.isEmpty() &&
                    framed.contains(u'/' + excluded + u'/', Qt::CaseInsensitive))
                    return false;
            }
            return !equal(c_.playlist.rowMeta(position, QStringLiteral("rules")), "ignore");
        },
        false);
}

// Also reached with rows left, when just the redraw is done. A queued playlist takes precedence
// over looping.
void RulesCheckPass::endOfPlaylist() {
    if (c_.playlist.cueCount() == 0) {
        if (!c_.window.loadnext().isEmpty())
            c_.window.loadNextPlaylist(true);
        else
            c_.window.loopPlaylistNowIfSet();
    }
    c_.playlist.draw();
}

}  // namespace rules
