#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "library/tags/ByteSource.h"

using namespace ReadTagsMod;

namespace {

QByteArray pattern(qsizetype n) {
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i) b[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return b;
}

}  // namespace

// A file source answers every mix of small (windowed) and large reads with the file's own
// bytes, held to the file's end.
TEST(ByteSourceTest, FileReadsMatchTheBytesAcrossWindowsAndLargeReads) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bytes.bin");
    const QByteArray data = pattern(100 * 1024 + 17);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    auto source = openFileSource(path);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->size(), data.size());
    const struct {
        qint64 pos, n;
    } reads[] = {
        {0, 8},        {4, 16},        {32 * 1024 - 4, 8},     // a small read across the window end
        {10, 5000},    {12, 8},                                // large read, then the window again
        {90000, 1024}, {90000, 1025},  {data.size() - 3, 16},  // cut at the file's end
        {20, 1},       {70000, 40000}, {data.size(), 4},      {-1, 4}, {5, 0},
    };
    for (const auto& r : reads) {
        const QByteArray want =
            (r.pos < 0 || r.pos >= data.size() || r.n <= 0) ? QByteArray() : data.mid(r.pos, r.n);
        EXPECT_EQ(source->read(r.pos, r.n), want) << r.pos << " " << r.n;
    }
}
