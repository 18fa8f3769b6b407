#pragma once
// The cover pictures of logged and listed tracks, exported for the pages.
#include <QString>
#include <cstdint>

namespace Logging {

// The exported cover's file name in the Logs folder's "Artwork" folder ("cover7.jpg"), or
// empty when the record has no usable cover. Covers are not exported yet: every record
// answers empty, and the pages show their placeholder picture.
QString saveCover(std::int64_t record, std::int64_t row);

}  // namespace Logging
