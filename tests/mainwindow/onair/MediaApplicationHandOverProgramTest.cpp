// Two subscription tracks in a row on the program as main() builds it: the media application
// holds one track at a time, so the second one cannot be opened while the first plays; the
// segue fades the first out, closes it and opens the second, which goes on air.
#include <gtest/gtest.h>

#include "ScriptedTrackOnAir.h"
#include "controls/ZuButton.h"

namespace {

TEST(MediaApplicationHandOverProgram, TheSegueEndsTheFirstTrackAndPlaysTheSecond) {
    UseRecordingScript script;
    script.state.answers[QStringLiteral("openFileITunes")] = 50.0;
    script.state.answers[QStringLiteral("getDurationITunes")] = 240.0;
    script.state.answers[QStringLiteral("getPositionITunes")] = 1.0;
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QDir(opened.data.path()).mkpath(QStringLiteral("Apple Music")));
    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> tracks;
    for (int i = 0; i < 2; ++i) {
        const QString path = opened.data.filePath(QStringLiteral("Apple Music/song%1.m4p").arg(i));
        // Audio the length is read from at the first open, as from a downloaded track.
        tonestation::writeTone(path, 440 + 110 * i, 240);
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("SUB-%1").arg(i));
        db.filepath(r, 0, path);
        db.title(r, 0, QStringLiteral("Subscription %1").arg(i));
        tracks.push_back(r);
    }
    db.sortDatabase(-1);
    ASSPlayer* onAir = onairtest::startScriptedTrack(window, tracks, script.state);
    ASSERT_NE(onAir, nullptr);
    EXPECT_TRUE(onAir->usingiTunes());
    // The second track waits for the application the first one holds: once the start's
    // fades have ended, the cue stands at its open.
    const auto fading = [&] {
        for (std::size_t n = 1; n <= 4; ++n)
            if (window->fadenow[n] != 0) return true;
        return false;
    };
    ASSERT_TRUE(waitUntil([&] { return window->cueNextStep == 2 && !fading(); }, 20000))
        << "the cue is at step " << window->cueNextStep << ", fading " << fading();
    EXPECT_FALSE(window->DeckNext->dbRecord() == tracks[1] && window->cueNextStep == 0);

    OpenedProgram::press(window->Segway());
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckCurrent->dbRecord() == tracks[1] && window->DeckCurrent->playing;
        },
        30000))
        << script.state.handlers().join(u' ').toStdString();
    EXPECT_GE(script.state.count(QStringLiteral("openFileITunes")), 2);
    EXPECT_GE(script.state.count(QStringLiteral("stopITunes")), 1);
}

}  // namespace
