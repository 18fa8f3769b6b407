// Saving from the editor: the check before a single save, the record written back in its
// stored forms, the refusal to write a record that changed meanwhile, the automatic library
// save, and the multi-track save that writes exactly the ticked fields to exactly the
// selected records.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>

#include "EditorTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuListModel.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "editor/EditorSaveValues.h"
#include "editor/MultiTrackSave.h"
#include "support/WaitUntil.h"
#include "tools/wait1.h"

namespace {

// Every value of a record the editor can write, for comparing before and after.
QStringList snapshot(zuDb& db, std::int64_t r) {
    // The order is part of the contract: the fifty-record test replaces entries by position, 8 for
    // the album, 9 for the year and 26 for the popularity. A value inserted before any of these
    // shifts them, so add new ones at the end.
    return {db.title(r, 0),
            db.artist(r, 0),
            db.artistLast(r, 0),
            db.introTime(r, 0),
            db.segueTime(r, 0),
            db.categories(r, 0),
            db.cueinTime(r, 0),
            db.pitchOffset(r, 0),
            db.album(r, 0),
            db.year(r, 0),
            db.bpm(r, 0),
            QString::number(db.volumeLevelRaw(r, 0)),
            db.playcount(r, 0),
            db.lastPlay(r, 0),
            db.vocalist(r, 0),
            db.endingType(r, 0),
            db.restrictDateEnabled(r, 0).toString(),
            db.restrictDateStart(r, 0).toString(),
            db.restrictDateStop(r, 0).toString(),
            db.notes(r, 0),
            db.relatedArtist(r, 0),
            db.composer(r, 0),
            db.lyricist(r, 0),
            db.publisher(r, 0),
            db.recordID(r, 0),
            db.highestChart(r, 0),
            db.popularity(r, 0),
            db.energyMood(r, 0),
            QString::number(db.fadeOverride(r, 0)),
            db.chapters(r, 0).join(u'|'),
            QString::number(db.labelColorCustom(r, 0))};
}

// Saves of a single record: dialog() gets the record's number and no list, whereas MultiSave below
// passes 0 and a list.
class Save : public EditorFixture {
  protected:
    // The record is added and opened in one step, and its number is returned so that a test can
    // change the record behind the open editor and read it back afterwards.
    std::int64_t open(const TestTrack& track) {
        const std::int64_t r = db->add(track);
        editor->dialog(r, nullptr);
        return r;
    }
};

// All cases run through the one editor of the fixture, each on a record of its own. A refused save
// has to leave three things alone: the open window, the empty buttonClicked and the stored title.
TEST_F(Save, EachCheckThatFailsTellsWhyAndKeepsTheEditorOpen) {
    struct Case {
        EditorField* field;
        QString text;
        QString message;
    };
    // The two intro cases fail differently: "1:30" is refused for its form, while "1000" is a
    // plain number above the limit, which the editor also replaces with the maximum.
    const Case cases[] = {
        {editor->title1, "", TR::TRYouMustEnterATitle_()},
        {editor->intro, "1:30", TR::TRInvalidIntroTime_FormatAs_00_0_()},
        {editor->intro, "1000",
         TR::TRTheIntroTimeWasResetToTheMaximumOf999Seconds_TheIntroTimeMarksWhenTheVocalsStart_()},
        {editor->segtime2DigitMask, "3:25", TR::TRInvalidSegueTime_FormatAs_00_00_00_()},
        {editor->cuein, "0:05.50", TR::TRInvalidCue_inTime_FormatAs_00_00_00_()},
    };
    for (const Case& c : cases) {
        const std::int64_t r = open({.title = "Kept", .segue = "03:00.00"});
        if (c.field == editor->segtime2DigitMask) {
            editor->segtimeSet(c.text);
        } else {
            c.field->setText(c.text);
        }
        // Emptied just before the click, so that the comparison below sees this click's message
        // alone and an extra message fails too.
        dialogs.sheets.clear();
        editor->save->click();
        EXPECT_EQ(dialogs.sheets, QStringList{c.message});
        EXPECT_TRUE(editor->buttonClicked.isEmpty());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(db->title(r, 0), "Kept");
        if (c.text == "1000") {
            EXPECT_EQ(editor->intro->text(), ":999");  // reset to the maximum
        }
        // The refused edit is still open, so it is ended here before the next case opens the same
        // editor on another record.
        editor->cancel_click();
    }
}

// Each entry is chosen so that its stored form differs from what was typed or picked: "12" becomes
// ":12.0", "03:25" gains its hundredths, and a list position becomes a word, a digit or nothing.
TEST_F(Save, TheRecordIsWrittenInItsStoredForms) {
    const std::int64_t r =
        open({.title = "Old", .artist = "A", .categories = "Rock", .segue = "03:00.00"});
    editor->title1->setText("New Title");
    editor->intro->setText("12");
    editor->segtimeSet("03:25");
    editor->cuein->setText("00:05.5");
    // Smaller than the one decimal that is stored: the sign and the 0.05 both go, and "0.0%" is
    // what remains.
    editor->pitch->setText("+0.05%");
    editor->volset->setText("250");
    editor->catlist->setText("Jazz");
    // The trailing spaces must not reach the library, which gets "128.0".
    editor->bpm->setText("128.0  ");
    // The three lists store their choice differently: position 4 here is written as the word
    // "Instrumental", position 0 of the popularity as an empty value, and position 3 of the energy
    // as the digit "3".
    editor->vocalist->setCurrentIndex(4);
    editor->popularity->setCurrentIndex(0);
    editor->energyMood->setCurrentIndex(3);
    editor->highestChart->setText("3");
    editor->notes->setText("line one\nline two");
    editor->fadeOverride->setChecked(true);
    // Only the time is set and the daypart's box stays off, which is how the checks below can tell
    // a kept time from an enabled restriction.
    editor->restrictDaypartStart->setDateValue(QDateTime(QDate(2025, 1, 2), QTime(9, 30)));
    editor->save->click();
    ASSERT_EQ(editor->buttonClicked, "save");
    EXPECT_FALSE(editor->isVisible());
    // The click has checked the fields, hidden the editor and put up the waiting sign. The sign
    // goes only once dispatch() has let the queued part of the save run, so the record is read
    // after that.
    EXPECT_TRUE(dialogs.waiting);
    dispatch();

    EXPECT_EQ(db->title(r, 0), "New Title");
    EXPECT_EQ(db->introTime(r, 0), ":12.0");
    EXPECT_EQ(db->segueTime(r, 0), "03:25.00");
    EXPECT_EQ(db->cueinTime(r, 0), "00:05.50");
    EXPECT_EQ(db->pitchOffset(r, 0), "0.0%");
    EXPECT_EQ(db->volumeLevelRaw(r, 0), 1597);  // 250 %, level 638, stored on its curve
    EXPECT_EQ(db->categories(r, 0), "Jazz");
    EXPECT_EQ(db->bpm(r, 0), "128.0");
    EXPECT_EQ(db->vocalist(r, 0), "Instrumental");
    EXPECT_TRUE(db->popularity(r, 0).isEmpty());
    EXPECT_EQ(db->energyMood(r, 0), "3");
    EXPECT_EQ(db->highestChart(r, 0), "3");
    EXPECT_EQ(db->notes(r, 0), "line one\rline two");
    EXPECT_EQ(db->fadeOverride(r, 0), 1);
    EXPECT_FALSE(db->restrictDaypartEnabled(r, 0).toBool());
    EXPECT_EQ(db->restrictDaypartStart(r, 0).toDateTime().time(), QTime(9, 30));  // kept though off
    EXPECT_TRUE(db->libraryChanged());
    // The host is told once, with a list holding this one record; a save of a selection uses the
    // same call with all its records.
    EXPECT_EQ(host.saved, (std::vector<std::vector<std::int64_t>>{{r}}));
    EXPECT_EQ(editor->RecordNumber, 0);
    EXPECT_FALSE(dialogs.waiting);
    EXPECT_EQ(editor->EditVU->mode(), Timer::Off);
}

// Only what the operator changed is written; what changes together is written together.
TEST_F(Save, AFieldLeftAloneKeepsTheLibrarysValueAndARestrictionItsShownDates) {
    const std::int64_t r = open({.title = "T", .artist = "A", .segue = "03:00.00"});
    // Only the box is ticked and no date is touched. The dates shown beside it must still be
    // stored with it, or the restriction would be on without a range.
    editor->restrictDateEnabled->setChecked(true);  // on the dates the pickers show
    const QDate from = editor->restrictDateStart->dateValue().date();
    editor->UseColor->setChecked(true);
    // Changed after the editor was opened, so its fields still show the older tempo and year. A
    // save that wrote every field would put those back over 121.0 and 1999.
    db->bpm(r, 0, QStringLiteral("121.0"));  // a tempo the program saved meanwhile
    db->year(r, 0, QStringLiteral("1999"));
    editor->save->click();
    dispatch();
    EXPECT_TRUE(db->restrictDateEnabled(r, 0).toBool());
    EXPECT_EQ(db->restrictDateStart(r, 0).toDateTime().date(), from);
    // Both pickers show the same day for a record without a restriction, hence one date is
    // expected at both ends.
    EXPECT_EQ(db->restrictDateStop(r, 0).toDateTime().date(), from);
    EXPECT_TRUE(db->labelColorCustom(r, 0));
    EXPECT_EQ(db->bpm(r, 0), QStringLiteral("121.0"));
    EXPECT_EQ(db->year(r, 0), QStringLiteral("1999"));
}

// Both boxes replace the segue time of 03:00.00: voice-over stores zero and marks itself with a
// fade override of 2, where the plain fade box stores 1, and native length stores a word in place
// of a time.
TEST_F(Save, VoiceOverAutoAndTheNativeWordAreStoredInTheirOwnForms) {
    const std::int64_t voice = open({.title = "V", .segue = "03:00.00"});
    editor->voiceOver->setChecked(true);
    editor->save->click();
    dispatch();
    EXPECT_EQ(db->segueTime(voice, 0), "00:00.00");
    EXPECT_EQ(db->fadeOverride(voice, 0), 2);

    const std::int64_t native = open({.title = "N", .segue = "03:00.00"});
    editor->nativeLength->setChecked(true);
    editor->save->click();
    dispatch();
    // The word every reader knows, whatever language the field showed.
    EXPECT_EQ(db->segueTime(native, 0), "native");
}

// The editor compares the record with what it opened at the moment of saving, so both changes are
// made after open(). The refusal comes from the click itself, without dispatch().
TEST_F(Save, ARecordRemovedOrGivenToAnotherFileMeanwhileIsNeverWritten) {
    const std::int64_t removed = open({.title = "Gone", .uniqueID = "U1"});
    editor->title1->setText("Edited");
    db->clearRecord(removed, 0);
    editor->save->click();
    EXPECT_EQ(dialogs.sheets.size(), 1);
    EXPECT_TRUE(db->title(removed, 0).isEmpty());
    // The edit is over, since there is no longer a record that a corrected save could go to.
    EXPECT_EQ(editor->RecordNumber, 0);

    const std::int64_t relinked = open({.title = "Moved", .path = "/nowhere/a.mp3"});
    editor->title1->setText("Edited");
    // The number and title stay the same and only the path differs, which is enough for the record
    // to count as another track.
    db->filepath(relinked, 0, "/nowhere/other.mp3");
    editor->hide();
    editor->save_click();  // the edit-next road, with the editor hidden
    EXPECT_EQ(db->title(relinked, 0), "Moved");
    // With the editor hidden the refusal goes to the report lines; the visible editor above used a
    // sheet.
    EXPECT_EQ(reports.lines.size(), 1);
}

TEST_F(Save, TheLibraryIsWrittenAtEveryTwentiethSaveWhileAutoSaveIsOn) {
    encodedecode::resWrite("0", SettingsIds::AutoSaveLibrary, QFileInfo(), true);
    db->autoSaveLibraryCounter = 5;
    editorsave::advanceAutoSave(*db);
    // With the setting off a save drops the count to 0; it does not pause at 5.
    EXPECT_EQ(db->autoSaveLibraryCounter, 0);
    encodedecode::resWrite("1", SettingsIds::AutoSaveLibrary, QFileInfo(), true);
    editorsave::advanceAutoSave(*db);
    // From the 0 left by the switched-off setting the count goes to 2, and from 20 it returns to
    // 1, not to 0. A change to the counting has to keep both ends.
    EXPECT_EQ(db->autoSaveLibraryCounter, 2);
    db->autoSaveLibraryCounter = 20;
    editorsave::advanceAutoSave(*db);
    EXPECT_EQ(db->autoSaveLibraryCounter, 1);
}

// Saves of a selection, which run on after the click. The cancel flag lives in the shared wait1
// instance and outlasts a test, so it is lowered before and after each one; left raised, it would
// reach into the next test's save.
class MultiSave : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        wait1::instance().cancel = false;
    }
    void TearDown() override {
        wait1::instance().cancel = false;
        EditorFixture::TearDown();
    }
    // Titles, artists, notes and play counts differ from record to record and no field used by the
    // tests starts with the value they enter, so a write to the wrong record or field shows.
    std::vector<std::int64_t> addRecords(int n) {
        std::vector<std::int64_t> out;
        for (int i = 1; i <= n; ++i) {
            const std::int64_t r = db->add({.title = QStringLiteral("T%1").arg(i),
                                            .artist = QStringLiteral("A%1").arg(i),
                                            .album = QStringLiteral("Album %1").arg(i % 3),
                                            .year = "1990",
                                            .segue = "03:00.00",
                                            .playcount = QString::number(i)});
            db->popularity(r, 0, "2");
            db->notes(r, 0, QStringLiteral("note %1").arg(i));
            out.push_back(r);
        }
        return out;
    }
    // Rows are counted from 1 here, although the vector starts at 0. The selection is complete and
    // counted before dialog() gets the list, with 0 in place of a record number.
    void openOn(const std::vector<std::int64_t>& records) {
        list.allowDupSelection = true;
        list.setRows(records);
        for (int row = 1; row <= int(records.size()); ++row) list.setSelected(row, true);
        list.updateSelectionCount();
        editor->dialog(0, &list);
    }
    // Also fits a save that is refused at the click: nothing runs then, and the wait ends at once.
    // The fatal check leaves this helper only, not the test that called it.
    void saveAndWait() {
        editor->save->click();
        dispatch();
        ASSERT_TRUE(saveEnds());
    }
    // The save of the selection runs in chunks from the event loop.
    ::testing::AssertionResult saveEnds() {
        // The wait is limited to 30 seconds, and a failure tells how many tracks were written,
        // which separates a stalled save from a slow one.
        if (waitUntil([&] { return !editor->multiSaveRunning(); }, 30000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the save of the selection still runs, "
                                             << editor->multiSave().written() << " tracks written";
    }
    ZuListModel list;
};

TEST_F(MultiSave, FiftyRecordsThreeFieldsOnlyThoseFieldsChangeOnOnlyThoseRecords) {
    const std::vector<std::int64_t> all = addRecords(60);
    // The last ten of the sixty stay unselected, as the control group that must not change at all.
    const std::vector<std::int64_t> chosen(all.begin(), all.begin() + 50);
    std::map<std::int64_t, QStringList> before;
    for (std::int64_t r : all) before[r] = snapshot(*db, r);
    openOn(chosen);
    editor->album->setText("Shared Album");
    editor->year->setText("2020");
    editor->popularity->setCurrentIndex(4);
    saveAndWait();

    for (std::int64_t r : all) {
        QStringList expected = before[r];
        // Records are numbered upwards as they are added, so comparing with the last chosen number
        // separates the selected from the rest.
        if (r <= chosen.back()) {
            expected[8] = "Shared Album";
            expected[9] = "2020";
            expected[26] = "4";
        }
        EXPECT_EQ(snapshot(*db, r), expected) << "record " << r;
    }
    EXPECT_TRUE(db->libraryChanged());
    EXPECT_TRUE(editor->theList.empty());
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved.front(), chosen);
    EXPECT_TRUE(reports.lines.isEmpty());
}

