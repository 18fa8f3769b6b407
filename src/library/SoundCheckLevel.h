#pragma once
// A track's Sound Check level: the level on the volume scale (255 is no change) that the
// Sound Check value in its file's tags gives. The cueing, a drop onto a deck and the "Use
// Sound Check" switch all read it through here, so that each finds the file the same way.
#include <QFileInfo>
#include <cstdint>
#include <optional>

class zuDbData;

namespace soundchecklevel {

// How the file's tags are read: the quick read of the Sound Check value alone, made at every
// cue, or the full read of a switch and a drop.
enum class Read { Quick, Full };

// The level of a file's Sound Check value: none when there is no file or its tags could not
// be read (the record's own level applies then); 255 for a file that holds no value.
std::optional<int> ofFile(const QFileInfo& file, Read read);

// The same for a record's file, found as the players find it, without asking anybody: the
// library stores its location in its colon form, and the file may have moved since.
std::optional<int> ofRecord(zuDbData& library, std::int64_t record, Read read);

}  // namespace soundchecklevel
