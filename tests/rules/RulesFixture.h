/*
 * Stands in for everything the rules check touches, so that a test can set up a station, run a
 * pass and look at what changed. RulesStation owns the doubles, the settings and a fixed clock,
 * and context() joins them for the code under test. Positions count from the row on air, and the
 * playlist turns them into rows through cue. Fill the library before logging plays, since played()
 * takes its text from there. The guard and the today-read flag live in the station, so they carry
 * over from one pass to the next.
 */
#pragma once
// A playlist, a library, a window and a play log in memory for the rules check: rows by
// position, tracks by record, rotations by category, and what the window was asked to do.
#include <QHash>
#include <QStringList>
#include <deque>
#include <map>
#include <stdexcept>
#include <vector>

#include "mainwindow/rules/RulesCheckPass.h"

namespace rulestest {

using rules::Index;

// A track left at its defaults lasts three minutes and may play at any time.
struct RulesTestTrack {
    QString artist, relatedArtist, title, album, vocalist, categories;
    double seconds = 180;
    bool dateAllowed = true, daypartAllowed = true;
    bool restrictionThrows = false;
};

class RulesTestLibrary final : public rules::RulesLibrary {
  public:
    std::map<Index, RulesTestTrack> tracks;
    std::map<QString, std::deque<Index>> rotation;  // the category's next tracks, in order
    std::vector<std::pair<Index, QString>> reconciled;

    // A record that was never entered, such as a break's -1, reads as an empty track with the
    // default 180 seconds. The static object keeps the returned reference valid.
    const RulesTestTrack& t(Index r) const {
        static const RulesTestTrack none;
        auto it = tracks.find(r);
        return it == tracks.end() ? none : it->second;
    }
    QString artistFull(Index r) const override { return t(r).artist; }
    QString relatedArtist(Index r) const override { return t(r).relatedArtist; }
    QString title(Index r) const override { return t(r).title; }
    QString album(Index r) const override { return t(r).album; }
    QString vocalist(Index r) const override { return t(r).vocalist; }
    QString categories(Index r) const override { return t(r).categories; }
    QString displayTitleAndArtist(Index r) const override {
        return t(r).title + QStringLiteral(" / ") + t(r).artist;
    }
    bool restrictDateAllowedToday(Index r) const override {
        // Thrown by the date check alone; the daypart check still answers normally for the same
        // track.
        if (t(r).restrictionThrows) throw std::runtime_error("unreadable restriction");
        return t(r).dateAllowed;
    }
    bool restrictDaypartAllowedNow(Index r) const override { return t(r).daypartAllowed; }
    Span restrictDateSpan(Index) const override { return {"1/5/26", "1/10/26"}; }
    Span restrictDaypartSpan(Index) const override { return {"22:00", "02:00"}; }
    bool categoryExists(const QString& name) override { return rotation.count(name) > 0; }
    Index nextInRotation(const QString& name) override {
        // Each call uses up the front entry, and an empty rotation gives -1. Asking for an unknown
        // name creates an empty entry, after which categoryExists answers true, so ask that first.
        auto& next = rotation[name];
        if (next.empty()) return -1;
        const Index r = next.front();
        next.pop_front();
        return r;
    }
    void reconcileTrack(Index r, const QString& name) override { reconciled.push_back({r, name}); }
};

class RulesTestPlaylist final : public rules::RulesPlaylist {
  public:
    struct Row {
        Index record = 0;
        QHash<QString, QString> meta;
    };
    explicit RulesTestPlaylist(const RulesTestLibrary& library) : lib_(library) {}

    std::vector<Row> rows;  // row 1 is rows[0]
    // The number of the row on air, counted from 1. Position p is row cue + p, at index cue + p -
    // 1: with cue at 1, position 2 is row 3, rows[2].
    int cue = 0;
    int selected = 0;  // row
    double playingLeft = 60;
    // One slot for each of the positions 0 to 5, each holding the warning text and the record
    // number.
    std::array<std::array<QString, 2>, 6> warnings{};
    int draws = 0, removals = 0, swaps = 0, replacements = 0;

    // The row on air first, then the upcoming ones.
    void fill(Index playing, std::initializer_list<Index> upcoming) {
        // Replaces the rows and the cue point; the counters, the warnings and the selection keep
        // their values.
        rows.clear();
        rows.push_back({playing, {}});
        for (Index r : upcoming) rows.push_back({r, {}});
        cue = 1;
    }
    std::vector<Index> upcoming() const {
        std::vector<Index> out;
        // Used as an index, cue points just past the row on air, so the loop starts at position 1.
        for (size_t i = static_cast<size_t>(cue); i < rows.size(); ++i)
            out.push_back(rows[i].record);
        return out;
    }
    // Does not check the position, unlike CuedRecord, which answers 0 outside the rows. The
    // position must name a row that exists.
    Row& at(int position) { return rows[static_cast<size_t>(cue + position - 1)]; }