TEST_F(MultiSave, CancelPartWayKeepsWhatWasWrittenAndSaysHowMuch) {
    const std::vector<std::int64_t> records = addRecords(45);
    openOn(records);
    editor->album->setText("Changed");
    editor->save->click();
    dispatch();
    // Events are handled bit by bit, so that the loop can stop between two chunks; the deadline
    // ends it should the save never get that far.
    const QDeadlineTimer limit(30000);
    while (editor->multiSave().written() < 20 && !limit.hasExpired())
        QCoreApplication::processEvents();
    // Exactly twenty, because the count is seen only between chunks and the first one holds twenty
    // records. Another chunk size needs new numbers here and below.
    ASSERT_EQ(editor->multiSave().written(), 20);
    wait1::instance().cancel = true;  // pressed while the first twenty were written
    ASSERT_TRUE(saveEnds());
    int changed = 0;
    // The comparison adds 1 for a changed record and 0 for the others.
    for (std::int64_t r : records) changed += db->album(r, 0) == "Changed";
    EXPECT_EQ(changed, 20);
    // Index 19 is the twentieth record and the last one written, index 20 the first one spared:
    // the save follows the order of the selection.
    EXPECT_EQ(db->album(records[19], 0), "Changed");
    EXPECT_NE(db->album(records[20], 0), "Changed");
    ASSERT_EQ(reports.lines.size(), 1);
    EXPECT_TRUE(reports.lines.front().contains("20 of 45")) << reports.lines.front().toStdString();
    EXPECT_TRUE(db->libraryChanged());
    EXPECT_TRUE(editor->theList.empty()) << "a cancelled save ends the selection's edit";
}

