// The editor window's shell and its field handlers: the controls by name, the pages, the
// deferred buttons, the close box, the segue field's three forms, the change boxes, the
// volume and pitch rows, the voice-over and fade-override boxes, the colour label, the
// chapters and the restrictions.
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDatabase>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include "EditorTestSupport.h"
#include "controls/SpellCheck.h"
#include "controls/ZuButton.h"
#include "core/TR.h"
#include "editor/stext.h"
#include "library/seams/CategoryEditorUi.h"
#include "platform/spelling/SpellChecker.h"

namespace {

using Window = EditorFixture;

TEST_F(Window, ControlsAreFoundByNameAndTheWindowStartsHidden) {
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->width(), 940);  // `size` names the File page's size label
    EXPECT_EQ(editor->height(), 506);
    EXPECT_EQ(editor->control("title1"), editor->title1);
    EXPECT_EQ(editor->control("segtime3DigitMask"), editor->segtime3DigitMask);
    EXPECT_EQ(editor->stext(29)->text(), TR::TRFileLocation());
    EXPECT_EQ(editor->stext(0)->text(), TR::TRTitle());
    EXPECT_EQ(editor->stext(30), nullptr);
    // An element made at run time copies element 29 with the number 0.
    auto* copy = new editor::stext(editor->stext(29)->parentWidget());
    EXPECT_EQ(copy->text(), TR::TRFileLocation());
    EXPECT_EQ(copy->index(), 0);
    EXPECT_EQ(copy->geometry(), editor->stext(29)->geometry());
    EXPECT_EQ(copy->font(), editor->stext(29)->font());
    delete copy;
    EXPECT_THROW(editor::stext{nullptr}, std::invalid_argument);
    ASSERT_EQ(editor->changeBoxes().size(), 28u);
    for (QCheckBox* box : editor->changeBoxes())
        EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
    EXPECT_EQ(editor->segtime(), editor->segtime2DigitMask);
    EXPECT_EQ(editor->cuein->text(), "00:00.00");
    // Of the chapter controls only "+" starts enabled; the list shows one row.
    EXPECT_TRUE(editor->chapterAddButt->isEnabled());
    EXPECT_FALSE(editor->chapterRemoveButt->isEnabled());
    EXPECT_EQ(editor->chapters->topLevelItemCount(), 1);
    EXPECT_FALSE(editor->useFormat->isEnabled());
}

TEST_F(Window, NextTabWrapsAndShowsItsPage) {
    editor->setTabSelected(2);
    editor->nextTab();
    EXPECT_EQ(editor->tabSelected(), 3);
    EXPECT_EQ(editor->TabPanel1->currentIndex(), 3);
    editor->setTabSelected(4);
    editor->nextTab();
    EXPECT_EQ(editor->tabSelected(), 0);
    EXPECT_EQ(editor->TabPanel1->currentIndex(), 0);
}

TEST_F(Window, TheClickTimerRunsEachArmedOperationOnceWhateverItsLetterCase) {
    editor->RecordNumber = 7;
    editor->buttonClicked = "Cancel";  // a modal run ended without a button
    dispatch();
    EXPECT_TRUE(editor->buttonClicked.isEmpty());
    EXPECT_EQ(editor->RecordNumber, 0);
    EXPECT_TRUE(player->calls.contains("clear"));

    editor->buttonClicked = "editnext";
    dispatch();
    EXPECT_EQ(host.editNexts, 1);
    dispatch();  // nothing armed: nothing runs again
    editor->buttonClicked = "saveAll";
    dispatch();
    EXPECT_EQ(host.editNexts, 1);
    EXPECT_TRUE(editor->buttonClicked.isEmpty());
}

