#pragma once
// The tag re-import in two steps: the plan reads the tags of each listed record's file and
// keeps only the ticked fields whose values differ from the record's; the apply step writes
// exactly those. So the operator sees every change before it is made, and records whose
// files hold what the library holds are not touched.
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

// The changes for every entry of the run list (records in row order, repeats included).
std::vector<RecordChange> planChanges(zuDbData& db, const std::vector<zuDbData::Index>& runList,
                                      const Choices& choices, const TagReader& readTags,
                                      const KeepGoing& keepGoing = {});

// Writes the planned fields; a genre replaces the record's categories, and is made a
// category first when it is not one. Returns how many records were written; marks the library
// changed when any was.
std::size_t applyChanges(zuDb& db, const std::vector<RecordChange>& plan,
                         const KeepGoing& keepGoing = {});

// The count of changing records and the first changes, for the confirmation.
QString describePlan(const std::vector<RecordChange>& plan, std::size_t entries);

// The field's caption as the window shows it.
QString fieldName(Field field);

}  // namespace tagreimport
