/*
 * Answers the track list's questions about records from memory, numbering them from 1 to count.
 * The getters for a record's fields go through at(), which prefers what a test stored in fields,
 * makes up a record otherwise, and counts the lookup in reads. In-playlist marks sit in a hash of
 * their own and do not affect that count.
 */
#pragma once
// Records for track list tests: a few fields per record, lengths, and in-playlist marks,
// without a library file.
#include <QHash>

#include "controls/ZuListServices.h"

struct FakeRecords : ZuListLibrary {
    // A stored entry replaces the generated record as a whole: a title, artist or length left
    // unset stays empty or 0.
    struct Fields {
        QString title, artist, segue = QStringLiteral("0:00"), intro, ending,
                               bpm = QStringLiteral("0.0"), year;
        double length = 0;
        double intro_seconds = -1;
        bool video = false;
        std::int64_t needs = 0;
    };
    Index count = 0;
    QHash<Index, Fields> fields;
    mutable QHash<Index, std::int64_t> marks;
    mutable int reads = 0;  // record reads, to see what a paint touches

    explicit FakeRecords(Index records = 0) : count(records) {}
    // Does no range check. Generated lengths vary with the number: record 61 lasts 180 + 1 = 181
    // seconds.
    Fields at(Index r) const {
        ++reads;
        if (fields.contains(r)) return fields.value(r);
        Fields f;
        f.title = QStringLiteral("Title %1").arg(r);
        f.artist = QStringLiteral("Artist %1").arg(r);
        f.length = 180 + r % 60;
        return f;
    }

    Index recordCount() const override { return count; }
    // The range is tested before at(), so a number outside 1 to count gives 0 and adds no read.
    double lengthSeconds(Index r) const override { return r >= 1 && r <= count ? at(r).length : 0; }
    // first and last are positions in the list, both included, and a last beyond the end is cut
    // off. Records {5, 7} with positions 0 to 9 give 185 + 187 = 372, if count is at least 7.
    double lengthSecondsRecsList(const std::vector<Index>& records, Index first,
                                 Index last) const override {
        double total = 0;
        for (Index i = first; i <= last && i < static_cast<Index>(records.size()); ++i)
            total += lengthSeconds(records[static_cast<size_t>(i)]);
        return total;
    }
    std::int64_t inPlaylistMark(Index r) const override { return marks.value(r, 0); }
    void setInPlaylistMark(Index r, std::int64_t m) override { marks[r] = m; }
    void inPlaylistMarkClearAll() override { marks.clear(); }
    // Resets only marks equal to 1; other values stay, unlike in inPlaylistMarkClearAll().
    void inPlaylistMarkClearInPlaylist() override {
        for (auto it = marks.begin(); it != marks.end(); ++it)
            if (*it == 1) *it = 0;
    }
    QString title(Index r) const override { return at(r).title; }
    QString artistFull(Index r) const override { return at(r).artist; }
    QString bpm(Index r) const override { return at(r).bpm; }
    QString year(Index r) const override { return at(r).year; }
    QString UniqueID(Index) const override { return {}; }
    QString playCountWithVerb(Index) const override { return QStringLiteral("7 plays"); }
    QString segueTime(Index r) const override { return at(r).segue; }
    QString introTime(Index r) const override { return at(r).intro; }
    double introTimeSecondsREL(Index r) const override { return at(r).intro_seconds; }
    QString endingType(Index r) const override { return at(r).ending; }
    bool isVideo(Index r) const override { return at(r).video; }
    std::int64_t needsASS(Index r) const override { return r >= 1 && r <= count ? at(r).needs : 0; }
    mutable int freshColourReads = 0;
    std::uint32_t labelColor(Index, bool fresh) const override {
        // Adds 1 for a fresh request and 0 otherwise.
        freshColourReads += fresh;
        return 0;
    }
    QString formatSongTag(Index r) const override { return title(r); }
};
