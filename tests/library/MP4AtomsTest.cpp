#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "LibrarySeamDoubles.h"
#include "library/tags/MP4Atoms.h"
#include "library/tags/TagFields.h"

using namespace ReadTagsMod;

namespace {

const QString kFixtures = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/");

QByteArray be32b(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (24 - 8 * i));
    return b;
}

QByteArray atom(QByteArray code, const QByteArray& body) {
    return be32b(static_cast<quint32>(8 + body.size())) + code + body;
}

QByteArray data(quint32 type, const QByteArray& value, quint32 locale = 0) {
    return atom("data", be32b(type) + be32b(locale) + value);
}

QByteArray freeform(const QByteArray& name, const QByteArray& dataAtom) {
    return atom("----", atom("mean", be32b(0) + "com.apple.iTunes") +
                            atom("name", be32b(0) + name) + dataAtom);
}

QByteArray mvhd(int version) {
    // Version and flags, then the version's times, rates and matrix (sizes only matter).
    return atom("mvhd", QByteArray(1, static_cast<char>(version)) + QByteArray(3, '\0') +
                            QByteArray(version == 1 ? 108 : 96, '\x01'));
}

// ftyp, then moov with mvhd and udta/meta/ilst holding `items`.
QByteArray mp4File(const QByteArray& items, int mvhdVersion = 0, const QByteArray& before = {}) {
    const QByteArray hdlr = atom("hdlr", be32b(0) + be32b(0) + "mdirappl" + QByteArray(9, '\0'));
    const QByteArray meta = atom("meta", be32b(0) + hdlr + atom("ilst", items));
    return atom("ftyp", "M4A " + be32b(0) + "M4A mp42isom") + before +
           atom("moov", mvhd(mvhdVersion) + atom("udta", meta));
}

QByteArray read(const QByteArray& file, const char* key, bool existence = false,
                QString* format = nullptr) {
    MP4Items items;
    readMP4Data(file, true, items);
    return AACReadTag(items, QString::fromUtf8(key), existence, format);
}

}  // namespace

TEST(MP4AtomsTest, ReadsWhatMutagenAndFfmpegWrote) {
    TagFields t;
    ASSERT_TRUE(readMP4(kFixtures + "mp4flac_tags.m4a", t));
    EXPECT_EQ(t.titleTag, "Ffmpeg Title");
    EXPECT_EQ(t.artistTag, "Ffmpeg Artist");
    EXPECT_EQ(t.yearTag, "2019");
    EXPECT_EQ(t.albumTag, "An Album");
    EXPECT_EQ(t.genreTag, "Custom & Genre");  // no "gnre": "©gen", references replaced
    EXPECT_EQ(t.commentsTag, "A comment");
    EXPECT_EQ(t.bpmTag, "300");                // the whole integer, not its first byte
    EXPECT_EQ(t.composerTag, "A Composer");    // "©wrt"
    EXPECT_EQ(t.publisherTag, "(C) Label");    // "cprt" before the freeform LABEL
    EXPECT_EQ(t.recordIdTag, "USRC17607839");  // freeform ISRC
    // Sound Check: the data atom's type and locale, then the text with its leading blank.
    EXPECT_EQ(t.soundCheck,
              QByteArray("\0\0\0\1\0\0\0\0", 8) + " 000003E8 00000FA0 00000000 00000000");
    EXPECT_TRUE(t.albumArt.isEmpty());
}

TEST(MP4AtomsTest, ReadsWhatAtomicParsleyWrote) {
    TagFields t;
    ASSERT_TRUE(readMP4(kFixtures + "mp4flac_atomicparsley.m4a", t));
    EXPECT_EQ(t.titleTag, "AP Title");
    EXPECT_EQ(t.genreTag, "Jazz");  // "gnre" 9 names genre number 8
    EXPECT_EQ(t.bpmTag, "128");

    QString format = "unset";
    const QByteArray jpeg = readMP4Artwork(kFixtures + "mp4flac_atomicparsley.m4a", &format);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_EQ(format, "image/jpeg");
    const QByteArray png = readMP4Artwork(kFixtures + "mp4flac_tags.m4a", &format);
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(format, "image/png");
}

TEST(MP4AtomsTest, DecodesItemsByDataType) {
    const QByteArray jfif = QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0\1", 12) + QByteArray(20, 'j');
    const QByteArray exif = QByteArray(
                                "\xFF\xD8\xFF\xE1\0\x10"
                                "Exif\0\0",
                                12) +
                            QByteArray(20, 'e');
    const QByteArray file =
        mp4File(atom("\xA9nam", data(1, "Title")) + atom("tmpo", data(21, "\x01\x2C")) +
                atom("gnre", data(0, QByteArray("\0\x11", 2))) + atom("rtng", data(21, "\xFF")) +
                atom("zero", data(21, QByteArray(2, '\0'))) +
                atom("\xA9"
                     "cmt",
                     data(2, QByteArray("\0A\0B", 4))) +
                atom("covr", data(27, "BMPDATA")) + atom("jfif", data(14, jfif)) +
                atom("exif", data(14, exif)) +
                atom("\xA9"
                     "lyr",
                     data(1, "locale", 5)) +
                freeform("LABEL", data(1, "Freeform")));
    EXPECT_EQ(read(file, "©nam"), "Title");
    EXPECT_EQ(read(file, "©NAM"), "Title");  // letter case ignored
    EXPECT_EQ(read(file, "tmpo"), "300");
    EXPECT_EQ(read(file, "gnre"), "17");
    EXPECT_EQ(read(file, "rtng"), "-1");  // type 21 is signed
    EXPECT_EQ(read(file, "zero"), "");
    EXPECT_EQ(read(file, "©cmt"), QByteArray("\0A\0B", 4));  // UTF-16 stays undecoded
    EXPECT_EQ(read(file, "label"), "Freeform");
    EXPECT_EQ(read(file, "©lyr"), "locale");  // type 1 whatever its locale

    QString format = "image/earlier";
    EXPECT_EQ(read(file, "covr", false, &format), data(27, "BMPDATA"));  // whole body
    EXPECT_EQ(format, "image/earlier");
    EXPECT_EQ(read(file, "jfif", false, &format), jfif);
    EXPECT_EQ(format, "image/jpeg");
    EXPECT_EQ(read(file, "exif", false, &format), exif);
    EXPECT_EQ(format, "image/png");

    EXPECT_EQ(read(file, "©nam", true), "TRUE");
    EXPECT_EQ(read(file, "©alb", true), "");
    EXPECT_EQ(read(file, "©alb"), "");
}

