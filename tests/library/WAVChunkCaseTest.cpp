#include <gtest/gtest.h>

#include "library/tags/TagFields.h"
#include "library/tags/WAVChunks.h"

using namespace ReadTagsMod;

namespace {

QByteArray le32b(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
    return b;
}

}  // namespace

// Chunk ids are matched without regard to letter case, after a NUL byte or after "INFO" in
// any case, and never inside other text.
TEST(WAVChunkCaseTest, IdsIgnoreLetterCase) {
    const auto sub = [](const QByteArray& id, const QByteArray& text) {
        return id + le32b(static_cast<quint32>(text.size() + 1)) + text + '\0';
    };
    TagFields t;
    const QByteArray head = "RIFF" + le32b(500) + "WAVE" + "LIST" + le32b(100) + "iNfO" +
                            sub("Inam", "Lower title") + sub("iArT", "Lower artist") +
                            sub("xtalb", "not a chunk") + QByteArray(40, '\0');
    WAVReadBlocks(head, {}, t);
    EXPECT_EQ(t.titleTag, "Lower title");
    EXPECT_EQ(t.artistTag, "Lower artist");
    EXPECT_TRUE(t.albumTag.isEmpty());
}