TEST_F(Window, TheCloseBoxCancelsHidesAndGivesTheLeftDeckItsLevel) {
    editor->show();
    editor->RecordNumber = 3;
    host.setEplay(120);
    QCloseEvent close;
    QApplication::sendEvent(editor.get(), &close);
    EXPECT_FALSE(close.isAccepted());  // refused: the window stays for the next edit
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->RecordNumber, 0);
    EXPECT_EQ(host.eplay(), 0);
    ASSERT_FALSE(player->volumes.empty());
    EXPECT_EQ(player->volumes.back().balance, 0);
    EXPECT_EQ(player->volumes.back().level, 200);
    EXPECT_EQ(player->volumes.back().index, 4);
}

TEST_F(Window, ASegueTextIsShownInTheOneFieldThatFitsIt) {
    struct Case {
        QString text;
        EditorField* field;
        QString shown;
    };
    const Case cases[] = {
        {"", editor->segtime2DigitMask, ""},
        {"100:00.00", editor->segtime3DigitMask, "100:00.00"},
        {"NATIVE", editor->segtimeNoMask, TR::TRNative()},
        {"5:00.00", editor->segtimeNoMask, "5:00.00"},
        {"03:07.25", editor->segtime2DigitMask, "03:07.25"},
    };
    for (const Case& c : cases) {
        editor->segtimeSet(c.text);
        EXPECT_EQ(editor->segtime(), c.field) << c.text.toStdString();
        EXPECT_EQ(editor->segtime()->text(), c.shown);
        int shown = 0;
        for (EditorField* f :
             {editor->segtime2DigitMask, editor->segtime3DigitMask, editor->segtimeNoMask})
            shown += !f->isHidden();
        EXPECT_EQ(shown, 1);
    }
    // A field once chosen keeps its place while hidden.
    EXPECT_EQ(editor->segtime3DigitMask->pos(), QPoint(146, 199));
}

TEST_F(Window, AChangeBoxTicksOnlyWhileItIsShown) {
    editor->artist1->setText("Typed");
    EXPECT_FALSE(editor->mArtist1->isChecked());
    for (QCheckBox* box : editor->changeBoxes()) box->show();
    editor->artist1->setText("Again");
    editor->popularity->setCurrentIndex(3);
    editor->notes->setText("A note");
    editor->segtimeSet("02:00.00");
    EXPECT_TRUE(editor->mArtist1->isChecked());
    EXPECT_TRUE(editor->mPoplarity->isChecked());
    EXPECT_TRUE(editor->mNotes->isChecked());
    EXPECT_TRUE(editor->mSegTime->isChecked());
    EXPECT_FALSE(editor->mAlbum->isChecked());
    // A line break that reaches a field becomes a tab first.
    editor->album->setText("one\ntwo\rthree");
    EXPECT_EQ(editor->album->text(), "one\ttwo\tthree");
}

// The notes are the program's edit area: Ctrl+Shift+A selects the whole note as Ctrl+A
// does, and the key types nothing.
TEST_F(Window, TheNotesSelectAllOnCtrlShiftA) {
    editor->notes->setText("first line\nsecond line");
    QTest::keyClick(editor->notes, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->notes->textCursor().selectedText().size(), editor->notes->text().size());
    EXPECT_EQ(editor->notes->text(), "first line\nsecond line");
    // They are checked for spelling where the desktop has a dictionary.
    EXPECT_EQ(spellcheck::attached(*editor->notes), spelling::SpellChecker::instance().available());
}

