#pragma once
// The tag re-import, one entry of the run list at a time: the record's file is read, the
// ticked fields whose values differ from the record's are noted, and those are written
// before the next entry is begun. A run stopped between two entries keeps what the entries
// already treated wrote.
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "library/tags/TagFields.h"
#include "library/zuDbData.h"

class zuDb;

namespace tagreimport {

// The fields in the order the run treats them.
enum class Field {
    Title,
    Artist,
    Album,
    Genre,
    Year,
    Comments,
    Volume,
    Bpm,
    Composer,
    Lyricist,
    Publisher,
    RecordId,
    Bitrate,
    EndTime
};
inline constexpr std::size_t kFieldCount = 14;

using Choices = std::array<bool, kFieldCount>;
inline bool chosen(const Choices& c, Field f) { return c[static_cast<std::size_t>(f)]; }

struct FieldChange {
    Field field;
    QString before;
    QString after;  // for Bitrate: empty, the rate is measured when the change is applied
};

struct RecordChange {
    zuDbData::Index record = 0;
    std::vector<FieldChange> fields;
};

// Reads one file's tags; the program's tag reader unless a test gives its own.
using TagReader = std::function<bool(const QString& path, ReadTagsMod::TagFields& out)>;
TagReader standardTagReader();

// Called before each entry (1-based, with the count); false stops the walk there.
using KeepGoing = std::function<bool(std::size_t entry, std::size_t count)>;

// The changes for one record: nothing for a row that holds no record or a record without a
// file; a file that is not there changes nothing (its comment in particular is not taken
// for an empty one).
RecordChange planRecord(zuDbData& db, zuDbData::Index record, const Choices& choices,
                        const TagReader& readTags);

// Writes one record's noted fields; a genre replaces the record's categories, and is made a
// category first when it is not one.
void applyRecord(zuDb& db, const RecordChange& change);

// Reads and writes every entry of the run list (records in row order, repeats included),
// asking `keepGoing` before each; gives how many entries were treated.
std::size_t reimport(zuDb& db, const std::vector<zuDbData::Index>& runList, const Choices& choices,
                     const TagReader& readTags, const KeepGoing& keepGoing = {});

// The field's caption as the window shows it.
QString fieldName(Field field);

}  // namespace tagreimport
