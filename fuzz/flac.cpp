// libFuzzer target: bytes as a whole FLAC file through the block walk (with and without
// artwork, and the sample-rate-only walk), and as one Vorbis comment block.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "library/tags/FLACMetadata.h"
#include "library/tags/TagFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool art : {false, true}) {
        ReadTagsMod::TagFields fields;
        ReadTagsMod::FLACOpenData(bytes, fields, art, false);
    }
    ReadTagsMod::TagFields rate;
    ReadTagsMod::FLACOpenData(bytes, rate, false, true);
    ReadTagsMod::FLACComments comments;
    ReadTagsMod::FLACVorbisUnpackComment(bytes, comments);
    ReadTagsMod::replayGainToLevel(bytes);
    return 0;
}
