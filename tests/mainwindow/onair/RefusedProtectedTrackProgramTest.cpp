// A protected purchase whose player refuses it only after the track went on the air, on the
// program as main() builds it: the open did not wait for the player, so the track started
// with the file's own length; once the refusal comes, the track reads as one that did not
// open (length 0) and the station passes over it to the next track at once, with the
// refusal told once in the report window.
#include <gtest/gtest.h>

#include "ScriptedTrackOnAir.h"
#include "logging/report1.h"
#include "platform/AudioTestWav.h"

namespace {

TEST(RefusedProtectedTrackProgram, ARefusalOnTheAirPassesOverTheTrack) {
    UseRecordingScript script;
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> tracks;
    for (const char* name : {"purchase.m4p", "next.wav"}) {
        const QString path = opened.data.filePath(QString::fromLatin1(name));
        // A bit rate a purchase has (a subscription download's is higher): 4 kHz mono.
        ASSERT_TRUE(audiotest::writeSine(path, 440, 0.5f, 240, 4000, 1));
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("ID-") + QString::fromLatin1(name));
        db.filepath(r, 0, path);
        db.title(r, 0, QString::fromLatin1(name));
        tracks.push_back(r);
    }
    db.sortDatabase(-1);
    ASSPlayer* onAir = onairtest::startScriptedTrack(window, tracks, script.state);
    ASSERT_NE(onAir, nullptr);
    ASSERT_FALSE(onAir->usingiTunes());  // a purchase: a document of its own
    EXPECT_GT(onAir->GetDuration(), 200.0);
    const QString document = onAir->ASS->myQTDoc[std::size_t(onAir->setChannel)];
    ASSERT_FALSE(document.isEmpty());
    ASSERT_NE(script.state.script, nullptr);

    report1::instance().logclear();
    const QString refusal = QStringLiteral(
        "The document player (vlc) got an error: The file purchase.m4p couldn’t be opened.");
    script.state.script->failLater({QStringLiteral("openFileQT"), document,
                                    ScriptError{refusal, QStringLiteral("-10000"), std::nullopt},
                                    true});
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckCurrent->dbRecord() == tracks[1] && window->DeckCurrent->playing;
        },
        20000))
        << "on air: " << window->DeckCurrent->dbRecord();
    EXPECT_EQ(report1::instance().text().count(QStringLiteral("DRM Playback error: ") + refusal), 1)
        << report1::instance().text().toStdString();
}

}  // namespace