TEST_F(Window, VolumeAndPitchFollowTheirSlidersAndReachAPlayingPreview) {
    editor->volset->setText("100");
    EXPECT_EQ(editor->volbar->value(), 254);
    EXPECT_EQ(editor->volset->text(), "100%");
    editor->volset->setText("450");
    EXPECT_EQ(editor->volbar->value(), 510);
    EXPECT_EQ(editor->volset->text(), "450%");  // the typed value stays beyond the slider's end
    emit editor->volset->LostFocus();
    EXPECT_EQ(editor->volset->text(), "450%");
    editor->volbar->mouseWheel(-1, 0, false);
    EXPECT_EQ(editor->volset->text(), "299%");  // the wheel rewrites the field from the slider
    EXPECT_EQ(editor->volbar->value(), 509);

    editor->pitch->setText("150");
    EXPECT_EQ(editor->pitch->text(), "+100.0%");
    EXPECT_DOUBLE_EQ(editor->songpitch, 2.0);
    EXPECT_EQ(editor->pitchbar->value(), 12000);
    editor->pitch->setText("5");
    EXPECT_EQ(editor->pitch->text(), "5");
    EXPECT_EQ(editor->pitchbar->value(), 10500);
    emit editor->pitch->LostFocus();
    EXPECT_EQ(editor->pitch->text(), "+5.0%");
    editor->pitchbar->setValue(10000);
    editor->pitchbar->mouseWheel(3, 0, false);  // 7 positions a step
    EXPECT_EQ(editor->pitch->text(), "+0.2%");
    editor->pitchbar->mouseWheel(3, 0, true);  // natural scrolling: the other way
    EXPECT_EQ(editor->pitch->text(), "0.0%");

    // Heard at once while a preview plays: on a shared output, hard left.
    host.setEplay(100);
    host.route.splitMix = true;
    editor->volset->setText("150");
    ASSERT_FALSE(player->volumes.empty());
    EXPECT_EQ(player->volumes.back().balance, -128);
    EXPECT_EQ(player->volumes.back().level, 318);
    EXPECT_TRUE(host.splitMix);
    editor->pitch->setText("-10");
    EXPECT_DOUBLE_EQ(player->rate, 0.9);
}

TEST_F(Window, VoiceOverShowsAutoAndHoldsTheFadeOverride) {
    editor->SegTimeStore = "03:00.00";
    editor->segtimeSet("03:00.00");
    editor->voiceOver->setChecked(true);
    EXPECT_TRUE(editor->segtime()->text().compare("Auto", Qt::CaseInsensitive) == 0);
    EXPECT_TRUE(editor->fadeOverride->isChecked());
    EXPECT_FALSE(editor->fadeOverride->isEnabled());
    editor->voiceOver->setChecked(false);
    EXPECT_EQ(editor->segtime()->text(), "03:00.00");
    EXPECT_FALSE(editor->fadeOverride->isChecked());
    EXPECT_TRUE(editor->fadeOverride->isEnabled());
    // The native word stays where it is.
    editor->segtimeSet("native");
    editor->voiceOver->setChecked(true);
    EXPECT_EQ(editor->segtime()->text(), TR::TRNative());
}

TEST_F(Window, AColourComesFromThePanelAndBlackIsHeldAsNearBlack) {
    editor->UseColor->click();  // no swatch: the panel opens, the box waits for a colour
    EXPECT_TRUE(editor->colorPanel().isVisible());
    EXPECT_FALSE(editor->UseColor->isChecked());
    editor->colorPanel().setCurrentColor(QColor(0, 0, 0));
    EXPECT_EQ(editor->trackColorStore, 0x010101u);
    EXPECT_TRUE(editor->UseColor->isChecked());
    EXPECT_TRUE(editor->tColor->hasImage());
    editor->colorPanel().setCurrentColor(QColor(0x12, 0xAB, 0x34));
    EXPECT_EQ(editor->trackColorStore, 0x12AB34u);
    editor->UseColor->click();  // unticked: the colour is kept
    EXPECT_FALSE(editor->UseColor->isChecked());
    EXPECT_EQ(editor->trackColorStore, 0x12AB34u);
    editor->colorPanel().hide();
}

