// The in-memory digest of the database file: the same bytes give the same digest however
// they are fed (the save feeds blocks, the load the whole file at once), and any change of
// a byte, of the length or of a piece's order gives another.
#include <gtest/gtest.h>

#include <random>

#include "library/LibraryDigest.h"

namespace {

QByteArray bytes(qsizetype n, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

QByteArray fedInSlices(const QByteArray& data, qsizetype slice) {
    LibraryDigest digest;
    for (qsizetype at = 0; at < data.size(); at += slice)
        digest.addData(QByteArrayView(data).sliced(at, std::min(slice, data.size() - at)));
    return digest.result();
}

TEST(LibraryDigest, TheSameBytesFedAnyWayGiveTheWholeFilesDigest) {
    for (const qsizetype size :
         {qsizetype(0), qsizetype(1000), qsizetype(1 << 20), qsizetype(3 * (1 << 20) + 17)}) {
        const QByteArray data = bytes(size, 7);
        const QByteArray whole = LibraryDigest::of(data);
        for (const qsizetype slice :
             {qsizetype(1), qsizetype(4093), qsizetype(1 << 20), qsizetype(5 << 20)}) {
            if (slice == 1 && size > 100000) continue;  // byte by byte only for the small ones
            EXPECT_EQ(fedInSlices(data, slice), whole) << size << " in slices of " << slice;
        }
    }
}

TEST(LibraryDigest, AnyChangeGivesAnotherDigest) {
    const QByteArray data = bytes(2 * (1 << 20) + 500, 11);
    const QByteArray digest = LibraryDigest::of(data);
    QByteArray oneByte = data;
    oneByte[qsizetype(1 << 20) + 3] = static_cast<char>(oneByte[qsizetype(1 << 20) + 3] ^ 1);
    QByteArray lastByte = data;
    lastByte[lastByte.size() - 1] = static_cast<char>(lastByte.back() ^ 0x80);
    QByteArray swapped = data.mid(1 << 20, 1 << 20) + data.left(1 << 20) + data.mid(2 << 20);
    for (const QByteArray& other :
         {oneByte, lastByte, data.left(data.size() - 1), data + QByteArray(1, '\0'), swapped})
        EXPECT_NE(LibraryDigest::of(other), digest);
}

}  // namespace
