/*
 * Reads tags and sample rates from small Ogg, Opus and Flac fixtures and compares them with known
 * values. MDLSOpenFile fills a TagFields that the caller owns and may have filled before, so the
 * tests also check what happens to earlier values. A file that cannot be opened must give false,
 * or a rate of 0.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "library/tags/MediaMetadata.h"
#include "library/tags/TagFields.h"

using namespace ReadTagsMod;

namespace {
const QString kFixtures = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/");
}

TEST(MediaMetadataTest, ReadsOggAndOpusComments) {
    TagFields t;
    // Two fields are filled beforehand: the file has a title but no album, so one must be replaced
    // and the other must survive.
    t.titleTag = "earlier";
    t.albumTag = "kept";
    ASSERT_TRUE(MDLSOpenFile(kFixtures + "mp4flac_tags.ogg", t));
    EXPECT_EQ(t.titleTag, "Ogg Title");  // a value found replaces the field
    EXPECT_EQ(t.artistTag, "Ogg Artist");
    EXPECT_EQ(t.genreTag, "Rock");  // "(17)" named from the genre table
    EXPECT_EQ(t.composerTag, "Ogg Composer");
    EXPECT_EQ(t.publisherTag, "Ogg Copy");
    EXPECT_EQ(t.albumTag, "kept");  // absent values leave the field

    TagFields opus;
    ASSERT_TRUE(MDLSOpenFile(kFixtures + "mp4flac_tags.opus", opus));
    EXPECT_EQ(opus.titleTag, "Opus Title");
    EXPECT_EQ(opus.yearTag, "1999");

    // Of several artists the first; other fields as the file gives them.
    TagFields flac;
    ASSERT_TRUE(MDLSOpenFile(kFixtures + "mp4flac_tags.flac", flac));
    EXPECT_EQ(flac.artistTag, "Artist A");
    EXPECT_EQ(flac.titleTag, "Flac Title");

    EXPECT_EQ(mediaSampleRate(kFixtures + "mp4flac_tags.ogg"), 8000);
    EXPECT_EQ(mediaSampleRate(kFixtures + "mp4flac_tags.opus"), 48000);
}

TEST(MediaMetadataTest, FilesItCannotOpenGiveFalse) {
    TagFields t;
    EXPECT_FALSE(MDLSOpenFile(QStringLiteral("/no/such/file.ogg"), t));
    EXPECT_FALSE(MDLSOpenFile(QString(), t));
    QTemporaryDir dir;
    QFile f(dir.filePath("noise.ogg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name ends in .ogg but the bytes hold no Ogg data, so the extension alone must not make
    // the call succeed.
    f.write(QByteArray(64, '\x5A'));
    f.close();
    EXPECT_FALSE(MDLSOpenFile(f.fileName(), t));
    EXPECT_EQ(mediaSampleRate(f.fileName()), 0);
    // All three failed calls used this t, and none of them left a title in it.
    EXPECT_EQ(t.titleTag, "");
}