TEST_F(Window, ChaptersAreAddedAtThePreviewSortedAndTheCueChapterIsARow) {
    editor->chapters->clear();
    host.setEplay(300);  // a preview runs: adding does not start another
    for (double at : {83.456, 3725.5, 10.0}) {
        player->pos = at;
        editor->chaptersAdd(true);
    }
    ASSERT_EQ(editor->chapters->topLevelItemCount(), 3);
    EXPECT_EQ(editor->chapters->cell(0, 1), "00:00:10.00");
    EXPECT_EQ(editor->chapters->cell(1, 1), "00:01:23.46");
    EXPECT_EQ(editor->chapters->cell(2, 1), "01:02:05.50");
    EXPECT_EQ(editor->chapters->cell(2, 0), "3");
    EXPECT_EQ(editor->chapters->listIndex(), 0);  // the chapter just added stays selected
    EXPECT_TRUE(editor->chapterCycleAsTrack->isEnabled());

    // The cue chapter is a row: a removal before it passes it to the following chapter, a
    // removal of the last rows keeps it within the list.
    editor->chapterCuePos = 1;
    editor->chapters->setListIndex(0);
    editor->chaptersRemove();
    EXPECT_EQ(editor->chapterCuePos, 1);
    EXPECT_EQ(editor->chapters->cell(editor->chapterCuePos, 1), "01:02:05.50");
    editor->chapters->setListIndex(1);
    editor->chaptersRemove();
    EXPECT_EQ(editor->chapters->listIndex(), 0);
    EXPECT_EQ(editor->chapterCuePos, 0);
    EXPECT_FALSE(editor->chapterCycleAsTrack->isChecked());
    EXPECT_FALSE(editor->chapterCycleAsTrack->isEnabled());
}

TEST_F(Window, ARestrictionGroupFollowsItsBoxAndTheLastDayFollowsTheFirst) {
    editor->restrictDateEnabled->setChecked(true);
    EXPECT_TRUE(editor->restrictDateStart->isEnabled());
    EXPECT_TRUE(editor->restrictDateToday->isEnabled());
    EXPECT_FALSE(editor->restrictDatesCount->isHidden());
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
    editor->restrictDateStart->setDateValue(start);
    editor->restrictDateStop->setDateValue(QDateTime(QDate(2024, 12, 31), QTime(12, 0)));
    emit editor->restrictDateStart->Action();  // the start was moved past the stop
    EXPECT_EQ(editor->restrictDateStop->dateValue(), start);
    EXPECT_EQ(editor->restrictDatesCount->text(), "(1 day)");
    editor->restrictDateStop->setDateValue(start.addDays(30));
    emit editor->restrictDateStop->Action();
    EXPECT_EQ(editor->restrictDatesCount->text(), "(31 days)");
    editor->restrictDateEnabled->setChecked(false);
    EXPECT_FALSE(editor->restrictDateStart->isEnabled());
    EXPECT_TRUE(editor->restrictDatesCount->isHidden());
    EXPECT_EQ(editor->restrictDateStop->dateValue(), start.addDays(30));  // kept while off

    editor->restrictDaypartStart->setDateValue(QDateTime(QDate(2025, 1, 1), QTime(22, 0)));
    editor->restrictDaypartStop->setDateValue(QDateTime(QDate(2025, 1, 1), QTime(2, 0)));
    emit editor->restrictDaypartStop->Action();
    EXPECT_EQ(editor->restrictDaypartCount->text(), "(4 hours)");
    editor->restrictDaypartNow->setEnabled(true);
    editor->restrictDaypartNow->click();
    EXPECT_EQ(editor->restrictDaypartCount->text(), "(0 hours)");
}

struct ChooserDouble final : CategoryEditorUiDefaults {
    QString answer;
    QString preset;
    int opened = 0;
    QString catdialog(const QString&, std::int64_t, const QString& p) override {
        ++opened;
        preset = p;
        return answer;
    }
    ScopedSeam<CategoryEditorUi> installed{this};
};

