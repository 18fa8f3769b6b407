// Cue memories: storing in "Set" mode (the position in hundredths, truncated), overwriting,
// deleting in "Del" mode, recalling in "Mem" mode on a paused and a playing deck, the mode
// button's cycle, the text written into the media file, and a deck without a track.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DeckTestSupport.h"
#include "core/encodedecode_settings.h"
#include "support/ToneStation.h"

namespace {

using Look = decks::CueMemoryButton::Look;

// The fixture gives the left deck one record whose path points at a real audio file in a temporary
// folder, so a test can compare three places: the record's memories, the text in the file and the
// look of the deck's buttons.
class DeckMemory : public ::testing::Test, protected DeckFixture {
  protected:
    DeckMemory() {
        tonestation::writeTone(path(), 440, 0.2);
        record = library.add({});
        library.db().filepath(record, 0, path());
        left.setDbRecord(record);
        left.showRecordMemories();
    }
    QString path() const { return folder.filePath(QStringLiteral("track.wav")); }
    // Reads the database, not the deck. Slots count from 0, values are hundredths of a second, and
    // 0 means that the slot is empty.
    std::int64_t memory(int slot) { return library.db().mixMemory(record, slot, 0); }
    // Reads the media file again on each call, so it shows what was really written to disk.
    QString fileText() { return encodedecode::resReadNew(53, QFileInfo(path())); }
    std::vector<Look> looks() {
        std::vector<Look> all;
        for (int i = 0; i < 5; ++i) all.push_back(left.memButton(i).look());
        return all;
    }
    QString mode() { return left.memSet->Caption(); }
    // Expects the deck in "Mem" mode, since one press moves it to "Set"; starting from "Set" it
    // would reach "Del". The click on a slot returns the mode to "Mem", which is why calls can
    // follow one another.
    void storeAt(int slot, double seconds) {
        host.left.SetPosition(seconds);
        left.memMode_click();  // "Set"
        left.loc_click(slot);
    }
    // Declared before the library, so it is destroyed after it and the file's folder outlasts the
    // database that refers to it.
    QTemporaryDir folder;
    TestLibrary library;
    std::int64_t record = 0;
};

TEST_F(DeckMemory, SetModeStoresThePositionInHundredthsTruncatedAndWritesTheFile) {
    struct Case {
        int slot;
        double seconds;
        std::int64_t stored;
    };
    // 12.345 s is 1234.5 hundredths and is stored as 1234. 0.29 s gives 28, not 29, because 0.29 *
    // 100 in floating point falls just below 29 and the fraction is cut off.
    const Case cases[] = {{2, 12.345, 1234}, {0, 0.29, 28}, {4, 61.2, 6120}, {1, 1.0, 100}};
    for (const Case& c : cases) {
        storeAt(c.slot, c.seconds);
        EXPECT_EQ(memory(c.slot), c.stored) << c.seconds;
        // The deck's own mark keeps the full seconds, 12.345 and not 12.34; only the stored value
        // is cut.
        EXPECT_DOUBLE_EQ(left.MemMark, c.seconds);
        EXPECT_EQ(mode(), QStringLiteral("Mem"));
        EXPECT_FALSE(left.memSet->Value());
        EXPECT_EQ(left.memButton(c.slot).look(), Look::Stored);
    }
    // The cases share one record, so the text holds all four in slot order, whatever order they
    // were stored in, with 0 for the unused slot 3.
    EXPECT_EQ(fileText(), QStringLiteral("28|100|1234|0|6120|"));
    EXPECT_EQ(looks(), (std::vector<Look>{Look::Stored, Look::Stored, Look::Stored, Look::Empty,
                                          Look::Stored}));
    EXPECT_TRUE(library.db().libraryChanged());
    // The record's own memories come back from the file's text.
    const std::int64_t reread = library.add({});
    library.db().mixMemoryImportAll(reread, 0, fileText());
    EXPECT_EQ(library.db().mixMemory(reread, 2, 0), 1234);
}

TEST_F(DeckMemory, TheModeButtonCyclesAndTheButtonsShowWhatAClickWillDo) {
    storeAt(1, 5);
    left.memMode_click();
    EXPECT_EQ(mode(), QStringLiteral("Set"));
    EXPECT_TRUE(left.memSet->Value());
    // In "Set" mode a filled slot keeps its stored look although a click would overwrite it; only
    // empty slots are shown as targets.
    EXPECT_EQ(looks(), (std::vector<Look>{Look::SetTarget, Look::Stored, Look::SetTarget,
                                          Look::SetTarget, Look::SetTarget}));
    left.memMode_click();
    EXPECT_EQ(mode(), QStringLiteral("Del"));
    EXPECT_TRUE(left.memSet->Value());
    EXPECT_EQ(looks(), (std::vector<Look>{Look::Empty, Look::DeleteTarget, Look::Empty, Look::Empty,
                                          Look::Empty}));
    left.memMode_click();
    EXPECT_EQ(mode(), QStringLiteral("Mem"));
    EXPECT_FALSE(left.memSet->Value());
    EXPECT_EQ(looks(), (std::vector<Look>{Look::Empty, Look::Stored, Look::Empty, Look::Empty,
                                          Look::Empty}));
    // A caption outside the cycle is left as it is, not reset to "Mem".
    left.memSet->setCaption(QStringLiteral("Other"));
    left.memMode_click();
    EXPECT_EQ(mode(), QStringLiteral("Other"));
}

TEST_F(DeckMemory, SetOverwritesAndDelClearsOneMemoryThenTheModeIsMemAgain) {
    storeAt(3, 5);
    storeAt(3, 7.5);  // a stored memory in Set mode takes the new position
    EXPECT_EQ(memory(3), 750);
    left.memMode_click();
    left.memMode_click();  // "Del"
    left.loc_click(0);     // empty: disabled in Del mode, nothing to delete
    // Even a click that deletes nothing ends "Del" mode, so two more presses are needed to get
    // back to it.
    EXPECT_EQ(mode(), QStringLiteral("Mem"));
    EXPECT_EQ(memory(3), 750);
    left.memMode_click();
    left.memMode_click();
    left.loc_click(3);
    EXPECT_EQ(memory(3), 0);
    EXPECT_EQ(left.MemMark, 0);
    EXPECT_EQ(left.memButton(3).look(), Look::Empty);
    EXPECT_EQ(mode(), QStringLiteral("Mem"));
    EXPECT_EQ(fileText(), QStringLiteral("0|0|0|0|0|"));
}

TEST_F(DeckMemory, MemRecallsOnAPausedDeckWithoutPlayingAndOnAPlayingDeckAtItsPitch) {
    // Put straight into the record instead of through "Set" mode, so the buttons have to be
    // refreshed before the click.
    library.db().mixMemory(record, 4, 0, 6120);
    left.showRecordMemories();
    left.loc_click(4);
    EXPECT_DOUBLE_EQ(left.CueMark, 61.2);
    EXPECT_FALSE(host.left.isPlaying());
    EXPECT_DOUBLE_EQ(host.left.GetPosition(), 61.2);
    EXPECT_TRUE(left.remain->text().startsWith(QStringLiteral("1:01")));  // the clock is there

    window.pitch[4] = 0.97;
    // Clears the mark left by the first recall, so the 61.2 checked at the end must come from the
    // second one.
    left.CueMark = 0;
    left.play_click();
    host.left.calls.clear();
    left.loc_click(4);
    EXPECT_TRUE(host.left.isPlaying());
    EXPECT_DOUBLE_EQ(host.left.GetPosition(), 61.2);
    EXPECT_EQ(host.left.calls.last(), QStringLiteral("SetRate(0.97)"));

    // An empty memory recalls nothing (a controller may ask for any), but the mode returns.
    left.memMode_click();
    left.memButton(0).ModeOriginal();
    // The caption is put back by hand, without passing through "Del", so that an empty slot is
    // asked for in recall mode. The mark staying at 61.2 shows that a stored 0 is no memory, not a
    // jump to the start of the track.
    left.memSet->setCaption(QStringLiteral("Mem"));
    left.loc_click(0);
    EXPECT_DOUBLE_EQ(left.CueMark, 61.2);
    EXPECT_EQ(memory(0), 0);
}

TEST_F(DeckMemory, ADeckWithoutATrackDoesNothingAndKeepsItsMode) {
    left.setDbRecord(0);
    left.memMode_click();  // "Set"
    left.loc_click(2);
    left.mem_click(2, 1);
    // Unlike a click on an empty slot, a click without a track does not return the mode to "Mem".
    EXPECT_EQ(mode(), QStringLiteral("Set"));
    EXPECT_EQ(memory(2), 0);
    EXPECT_TRUE(fileText().isEmpty());
}

TEST_F(DeckMemory, AMissingFileKeepsTheMemoryInTheRecord) {
    // The record still holds the path of the removed file, so storing has nothing to write to; the
    // memory must reach the database all the same, without an alert.
    QFile::remove(path());
    storeAt(0, 3);
    EXPECT_EQ(memory(0), 300);
    EXPECT_TRUE(ui.alerts.isEmpty());
}

}  // namespace
