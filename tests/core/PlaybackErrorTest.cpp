/*
 * Checks the two lines shown to the operator when a track cannot be played: a heading or
 * explanation, and the track, path or address it concerns. The tests reach PlaybackErrorMessage
 * through the fixture's msg, which passes an error code, a record number, an optional file and
 * whether a stream was being opened. Record 12 of the UI services double supplies title, artist
 * and both spellings of the path, and tests change it to steer the choice of message. Codes -43
 * and -403 have messages of their own; -50 and -1 take the engine's note or a general text.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "UiServicesDouble.h"
#include "core/encodedecode_playback.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"

using encodedecode::PlaybackErrorMessage;

namespace {

class PlaybackError : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        present = QFileInfo(dir.filePath("Present Song.mp3"));
        QFile f(present.filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // QFileInfo caches what it has learned about a file, so it is read afresh now that the
        // file exists. The "Bad Alias" cases depend on this one being seen as present.
        present.refresh();
        // Never created: a path that is known but leads to nothing.
        gone = QFileInfo(dir.filePath("Gone.mp3"));
        auto& r = ui.records[12];
        r.title = "Stairway To Heaven";
        r.artist = "Led Zeppelin";
        r.filepath = "Music:Rock:Stairway.mp3";
        r.filepathDisplayed = "Music/Rock/Stairway.mp3";
        // The system version is a value of the whole process, and one test changes it; TearDown
        // puts this one back.
        savedVersion = encodedecode::macOSVersion();
    }
    void TearDown() override { encodedecode::setmacOSVersion(savedVersion); }

    // Record 0 or -1 in the calls below means that no record is known, and the default QFileInfo
    // that no file was given.
    QStringList msg(std::int64_t code, std::int64_t record, const QFileInfo& file = {},
                    bool stream = false) {
        return PlaybackErrorMessage(code, record, file, stream);
    }

    UiServicesDouble ui;
    QTemporaryDir dir;
    QFileInfo present, gone;
    double savedVersion = 0;
};

// An address of a scheme the program opens in no way is no missing file: the operator is told
// that its protocol is not supported. Streams, downloads and files keep their own messages.
TEST_F(PlaybackError, AnAddressOfASchemeNeverOpenedIsToldAsNotSupported) {
    auto& r = ui.records[12];
    // Without a file the record's path text decides, which is what lets an address be recognised
    // at all.
    r.file = QFileInfo();
    for (const char* address : {"rtsp://camera.example.org/live", "MMS://radio.example.org/a"}) {
        r.filepath = QString::fromLatin1(address);
        EXPECT_EQ(msg(-43, 12), (QStringList{encodedecode::unsupportedProtocolMessage(),
                                             QString::fromLatin1(address)}))
            << address;
    }
    // Schemes are compared without regard to case. A volume name before a colon is no scheme, and
    // "://nothing" has an empty one, so neither counts as unsupported.
    for (const char* opened :
         {"http://a.example/x", "HTTPS://a.example/x", "icy://a.example/x", "ftp://a.example/x",
          "sftp://a.example/x", "ftps://a.example/x", "feed://a.example/x", "rss://a.example/x",
          "file:///music/a.mp3", "Music:Rock:Stairway.mp3", "/music/a.mp3", "://nothing"})
        EXPECT_FALSE(encodedecode::isUnsupportedURL(QString::fromLatin1(opened))) << opened;
    r.filepath = QStringLiteral("http://radio.example.org/live");
    EXPECT_EQ(msg(-43, 12, {}, true),
              (QStringList{"Error opening URL stream: ", "http://radio.example.org/live"}));
}

// The same code -43 gives different headings: a file that is there after all means a bad alias,
// one that is not there is missing, and a stream without a file is reported with its address
// instead of its title.
TEST_F(PlaybackError, MissingFileByRecordAndByGivenFile) {
    auto& r = ui.records[12];
    const QStringList titleLine = {"Stairway To Heaven - Led Zeppelin"};
    r.file = present;
    EXPECT_EQ(msg(-43, 12), (QStringList{"Bad Alias: ", titleLine[0]}));
    r.file = gone;
    EXPECT_EQ(msg(-43, 12), (QStringList{"Missing File:", titleLine[0]}));
    r.file = QFileInfo();
    EXPECT_EQ(msg(-43, 12, {}, true),
              (QStringList{"Error opening URL stream: ", "Music:Rock:Stairway.mp3"}));
    EXPECT_EQ(msg(-43, 12, {}, false), (QStringList{"Missing File:", titleLine[0]}));
    EXPECT_TRUE(ui.calls.contains("getSongFile(0)")) << "never prompts";

    // Without a record and a file there is a fixed text in place of the title. As soon as a file
    // is given, the second line stays empty instead.
    EXPECT_EQ(msg(-43, 0), (QStringList{"Missing File:", "Unkown track"}));
    EXPECT_EQ(msg(-43, 0, present), (QStringList{"Bad Alias: ", ""}));
    EXPECT_EQ(msg(-43, -1, gone), (QStringList{"Missing File:", ""}));
}

// No privacy settings to point to on Linux: the path and the file permissions, on the
// program's own system version value as on any other.
TEST_F(PlaybackError, PermissionShowsThePathAndTheFilePermissions) {
    encodedecode::setmacOSVersion(encodedecode::kSystemVersion);
    const QString advice = QString::fromUtf8(
        "To correct this, check the \u201cread/write\u201d permissions for the file, parent "
        "folder, and volume.");
    // The path shown is the given file's absolute path if there is one, else the record's
    // displayed path with slashes, else "Unknown path".
    EXPECT_EQ(
        msg(-403, 0),
        (QStringList{"Kelvara does not have permissions to read the file:\nUnknown path", advice}));
    EXPECT_EQ(
        msg(-403, 12),
        (QStringList{"Kelvara does not have permissions to read the file:\nMusic/Rock/Stairway.mp3",
                     advice}));
    EXPECT_EQ(msg(-403, 0, present)[0],
              "Kelvara does not have permissions to read the file:\n" + present.absoluteFilePath());
}

TEST_F(PlaybackError, EngineFailureUsesARecentEngineNoteOnly) {
    // The clock is not passed to msg, so it takes effect by being constructed, and has to stay
    // alive as long as messages are asked for.
    platform::ManualTickClock clock(10000);
    // The note is a tick count, a tab and the text. At tick 10000 it is 30 ticks old and is used;
    // at 10030 it is too old and the general message with the error number takes over.
    ui.openError = "9970\tThe engine could not decode the file";
    EXPECT_EQ(msg(-50, 12), (QStringList{"The engine could not decode the file",
                                         "Stairway To Heaven - Led Zeppelin"}));
    // With no record to give a title, the second line falls back to the file's name, and to empty
    // text without a file.
    EXPECT_EQ(msg(-50, 0, gone), (QStringList{"The engine could not decode the file", "Gone.mp3"}));
    EXPECT_EQ(msg(-50, 0), (QStringList{"The engine could not decode the file", ""}));

    clock.set(10030);  // 60 ticks old
    EXPECT_EQ(
        msg(-50, 12),
        (QStringList{QString::fromUtf8(
                         "There is a play error with \u201cStairway To Heaven\u201d. (Error -50)"),
                     "Music/Rock/Stairway.mp3"}));
    EXPECT_EQ(msg(-1, 0), (QStringList{"There is a play error with this track. (Error -1)", ""}));
    EXPECT_EQ(msg(-1, 0, gone),
              (QStringList{
                  QString::fromUtf8("There is a play error with \u201cGone.mp3\u201d. (Error -1)"),
                  gone.absoluteFilePath()}));
    ui.openError.clear();
    EXPECT_EQ(msg(-50, 0)[0], "There is a play error with this track. (Error -50)");
}

}  // namespace
