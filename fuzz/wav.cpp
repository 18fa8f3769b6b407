// libFuzzer target: bytes as a whole WAV file's head and tail through the scot chunk and
// chunk-table readers.
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "library/tags/TagFields.h"
#include "library/tags/WAVChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype block = 2000;
    ReadTagsMod::TagFields fields;
    ReadTagsMod::WAVReadBlocks(bytes.left(block),
                               bytes.size() >= block ? bytes.right(block) : QByteArray(), fields);
    return 0;
}