    int cueCount() const override { return static_cast<int>(rows.size()) - cue; }
    Index CuedRecord(int position) const override {
        const int row = cue + position;
        return row >= 1 && row <= static_cast<int>(rows.size())
                   ? rows[static_cast<size_t>(row - 1)].record
                   : 0;
    }
    QString rowMeta(int position, const QString& key) const override {
        const int row = cue + position;
        if (row < 1 || row > static_cast<int>(rows.size())) return {};
        // The key is put in lower case for the lookup, so a test has to store its keys in lower
        // case.
        return rows[static_cast<size_t>(row - 1)].meta.value(key.toLower());
    }
    double calcSelTime(int position) override {
        // Seconds until the position starts: what is left of the track on air plus the tracks
        // between. Position 3 with default tracks gives 60 + 180 + 180 = 420. A break counts 180
        // as well.
        double total = playingLeft;
        for (int p = 1; p < position; ++p) total += lib_.t(CuedRecord(p)).seconds;
        return total;
    }
    void clearRuleWarnings() override { warnings = {}; }
    void setRuleWarning(int position, const QString& text, Index record) override {
        // The position must be within 0 to 5, the slots there are.
        warnings[static_cast<size_t>(position)] = {text, QString::number(record)};
    }
    // Kept as a row and not a position, so the selection stays on its row when cue moves. Row 3 is
    // position 2 with cue at 1, and position 1 with cue at 2.
    void select(int position) override { selected = cue + position; }
    int selectedPosition() override { return selected - cue; }
    Index selectedRecord() const override { return CuedRecord(selected - cue); }
    void removeSelected() override {
        // The selected number does not change, so afterwards it means the row that followed the
        // removed one, if there was one.
        rows.erase(rows.begin() + (selected - 1));
        ++removals;
    }
    void moveSelectedDown() override {
        // Needs a row below the selected one. Whole rows change places, their meta included, and
        // the selection then goes down with the track.
        std::swap(rows[static_cast<size_t>(selected - 1)], rows[static_cast<size_t>(selected)]);
        ++selected;
        ++swaps;
    }
    void replaceTrack(int position, Index record) override {
        // Just the record changes; the row keeps its meta. The replaced row also becomes the
        // selected one.
        at(position).record = record;
        selected = cue + position;
        ++replacements;
    }
    void draw() override { ++draws; }

  private:
    const RulesTestLibrary& lib_;
};

class RulesTestWindow final : public rules::RulesWindow {
  public:
    bool nextPlaying = false;
    QString next;
    int loads = 0, loops = 0;
    QStringList report, stamped;
    // Run while a load is asked for (a load that moves the cue point, for instance).
    std::function<void()> onLoad;

    bool nextDeckPlaying() const override { return nextPlaying; }
    QString loadnext() const override { return next; }
    void loadNextPlaylist(bool) override {
        ++loads;
        // Runs inside the request, so a test can change the playlist while the pass is still under
        // way.
        if (onLoad) onLoad();
    }
    void loopPlaylistNowIfSet() override { ++loops; }
    void displayline(const QString& text) override { report << text; }
    void logLineWithTimeStamp(const QString& text) override { stamped << text; }
};

class RulesTestLog final : public rules::RulesPlayLog {
  public:
    QStringList today, yesterday, written;
    QString todayFile, yesterdayFile;
    // Returned by reference: the code under test adds the lines it reads from the file to the very
    // list the test looks at.
    QStringList& rulesLogData() override { return today; }
    QStringList& rulesLogDataYesterday() override { return yesterday; }
    QString logFile() const override { return todayFile; }
    QString logFileYesterday() const override { return yesterdayFile; }
    void writeLine(const QString& line) override { written << line; }
};

// A log line of a play at `when`.
inline QString rulesLogLine(const QDateTime& when, const QString& title, const QString& artist,
                            const QString& album = {}, const QString& related = {}) {
    // Date, time, title, artist and album fill fields 0 to 4. Empty fields pad the line to ten,
    // which puts the related artist in field 10.
    QStringList f{when.date().toString(Qt::ISODate),
                  when.time().toString(QStringLiteral("H:mm:ss")), title, artist, album};
    while (f.size() < 10) f << QString();
    f << related;
    return f.join(u'\t');
}

// The four parts and one pass over them, at a fixed moment.
struct RulesStation {
    RulesTestLibrary library;
    // Keeps a reference to library, which is declared first and so is built before the playlist
    // and destroyed after it.
    RulesTestPlaylist playlist{library};
    RulesTestWindow window;
    RulesTestLog log;
    rules::RulesSettings settings;
    QDateTime now{QDate(2026, 3, 10), QTime(14, 0, 0)};
    bool semaphore = false, todayRead = false;
    rules::RulesContext::PlayedRun playedRun;  // the vocalists' run up to the track on air

    void track(Index r, const QString& artist, const QString& title = {},
               const QString& categories = QStringLiteral("Rock")) {
        RulesTestTrack t;
        t.artist = artist;
        // An empty title becomes "Song 2" for record 2, so tracks differ in title unless a test
        // says otherwise. For a track without a category, pass an empty string, since the default
        // is Rock.
        t.title = title.isEmpty() ? QStringLiteral("Song %1").arg(r) : title;
        t.categories = categories;
        library.tracks[r] = t;
    }
    // A play of the track's artist and title `minutesAgo` before now.
    void played(Index r, double minutesAgo) {
        const RulesTestTrack& t = library.t(r);
        // The line holds the text as it is now; changing the track afterwards does not change the
        // logged play.
        log.today << rulesLogLine(now.addSecs(static_cast<qint64>(-minutesAgo * 60)), t.title,
                                  t.artist, t.album, t.relatedArtist);
    }
    rules::RulesContext context() {
        // The clock reads the station's now at each call, so a test may change it between passes.
        // It captures the station itself, which must outlive the context.
        return {playlist, library, log, window, settings, [this] { return now; }, playedRun};
    }
    void pass() {
        rules::RulesContext c = context();
        // The pass object is new each time; what one pass leaves for the next is in the station's
        // members.
        rules::RulesCheckPass(c, semaphore, todayRead).RulesRunCheck();
    }
};

}  // namespace rulestest