TEST_F(Window, CategoriesComeOnlyFromTheChooserAndTheSwapExchangesTitleAndArtist) {
    ChooserDouble chooser;
    editor->catlist->setText("Rock");
    chooser.answer = "*cancel";  // also the answer when the administrator login is refused
    editor->setcat_click();
    EXPECT_EQ(chooser.preset, "Rock");
    EXPECT_EQ(editor->catlist->text(), "Rock");
    chooser.answer = "Jazz/Pop";
    editor->setcat->click();
    EXPECT_EQ(editor->catlist->text(), "Jazz/Pop");
    // A key typed in the field opens the chooser; Tab moves on.
    chooser.answer = "Blues";
    EXPECT_FALSE(editor->catlist->keyDown("\t"));
    EXPECT_EQ(editor->catlist->text(), "Jazz/Pop");
    EXPECT_TRUE(editor->catlist->keyDown("x"));
    EXPECT_EQ(editor->catlist->text(), "Blues");
    // Keys that type no character open it too; a modifier alone is no key of its own.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_F5, Qt::Key_PageDown, Qt::Key_Shift}) {
        const int before = chooser.opened;
        QTest::keyClick(editor->catlist, key);
        EXPECT_EQ(chooser.opened, before + (key == Qt::Key_Shift ? 0 : 1)) << int(key);
    }

    editor->title1->setText("A");
    editor->artist1->setText("B");
    emit editor->swapta->MouseUp();
    EXPECT_EQ(editor->title1->text(), "B");
    EXPECT_EQ(editor->artist1->text(), "A");
}

// Every whole percentage shows as it was set, after the slider has moved away and back
// too: above 100 % a position spans less than one percent, so the read-back must land on
// the percentage that gave the position (150 %, not 149 %).
TEST_F(Window, EveryWholeVolumeComesBackFromTheSliderAsItWasSet) {
    for (int percent = 0; percent <= 300; ++percent) {
        const QString text = QString::number(percent) + u'%';
        editor->volset->setText(QString::number(percent));
        ASSERT_EQ(editor->volset->text(), text) << "the slider rewrote the field";
        const int at = editor->volbar->value();
        editor->volbar->setValue(at == 0 ? 1 : at - 1);  // as an arrow key moves it
        editor->volbar->setValue(at);
        ASSERT_EQ(editor->volset->text(), text) << "at position " << at;
    }
}

// An emptied Volume reads as no level, not as silence: the slider and the preview stay,
// the field takes back its last volume when the focus leaves, and a save meanwhile keeps it.
TEST_F(Window, AnEmptiedVolumeKeepsTheLastOne) {
    editor->volset->setText("80");
    const int at = editor->volbar->value();
    host.setEplay(100);
    const std::size_t heard = player->volumes.size();
    editor->volset->clear();
    EXPECT_EQ(editor->volset->text(), "");
    EXPECT_EQ(editor->volbar->value(), at);
    EXPECT_EQ(player->volumes.size(), heard);
    EXPECT_EQ(editor->volumeText(), "80%");
    emit editor->volset->LostFocus();
    EXPECT_EQ(editor->volset->text(), "80%");
}

// The page tabs: each segment at least its title's width in the system font plus 20, and at
// least what the bar needs to draw the title whole inside its padding; the row centred at 235.
TEST_F(Window, EachTabIsItsTitleWidthPlusTwentyCentredOverThePages) {
    const QFontMetrics system(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const QFontMetrics bar(editor->tabs->font());
    const int padding =
        editor->tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, editor->tabs);
    int total = 0;
    for (int i = 0; i < editor->tabs->count(); ++i) {
        QString title = editor->tabs->tabText(i);
        title.replace("&&", "&");
        const int width = editor->tabs->tabRect(i).width();
        EXPECT_GE(width, system.horizontalAdvance(title) + 20) << title.toStdString();
        EXPECT_GE(width, bar.horizontalAdvance(title) + padding) << title.toStdString();
        total += width;
    }
    EXPECT_EQ(editor->tabs->width(), total);
    EXPECT_EQ(editor->tabs->x(), 235 - editor->tabs->width() / 2);
}

}  // namespace