// The album is valid and the intro is not. All fields are checked before the first write, so the
// good value must not reach any record either.
TEST_F(MultiSave, AnIntroThatCannotBeSavedStopsTheSaveBeforeAnyRecordIsTouched) {
    const std::vector<std::int64_t> records = addRecords(3);
    openOn(records);
    editor->album->setText("Changed");
    editor->intro->setText("1:30");
    saveAndWait();
    EXPECT_EQ(dialogs.sheets, QStringList{TR::TRInvalidIntroTime_FormatAs_00_0_()});
    for (std::int64_t r : records) EXPECT_NE(db->album(r, 0), "Changed");
    EXPECT_EQ(editor->theList, records);  // correct the field and save again
    editor->intro->setText("5");
    saveAndWait();
    for (std::int64_t r : records) EXPECT_EQ(db->introTime(r, 0), ":05.0");
}

TEST_F(MultiSave, ARecordChangedInTheLibraryMeanwhileIsLeftAloneAndNamed) {
    const std::vector<std::int64_t> records = addRecords(3);
    openOn(records);
    editor->album->setText("Changed");
    // The middle record is the one changed, which shows that the save passes over it and still
    // goes on to the third.
    db->filepath(records[1], 0, "/elsewhere/file.mp3");
    saveAndWait();
    EXPECT_EQ(db->album(records[0], 0), "Changed");
    EXPECT_NE(db->album(records[1], 0), "Changed");
    EXPECT_EQ(db->album(records[2], 0), "Changed");
    ASSERT_EQ(reports.lines.size(), 1);
    EXPECT_TRUE(reports.lines.front().contains(QString::number(records[1])));
}