TEST(MP4AtomsTest, FindsTagsInLayoutsTheHeuristicWalkMissed) {
    const QByteArray items = atom("\xA9nam", data(1, "Found"));
    // moov opening with a version 1 mvhd.
    EXPECT_EQ(read(mp4File(items, 1), "©nam"), "Found");
    // mdat in front of moov whose first bytes look like a data atom.
    const QByteArray mdat =
        atom("mdat", be32b(24) + "data" + be32b(1) + be32b(0) + QByteArray(64, 'x'));
    EXPECT_EQ(read(mp4File(items, 0, mdat), "©nam"), "Found");
    // A QuickTime "meta" without version and flags.
    const QByteArray hdlr = atom("hdlr", be32b(0) + be32b(0) + "mdirappl" + QByteArray(9, '\0'));
    const QByteArray qtMeta = atom("meta", hdlr + atom("ilst", items));
    EXPECT_EQ(read(atom("ftyp", "qt  ") + atom("moov", mvhd(0) + atom("udta", qtMeta)), "©nam"),
              "Found");
    // A 64-bit sized moov, and a last atom of size 0 that runs to the end of the file.
    const QByteArray moov =
        atom("moov", mvhd(0) + atom("udta", atom("meta", be32b(0) + atom("ilst", items))));
    const QByteArray large = QByteArray("\0\0\0\1moov", 8) + QByteArray(4, '\0') +
                             be32b(static_cast<quint32>(moov.size() + 8)) + moov.mid(8);
    EXPECT_EQ(read(atom("ftyp", "M4A ") + large, "©nam"), "Found");
    EXPECT_EQ(read(atom("ftyp", "M4A ") + be32b(0) + moov.mid(4), "©nam"), "Found");
}

TEST(MP4AtomsTest, QuickTimeUserDataTextGivesItsText) {
    const QByteArray text = QByteArray("\0\x05\x15\xC7", 4) + "Hello";
    const QByteArray file =
        atom("ftyp", "qt  ") + atom("moov", mvhd(0) + atom("udta", atom("\xA9nam", text)));
    EXPECT_EQ(read(file, "©nam"), "Hello");
}

TEST(MP4AtomsTest, DamagedFilesEndTheWalkWithinTheirBounds) {
    const QByteArray good = mp4File(atom("\xA9nam", data(1, "Title")) + atom("\xA9"
                                                                             "alb",
                                                                             data(1, "Album")));
    // A code with a zero byte ends the walk of its container: items behind it are lost.
    QByteArray padded =
        mp4File(atom("\xA9nam", data(1, "Title")) + atom(QByteArray("\0\0\0\0", 4), "") +
                atom("\xA9"
                     "alb",
                     data(1, "Album")));
    EXPECT_EQ(read(padded, "©nam"), "Title");
    EXPECT_EQ(read(padded, "©alb"), "");
    // A value whose declared size runs past the file gives the bytes that remain.
    QByteArray cut = good;
    cut.chop(3);
    EXPECT_EQ(read(cut, "©alb"), "Al");
    // Every prefix of a good file, and sizes that lie, are read without a fault.
    for (int n = 0; n <= good.size(); ++n) read(good.left(n), "©alb");
    for (int at : {0, 40, 60, 80}) {
        QByteArray lying = good;
        lying.replace(at, 4, "\xFF\xFF\xFF\xF0");
        read(lying, "©alb");
        lying.replace(at, 4, QByteArray("\0\0\0\x03", 4));
        read(lying, "©alb");
    }
    MP4Items items;
    EXPECT_FALSE(readMP4Data(QByteArrayView("not an mp4 file at all"), false, items));
    EXPECT_FALSE(readMP4Items(QStringLiteral("/no/such/file.m4a"), false, items));
    EXPECT_EQ(AACReadTag(QStringLiteral("/no/such/file.m4a"), "©nam"), "");
}

TEST(MP4AtomsTest, AWalkStopsAfterAThousandAtoms) {
    QByteArray many;
    for (int i = 0; i < 1200; ++i) many += atom("free", "");
    const QByteArray items = atom("\xA9nam", data(1, "Late"));
    EXPECT_EQ(read(mp4File(items, 0, many), "©nam"), "");
    EXPECT_EQ(read(mp4File(items, 0, many.left(8 * 900)), "©nam"), "Late");
}

TEST(MP4AtomsTest, MainLoopRunsOnTheMainThreadOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hook.m4a");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mp4File(atom("\xA9nam", data(1, "T"))));
    f.close();

    std::atomic<int> calls{0};
    WindowDouble window;
    window.tick = [&] { ++calls; };
    TagFields t;
    readMP4(path, t);
    EXPECT_GE(calls, 1);  // the first step of a walk yields
    const int onMain = calls;
    std::thread worker([&] {
        TagFields w;
        readMP4(path, w);
    });
    worker.join();
    EXPECT_EQ(calls, onMain);
}
