// Sound Check levels and the Sound Check read.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "library/tags/ReadTagsMod.h"

using namespace ReadTagsMod;

namespace {

QByteArray normText(const char* first) {
    return QByteArray(" ") + first + " 00000FA0 00002000 00002000 00000000 00000000";
}

}  // namespace

TEST(SoundCheck, Levels) {
    const struct {
        const char* first;
        int level;
    } cases[] = {
        {"000003E8", 255},                    // 1000: no change
        {"00000FA0", 180},                    // 4000: lin 128
        {"000000FA", 360},                    // 250: lin 510
        {"00002710", 143},                    // 10000: lin 81
        {"00000001", 1433},                   // lin 8064: well above unity
        {"7FFFFFFF", 0},    {"FFFFFFFF", 0},  // read as a large positive number
        {"000003e8", 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertSoundCheckToAbsoluteVolume(normText(c.first)), c.level) << c.first;
        // The MP4 form: eight bytes of type and locale before the same text.
        const QByteArray mp4 = QByteArray("\0\0\0\x01\0\0\0\0", 8) + normText(c.first);
        EXPECT_EQ(convertSoundCheckToAbsoluteVolume(mp4), c.level) << c.first;
    }
    // A text that does not begin with a blank: its second field counts.
    EXPECT_EQ(convertSoundCheckToAbsoluteVolume(QByteArray("000003E8 00000FA0")), 180);
    // The trailing zero byte of the ID3 form.
    EXPECT_EQ(convertSoundCheckToAbsoluteVolume(QByteArray(" 00000FA0\0", 10)), 180);
}

TEST(SoundCheck, NoValueIsUnity) {
    for (const QByteArray& text :
         {QByteArray(), QByteArray("000003E8"), QByteArray(" "), QByteArray("  000003E8"),
          QByteArray(" zz 000003E8"), QByteArray(" 00000000 00000000")})
        EXPECT_EQ(convertSoundCheckToAbsoluteVolume(text), 255) << text.toHex().data();
    EXPECT_EQ(soundCheckAsAbsolute(TagFields{}), 255);
}

namespace {

QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 255);
    return b;
}

// An ID3v2.3 tag with a title and a Sound Check comment.
QByteArray soundCheckTag() {
    const QByteArray comm = QByteArray("\0engiTunNORM\0", 13) + normText("00000FA0") + '\0';
    QByteArray frames = QByteArray("TIT2") + be32(3) + QByteArray(2, '\0') + QByteArray("\0Hi", 3);
    frames += QByteArray("COMM") + be32(quint32(comm.size())) + QByteArray(2, '\0') + comm;
    const int n = int(frames.size());
    return QByteArray("ID3\x03\0\0", 6) + char((n >> 21) & 127) + char((n >> 14) & 127) +
           char((n >> 7) & 127) + char(n & 127) + frames;
}

}  // namespace

TEST(SoundCheck, ReadOnlyTheSoundCheckValue) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QByteArray tagged = soundCheckTag() + QByteArray(200, '\0');
    TagFields t;
    t.titleTag = "old";
    t.sampleRate = 44100;
    ASSERT_TRUE(readTagsSoundCheckOnly(write("a.mp3", tagged), t));
    EXPECT_EQ(soundCheckAsAbsolute(t), 180);
    EXPECT_TRUE(t.titleTag.isEmpty());
    EXPECT_EQ(t.sampleRate, 44100);

    // AIFF, WAV and FLAC files: nothing is read, and the level is unity.
    for (const char* name : {"b.aiff", "c.wav", "d.flac"}) {
        ASSERT_TRUE(readTagsSoundCheckOnly(write(name, tagged), t)) << name;
        EXPECT_EQ(soundCheckAsAbsolute(t), 255) << name;
    }
    // The full read takes the AIFF file's Sound Check comment.
    ASSERT_TRUE(readTags(dir.filePath("b.aiff"), t));
    EXPECT_EQ(soundCheckAsAbsolute(t), 180);

    // An MP3 without a Sound Check value: the read succeeds and the level is unity, not the
    // record's stored level.
    ASSERT_TRUE(readTagsSoundCheckOnly(write("e.mp3", QByteArray(300, 'x')), t));
    EXPECT_EQ(soundCheckAsAbsolute(t), 255);
    EXPECT_FALSE(readTagsSoundCheckOnly(dir.filePath("missing.mp3"), t));
    EXPECT_FALSE(readTagsSoundCheckOnly(QString(), t));
}
