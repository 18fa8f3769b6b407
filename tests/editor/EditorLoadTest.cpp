// Loading the editor: one record into every field, or a selection with the values its records
// share, the neutral ones where they differ, and the change boxes shown and clear.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "EditorTestSupport.h"
#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuListModel.h"
#include "core/TR.h"

namespace {

// Tests that mostly open a single record. They share one editor per test, so loading a second
// record also shows whether the first left anything behind.
class Load : public EditorFixture {
  protected:
    // A record with every field set (its file is not at hand).
    std::int64_t fullRecord() {
        // Some values are untidy on purpose: the segue carries extra text and the cue-in a
        // trailing blank, and the load has to trim both before they are shown.
        const std::int64_t r = db->add({.title = "Title",
                                        .artist = "Ann",
                                        .artistLast = "Lee",
                                        .album = "Album",
                                        .year = "1999",
                                        .bpm = "120.5",
                                        .categories = "Rock/Pop",
                                        .path = "/nowhere/song.mp3",
                                        .segue = "03:07.25  extra",
                                        .cuein = "00:01.50 ",
                                        .playcount = "7"});
        db->introTime(r, 0, ":00");
        db->pitchOffset(r, 0, "+2.5%");
        db->volumeLevelRaw(r, 0, 64);  // level 128 on the listening curve
        db->notes(r, 0, "one\ntwo");
        db->lastPlay(r, 0, "yesterday");
        db->vocalist(r, 0, "male");
        db->endingType(r, 0, "Cold");
        db->restrictDateEnabled(r, 0, true);
        db->restrictDateStart(r, 0, QDateTime(QDate(2025, 5, 1), QTime(0, 0)));
        db->restrictDateStop(r, 0, QDateTime(QDate(2025, 5, 31), QTime(0, 0)));
        db->relatedArtist(r, 0, "Rel");
        db->composer(r, 0, "Comp");
        db->lyricist(r, 0, "Lyr");
        db->publisher(r, 0, "Pub");
        db->recordID(r, 0, "ID-1");
        db->highestChart(r, 0, "12");
        db->popularity(r, 0, "3.7");
        db->labelColorCustom(r, 0, true);
        db->labelColor(r, 0, QVariant::fromValue<qlonglong>(0x12AB34));
        // Stored out of order, so that a list showing 00:00:05.00 first proves the sorting.
        db->chapters(r, 0, {"00:00:10.00", "00:00:05.00"});
        db->chapterCue(r, 0, 0, 1);
        return r;
    }
};

TEST_F(Load, OneRecordFillsEveryFieldAndHidesTheChangeBoxes) {
    // The button for the next record follows this answer from the host, and is expected to be
    // enabled below.
    host.hasNextRow = true;
    for (QCheckBox* box : editor->changeBoxes()) box->show();  // left by a multi-track edit
    const std::int64_t r = fullRecord();
    // A null list means one record. The fixture's modal run returns with the record still loaded,
    // so the fields can be read after the call.
    editor->dialog(r, nullptr);
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(editor->RecordNumber, r);
    // theList is filled only for a selection of several; for one record RecordNumber says what is
    // being edited.
    EXPECT_TRUE(editor->theList.empty());
    EXPECT_EQ(editor->windowTitle(), "Title");
    EXPECT_EQ(editor->title1->text(), "Title");
    EXPECT_EQ(editor->artist1->text(), "Ann");
    EXPECT_EQ(editor->artist2->text(), "Lee");
    EXPECT_EQ(editor->SegTimeStore, "03:07.25");  // nine characters, blanks gone
    EXPECT_EQ(editor->segtime()->text(), "03:07.25");
    EXPECT_TRUE(editor->intro->text().isEmpty());  // ":00" shows as nothing
    EXPECT_EQ(editor->cuein->text(), "00:01.50");
    EXPECT_EQ(editor->pitch->text(), "+2.5%");
    // The rate is 1 plus the offset in percent: +2.5% gives 1 + 0.025.
    EXPECT_DOUBLE_EQ(editor->songpitch, 1.025);
    // Level 128 of 255 is 50.2 percent, shown as a whole number.
    EXPECT_EQ(editor->volset->text(), "50%");
    EXPECT_EQ(editor->catlist->text(), "Rock/Pop");
    EXPECT_EQ(editor->album->text(), "Album");
    EXPECT_EQ(editor->bpm->text(), "120.5");
    EXPECT_EQ(editor->notes->text(), "one\ntwo");
    EXPECT_EQ(editor->playcount->text(), "7");
    EXPECT_EQ(editor->vocalist->currentIndex(), 1);
    EXPECT_EQ(editor->endingType->currentIndex(), 2);
    EXPECT_TRUE(editor->restrictDateEnabled->isChecked());
    EXPECT_TRUE(editor->restrictDateStart->isEnabled());
    // Both end days count: May 1 to May 31 is 31 days, not the difference of 30.
    EXPECT_EQ(editor->restrictDatesCount->text(), "(31 days)");
    EXPECT_FALSE(editor->restrictDaypartStart->isEnabled());
    EXPECT_EQ(editor->highestChart->text(), "12");
    // The stored 3.7 picks entry 3: the fraction is cut, since rounding would give 4.
    EXPECT_EQ(editor->popularity->currentIndex(), 3);
    EXPECT_EQ(editor->energyMood->currentIndex(), 0);
    EXPECT_TRUE(editor->UseColor->isChecked());
    EXPECT_EQ(editor->trackColorStore, 0x12AB34u);
    EXPECT_TRUE(editor->tColor->hasImage());
    EXPECT_EQ(editor->chapters->cell(0, 1), "00:00:05.00");  // shown sorted
    EXPECT_EQ(editor->chapters->cell(1, 0), "2");
    EXPECT_EQ(editor->chapterCuePos, 1);
    EXPECT_TRUE(editor->chapterCycleAsTrack->isEnabled());
    // The record's path leads to no file, so there is no size to show.
    EXPECT_EQ(editor->size->text(), TR::TRn_a());
    EXPECT_EQ(editor->thepath->text(), db->filepathDisplayed(r, 0));
    EXPECT_TRUE(editor->editnext->isEnabled());
    EXPECT_FALSE(editor->movestart->isHidden());
    EXPECT_FALSE(editor->setbpm->isHidden());
    // No play-history window in this host: its button is shown but cannot be pressed.
    EXPECT_FALSE(editor->showhistorybutt->isHidden());
    EXPECT_FALSE(editor->showhistorybutt->isEnabled());
    for (QCheckBox* box : editor->changeBoxes()) EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(editor->width(), 470);
}

TEST_F(Load, FadeOverrideKindsShowAsTheirBoxesAndCaption) {
    struct Case {
        std::int64_t kind;
        QString segue;
        bool voice, fade, fadeEnabled, backtime;
    };
    // Kind 2 is a voice-over: both boxes are ticked and the fade box is locked. Kind 3 ticks the
    // fade box alone and changes its caption. Kind 0 ticks neither but leaves the fade box free to
    // use. Kind 1 depends on the segue time.
    const Case cases[] = {
        {2, "03:00.00", true, true, false, false}, {3, "03:00.00", false, true, true, true},
        {1, "00:00.00", true, true, false, false},  // kind 1 with a zero segue is a voice-over
        {1, "03:00.00", false, true, true, false}, {0, "03:00.00", false, false, true, false},
    };
    for (const Case& c : cases) {
        // All cases go through the same editor, one after another, so a box or caption left over
        // from the case before would fail the next one.
        const std::int64_t r = db->add({.title = "T", .segue = c.segue});
        db->fadeOverride(r, 0, c.kind);
        editor->dialog(r, nullptr);
        EXPECT_EQ(editor->voiceOver->isChecked(), c.voice) << c.kind;
        EXPECT_EQ(editor->fadeOverride->isChecked(), c.fade) << c.kind;
        EXPECT_EQ(editor->fadeOverride->isEnabled(), c.fadeEnabled) << c.kind;
        EXPECT_EQ(editor->fadeOverride->text() != TR::TRSegueFade_Override(), c.backtime) << c.kind;
        editor->cancel_click();
    }
}

TEST_F(Load, NativeLengthShowsTheNativeWordAndClearingItBringsBackTheStoredTime) {
    // Written with a capital here and in small letters in a later test; both spellings must tick
    // the box.
    const std::int64_t native = db->add({.title = "N", .segue = "Native"});
    editor->dialog(native, nullptr);
    EXPECT_TRUE(editor->nativeLength->isChecked());
    EXPECT_EQ(editor->segtime()->text(), TR::TRNative());
    EXPECT_FALSE(editor->segtime()->isEnabled());
    EXPECT_FALSE(editor->segmark->isEnabled());
    editor->cancel_click();

    const std::int64_t timed = db->add({.title = "T", .segue = "03:07.25"});
    editor->dialog(timed, nullptr);
    EXPECT_FALSE(editor->nativeLength->isChecked());
    EXPECT_TRUE(editor->segtime()->isEnabled());
    // A typed time that differs from the stored 03:07.25. Ticking and clearing the box must bring
    // back the stored time, so the typed one is lost.
    editor->segtimeSet("04:00.00");
    editor->nativeLength->setChecked(true);
    editor->nativeLength->setChecked(false);
    EXPECT_EQ(editor->segtime()->text(), "03:07.25");
    EXPECT_TRUE(editor->endSmall->isEnabled());
}

// The tempo as the library gives it, "0.0" for none; the title selected whole, shown from its
// first character.
TEST_F(Load, TheTempoShowsAsStoredAndTheTitleIsSelectedFromItsStart) {
    const std::int64_t r = db->add({.title = "A title too long to be seen whole in its field"});
    editor->dialog(r, nullptr);
    EXPECT_EQ(editor->bpm->text(), "0.0");
    EXPECT_EQ(editor->title1->selectedText(), editor->title1->text());
    // Selecting everything in the usual way leaves the cursor at the end and scrolls a long title
    // to its tail. The selection has to run backwards to end at position 0.
    EXPECT_EQ(editor->title1->cursorPosition(), 0);
}

// A record loaded with its native-length box cleared after one stored as "native" shows its own
// segue, empty here, not the file's measured length.
TEST_F(Load, ClearingTheNativeBoxDuringALoadKeepsTheStoredSegue) {
    const std::int64_t native = db->add({.title = "N", .segue = "native"});
    // This load has to come first: it ticks the box, so that the next load changes it from ticked
    // to clear and sets off whatever follows that change.
    editor->dialog(native, nullptr);
    ASSERT_TRUE(editor->nativeLength->isChecked());
    editor->cancel_click();
    const std::int64_t plain = db->add({.title = "P"});
    editor->dialog(plain, nullptr);
    EXPECT_FALSE(editor->nativeLength->isChecked());
    // The record has no segue, so the field must stay empty even though the box was cleared while
    // loading.
    EXPECT_TRUE(editor->segtime()->text().isEmpty());
    EXPECT_TRUE(editor->SegTimeStore.isEmpty());
}

// The program's own modal run: the window fades in already modal, for one record and for a
// selection of several, and the run ends with Cancel.
TEST_F(Load, TheEditorFadesInAsAModalWindow) {
    // Replaces the fixture's modal run with the real one, which blocks inside dialog() until the
    // window is closed.
    editor->runModal = &edit1::fadeInAndRunModal;
    const std::int64_t a = db->add({.title = "A"});
    const std::int64_t b = db->add({.title = "B"});
    ZuListModel list;
    list.allowDupSelection = true;
    list.setRows({a, b});
    list.setSelected(1, true);
    list.setSelected(2, true);
    list.updateSelectionCount();
    // The first pass has no list and edits one record; the second passes the list with both rows
    // selected. The cast gives both entries the same type, which the braced list needs.
    for (ZuListModel* source : {static_cast<ZuListModel*>(nullptr), &list}) {
        dialogs.fades.clear();
        QWidget* modal = nullptr;
        // Queued before dialog() blocks and run by the event loop of the modal run. The active
        // window is read first, because the Cancel after it ends the run; without that Cancel
        // dialog() would not return.
        QTimer::singleShot(0, editor.get(), [&] {
            modal = QApplication::activeModalWidget();
            editor->cancel_click();
        });
        editor->dialog(a, source);
        EXPECT_EQ(modal, editor.get()) << (source ? "several" : "one");
        ASSERT_FALSE(dialogs.fades.isEmpty());
        // Only the first fade is compared, as closing the window may add more.
        EXPECT_EQ(dialogs.fades.front(), "edit1 in, modal");
        EXPECT_FALSE(editor->isVisible());
    }
}

TEST_F(Load, NothingOpensForNoRecordAnEmptyOneOrABreakRow) {
    editor->dialog(0, nullptr);
    // A number that no record has is treated like 0: nothing opens, and no message appears either.
    editor->dialog(9999, nullptr);
    ZuListModel list;
    list.setRows({-1});
    // The selection is set by hand to a single break row. A negative number is no record, so there
    // is nothing to edit.
    list.selectedRecord = -1;
    list.selCount = 1;
    editor->dialog(5, &list);
    EXPECT_EQ(modalRuns, 0);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(alerts.messages.isEmpty());
}

TEST_F(Load, TheRecordAlreadyInTheEditorOnlyTurnsThePage) {
    const std::int64_t r = db->add({.title = "T"});
    editor->dialog(r, nullptr);
    editor->setTabSelected(1);
    editor->title1->setText("typed");
    // Opening the record that is already loaded must not load it again, which would wipe the typed
    // title. It only moves on from page 1 to page 2, and no second modal run starts.
    editor->dialog(r, nullptr);
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(editor->tabSelected(), 2);
    EXPECT_EQ(editor->title1->text(), "typed");
}

TEST_F(Load, AModalRunEndedWithoutAButtonIsACancel) {
    // Hides the window without any button being recorded, so the editor itself has to fill in the
    // Cancel.
    editor->runModal = [](edit1& w) { w.hide(); };  // the close box, say
    const std::int64_t r = db->add({.title = "T"});
    editor->dialog(r, nullptr);
    EXPECT_EQ(editor->buttonClicked, "Cancel");
    // The record number is checked only after the waiting events have been handled.
    dispatch();
    EXPECT_EQ(editor->RecordNumber, 0);
}

TEST_F(Load, ARecordThatDoesNotCycleKeepsItsTimesAfterOneThatDid) {
    const std::int64_t cycling = db->add({.title = "A", .cuein = "00:00.00"});
    db->chapters(cycling, 0, {"00:00:05.00", "00:00:09.00"});
    // Cycling ties the times to the chapters. This record is loaded first so that the second load
    // has to clear a ticked box.
    db->chapterCycle(cycling, 0, 0, true);
    editor->dialog(cycling, nullptr);
    ASSERT_TRUE(editor->chapterCycleAsTrack->isChecked());
    editor->cancel_click();
    // The stored times of 30 seconds and 2 minutes differ from the chapters at 10 and 20 seconds,
    // so a chapter time written over them while the box is cleared would be noticed.
    const std::int64_t plain = db->add({.title = "B", .segue = "02:00.00", .cuein = "00:30.00"});
    db->chapters(plain, 0, {"00:00:10.00", "00:00:20.00"});
    editor->dialog(plain, nullptr);
    EXPECT_FALSE(editor->chapterCycleAsTrack->isChecked());
    EXPECT_EQ(editor->cuein->text(), "00:30.00");
    EXPECT_EQ(editor->segtime()->text(), "02:00.00");
}

// Tests that open a selection from a list; rows and selected rows are given separately, so breaks
// and repeated records can be mixed in.
class MultiLoad : public EditorFixture {
  protected:
    ZuListModel list;
    // Row numbers in the second argument count from 1. The count is refreshed last, after all rows
    // are marked, because the editor is given the list right after this.
    void select(const std::vector<std::int64_t>& rows, const std::vector<int>& selected) {
        list.allowDupSelection = true;
        list.setRows(rows);
        for (int row : selected) list.setSelected(row, true);
        list.updateSelectionCount();
    }
};

TEST_F(MultiLoad, FieldsShowWhatTheRecordsShareAndTheBoxesAppearClear) {
    const std::int64_t a =
        db->add({.title = "A", .artist = "Ann", .album = "One", .segue = "03:00.00"});
    const std::int64_t b =
        db->add({.title = "B", .artist = "ANN", .album = "Two", .segue = "03:00.00"});
    const std::int64_t c =
        db->add({.title = "C", .artist = "ann", .album = "One", .segue = "03:00.00"});
    // Only one record gets this volume, and only another one the pitch below. Neither value is
    // shared, so the fields fall back to 100% and 0.0%.
    db->volumeLevel(a, 0, 128);
    db->pitchOffset(b, 0, "+1.0%");
    // The breaks -1 and -3 are selected too and must drop out, which leaves three tracks of five
    // rows. Record c stands first, so row order can be told from the order of the numbers.
    select({c, -1, a, b, -3}, {1, 2, 3, 4, 5});
    editor->dialog(a, &list);
    EXPECT_EQ(editor->theList, (std::vector<std::int64_t>{c, a, b}));  // row order
    // Zero while several records are edited; theList takes its place.
    EXPECT_EQ(editor->RecordNumber, 0);
    EXPECT_EQ(editor->windowTitle(), "(3 Selected Tracks)");
    EXPECT_EQ(editor->title1->text(), "(3 Tracks Selected)");
    EXPECT_FALSE(editor->title1->isEnabled());
    // The spelling shown is that of c, the first record in row order.
    EXPECT_EQ(editor->artist1->text(), "ann");  // case differences count as shared
    EXPECT_TRUE(editor->album->text().isEmpty());
    EXPECT_EQ(editor->segtime()->text(), "03:00.00");
    EXPECT_EQ(editor->volset->text(), "100%");
    EXPECT_EQ(editor->pitch->text(), "0.0%");
    EXPECT_EQ(editor->size->text(), TR::TRn_a());
    EXPECT_TRUE(editor->swapta->isHidden());
    EXPECT_TRUE(editor->movestart->isHidden());
    EXPECT_TRUE(editor->imark->isHidden());
    EXPECT_FALSE(editor->editnext->isEnabled());
    for (QCheckBox* box : editor->changeBoxes()) {
        EXPECT_FALSE(box->isHidden()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_EQ(editor->bpm->text(), "0.0");  // none of them has a tempo
    EXPECT_EQ(editor->title1->selectedText(), editor->title1->text());
    EXPECT_EQ(editor->title1->cursorPosition(), 0);
    // Setting the text from code ticks the change box just as typing does. A load that fills the
    // fields must therefore leave the boxes clear at its end, or a save would treat untouched
    // fields as changed.
    editor->year->setText("2001");
    EXPECT_TRUE(editor->mYear->isChecked());
}

TEST_F(MultiLoad, FadeOverrideAndVoiceOverAreEachDecidedOverTheWholeSelection) {
    struct Case {
        std::vector<std::pair<std::int64_t, QString>> records;  // kind, segue
        bool fade, voice, backtime;
    };
    // The stored kinds must agree before either box is ticked: a zero-segue kind 1 and a kind 2
    // are both voice-overs, yet together they tick nothing. With equal kinds the voice box needs
    // every record to be a voice-over, so two of kind 1 with segues of zero and three minutes tick
    // only the fade box. One record of kind 0 among them clears that as well.
    const Case cases[] = {
        {{{1, "03:00.00"}, {3, "03:00.00"}}, false, false, false},
        {{{3, "03:00.00"}, {3, "03:00.00"}}, true, false, true},
        {{{2, "03:00.00"}, {2, "03:00.00"}}, true, true, false},
        {{{1, "00:00.00"}, {1, "03:00.00"}}, true, false, false},
        {{{1, "00:00.00"}, {1, "03:00.00"}, {0, "03:00.00"}}, false, false, false},
        {{{1, "00:00.00"}, {2, "03:00.00"}}, false, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> rows;
        for (const auto& [kind, segue] : c.records) {
            rows.push_back(db->add({.title = "T", .segue = segue}));
            db->fadeOverride(rows.back(), 0, kind);
        }
        std::vector<int> all(rows.size());
        // Rows count from 1, so index 0 selects row 1.
        for (std::size_t i = 0; i < rows.size(); ++i) all[i] = int(i) + 1;
        select(rows, all);
        editor->dialogMultiSelect(&list);
        EXPECT_EQ(editor->fadeOverride->isChecked(), c.fade);
        EXPECT_EQ(editor->voiceOver->isChecked(), c.voice);
        EXPECT_EQ(editor->fadeOverride->text() != TR::TRSegueFade_Override(), c.backtime);
        // Filling the voice-over box during the load must not mark it as changed by the user.
        EXPECT_FALSE(editor->mVoiceOver->isChecked());
        editor->cancel_click();
    }
}

TEST_F(MultiLoad, OnlyBreaksOpenNothingAndARecordTwiceIsListedTwice) {
    select({-1, -3}, {1, 2});
    editor->dialogMultiSelect(&list);
    EXPECT_EQ(modalRuns, 0);
    const std::int64_t a = db->add({.title = "A"});
    select({a, a}, {1, 2});
    editor->dialogMultiSelect(&list);
    // The same record on two rows is kept twice, so the list matches the number of selected rows.
    EXPECT_EQ(editor->theList, (std::vector<std::int64_t>{a, a}));
}

// A record with no stored daypart shows the current time in both pickers, so that ticking
// "Restrict Dayparts" starts from now, not from midnight; a stored one shows as stored.
TEST_F(Load, NoStoredDaypartShowsTheCurrentTime) {
    const std::int64_t none = db->add({.title = "None"});
    // Taken before the load, so the pickers may be slightly later; five seconds are allowed. The
    // comparison includes the date, so the pickers have to hold today and not just the right time
    // of day.
    const QDateTime before = QDateTime::currentDateTime();
    editor->dialog(none, nullptr);
    for (EditorDatePicker* picker : {editor->restrictDaypartStart, editor->restrictDaypartStop})
        EXPECT_LE(std::abs(before.secsTo(picker->dateValue())), 5)
            << picker->dateValue().toString().toStdString();

    const std::int64_t stored = db->add({.title = "Stored"});
    db->restrictDaypartStart(stored, 0, QStringLiteral("06:30:00"));
    // A stored midnight is a real value and must show as 00:00, not be mistaken for a missing one
    // and replaced by the current time.
    db->restrictDaypartStop(stored, 0, QStringLiteral("00:00:00"));
    editor->dialog(stored, nullptr);
    EXPECT_EQ(editor->restrictDaypartStart->dateValue().time(), QTime(6, 30));
    EXPECT_EQ(editor->restrictDaypartStop->dateValue().time(), QTime(0, 0));
}

}  // namespace