TEST_F(MultiSave, TheRestrictionsAreClearedWhenTheirBoxIsOffAndTheVolumeIsHeld) {
    const std::vector<std::int64_t> records = addRecords(2);
    // Both records start out restricted, so the empty values at the end can only come from the
    // save.
    for (std::int64_t r : records) {
        db->restrictDateEnabled(r, 0, true);
        db->restrictDateStart(r, 0, QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    }
    openOn(records);
    // Switching the box off for a selection empties the stored start date along with the flag.
    editor->restrictDateEnabled->setChecked(false);
    editor->volset->setText("999");
    saveAndWait();
    for (std::int64_t r : records) {
        EXPECT_TRUE(db->restrictDateEnabled(r, 0).toString().isEmpty());
        EXPECT_TRUE(db->restrictDateStart(r, 0).toString().isEmpty());
        EXPECT_EQ(db->volumeLevelRaw(r, 0), 2295);  // 300 % (level 765), the slider's end
    }
}

TEST_F(MultiSave, ASecondSaveWhileOneRunsIsTurnedAway) {
    // Thirty records need more than one chunk of twenty, so the first save is still under way when
    // the second is asked for.
    const std::vector<std::int64_t> records = addRecords(30);
    openOn(records);
    editor->album->setText("Changed");
    editor->save->click();
    dispatch();
    editor->saveMultiSelect_click();
    EXPECT_EQ(dialogs.sheets.size(), 1);
    EXPECT_TRUE(dialogs.sheets.front().startsWith("I'm busy"));
    // The refused request must not disturb the running save, which still has to reach all thirty
    // records.
    ASSERT_TRUE(saveEnds());
    for (std::int64_t r : records) EXPECT_EQ(db->album(r, 0), "Changed");
}

}  // namespace
