/*
 * Gets a Sound Check level from a file's tags; the record form finds the file through the library
 * and then takes the same path.
 */
#include "library/SoundCheckLevel.h"

#include "core/encodedecode_paths.h"
#include "library/tags/ReadTagsMod.h"
#include "library/zuDbData.h"

namespace soundchecklevel {

std::optional<int> ofFile(const QFileInfo& file, Read read) {
    if (encodedecode::isNone(file)) return std::nullopt;
    const QString path = file.absoluteFilePath();
    ReadTagsMod::TagFields tags;
    const bool found = read == Read::Quick ? ReadTagsMod::readTagsSoundCheckOnly(path, tags)
                                           : ReadTagsMod::readTags(path, tags);
    if (!found) return std::nullopt;
    return ReadTagsMod::soundCheckAsAbsolute(tags);
}

std::optional<int> ofRecord(zuDbData& library, std::int64_t record, Read read) {
    // Zero or a negative number gives none before the library is asked for a file.
    if (record <= 0) return std::nullopt;
    return ofFile(library.getSongFile(record, 0, false), read);
}

}  // namespace soundchecklevel
