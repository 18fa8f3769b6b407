// A new deck's face: its size, its controls where the layout puts them, and its start state.
#include <gtest/gtest.h>

#include "DeckTestSupport.h"
#include "core/TR.h"

namespace {

TEST(DeckFace, ANewDeckIsEmptyAndAtItsDesignSize) {
    // The services double comes first so that it outlives the deck: locals are destroyed in
    // reverse order.
    UiServicesDouble ui;
    Controler deck;
    EXPECT_EQ(deck.size(), QSize(280, 242));
    EXPECT_EQ(deck.display->text(), QStringLiteral("0:00"));
    EXPECT_EQ(deck.remain->text(), QStringLiteral("0:00"));
    EXPECT_EQ(deck.bpm->text(), QStringLiteral("0.0"));
    EXPECT_EQ(deck.pitchTB->text(), QStringLiteral("0%"));
    EXPECT_TRUE(deck.trackTitle->text().isEmpty());
    EXPECT_EQ(deck.loopButt->Caption(), TR::TRLoopIn());
    EXPECT_FALSE(deck.loopButt->isEnabled());
    EXPECT_FALSE(deck.searchBPM->isEnabled());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(deck.mem(i)->isEnabled()) << i;
    // A stopped QTimer keeps its interval, so the test can require both that none of these five
    // runs and that two already have their periods in milliseconds.
    for (QTimer* t : {deck.studder, deck.ControlPitchTimer, deck.bumpHoldTimer, deck.dipHoldTimer,
                      deck.BPMAutoSave})
        EXPECT_FALSE(t->isActive());
    EXPECT_EQ(deck.studder->interval(), 150);
    EXPECT_EQ(deck.BPMAutoSave->interval(), 3000);
}

TEST(DeckFace, ControlsStandWhereTheLayoutPutsThem) {
    UiServicesDouble ui;
    Controler deck;
    struct Case {
        QWidget* control;
        QRect at;
    };
    // Rectangles are x, y, width and height within the control's parent. For example, display
    // covers x 10 to 85 and remain starts at 75, so they overlap by 11 pixels.
    const Case cases[] = {
        {deck.trackTitle, {11, 7, 258, 14}},
        {deck.trackAlbum, {11, 38, 258, 12}},
        {deck.cuebutt, {11, 115, 32, 32}},
        {deck.PauseButt, {64, 115, 32, 32}},
        {deck.playbutt, {116, 115, 32, 32}},
        {deck.REW, {11, 152, 32, 24}},
        {deck.FF, {116, 152, 32, 24}},
        {deck.Back, {58, 157, 20, 16}},
        {deck.Forward, {82, 157, 20, 16}},
        {deck.pitchBar, {251, 113, 24, 124}},
        {deck.pitchFineBar, {226, 113, 24, 124}},
        {deck.CurPos, {9, 55, 262, 30}},
        {deck.display, {10, 90, 76, 19}},
        {deck.remain, {75, 90, 75, 19}},
        {deck.mem(0), {46, 186, 21, 18}},
        {deck.mem(4), {130, 186, 21, 18}},
        {deck.tap, {167, 93, 48, 38}},
        {deck.loopWave, {47, 212, 103, 25}},
    };
    // The streamed pointer difference is the row's index. It needs the loop to go by reference,
    // since a copy would lie outside the table.
    for (const Case& c : cases) EXPECT_EQ(c.control->geometry(), c.at) << (&c - cases);
    // The pads are 0 to 4; the next index answers null.
    EXPECT_EQ(deck.mem(5), nullptr);
    // Later controls lie above earlier ones where they overlap.
    EXPECT_EQ(deck.selectionBox->childAt(180, 100), deck.tap);  // the lower part of bpm
    // The top edge of tap is at y 93, so y 90 misses it and finds bpm.
    EXPECT_EQ(deck.selectionBox->childAt(180, 90), deck.bpm);
    EXPECT_EQ(deck.selectionBox->childAt(80, 95), deck.remain);  // the right end of display
}

TEST(DeckFace, TheKnobsOpenAtNormalSpeed) {
    UiServicesDouble ui;
    Controler deck;
    EXPECT_EQ(deck.pitchBar->value(), 10000);
    EXPECT_EQ(deck.pitchBar->minimum(), 0);
    EXPECT_EQ(deck.pitchBar->maximum(), 20000);
    EXPECT_EQ(deck.pitchFineBar->value(), 10000);
    // The fine bar shares the coarse bar's centre, 10000, but reaches only 1200 to either side of
    // it.
    EXPECT_EQ(deck.pitchFineBar->minimum(), 8800);
    EXPECT_EQ(deck.pitchFineBar->maximum(), 11200);
    EXPECT_EQ(deck.playbutt->pdf, QStringLiteral("iPlay"));
    EXPECT_TRUE(deck.loopWave->loopView);
}

TEST(DeckFace, TextsShowAsTypedNeverAsMarkup) {
    UiServicesDouble ui;
    Controler deck;
    // Qt's default, AutoText, would render a text that looks like HTML as rich text.
    EXPECT_EQ(deck.bpm->textFormat(), Qt::PlainText);
    EXPECT_EQ(deck.pitchTB->textFormat(), Qt::PlainText);
}

}  // namespace
