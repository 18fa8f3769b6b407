// The scaling container: the compact deck's worked example (right-locked clock, left and
// bottom locked title line narrowed clear of it), text sizes by kind, the scale of a tall
// design, and a resize before the design is recorded.
#include <gtest/gtest.h>

#include <QLabel>

#include "controls/ContainerScaler.h"
#include "controls/ZuMonoLabel.h"
#include "controls/ZuTextScroll.h"

namespace {

struct DeckStrip : ContainerScaler {
    DeckStrip() {
        resize(600, 50);
        clock = new ZuMonoLabel(this);
        clock->setGeometry(401, 6, 88, 27);
        clock->setTextSize(25);
        setLocks(clock, AnchorLayout::Locks(AnchorLayout::Right | AnchorLayout::Top));
        title = new ZuTextScroll(this);
        title->setGeometry(53, 3, 332, 15);
        title->textsize = 13;
        setLocks(title, AnchorLayout::Locks(AnchorLayout::Left | AnchorLayout::Bottom));
        sized = new QLabel(this);
        sized->setGeometry(10, 30, 40, 15);
        QFont font = sized->font();
        font.setPointSizeF(11.7);
        sized->setFont(font);
        systemSized = new QLabel(this);
        systemSized->setGeometry(10, 35, 40, 15);
    }
    ZuMonoLabel* clock;
    ZuTextScroll* title;
    QLabel* sized;
    QLabel* systemSized;
};

TEST(ContainerScaler, TheCompactDeckScalesAsDesigned) {
    DeckStrip strip;
    const int systemPoints = strip.systemSized->font().pointSize();
    strip.recordDesign();
    strip.resize(900, 75);
    strip.Resize();
    EXPECT_EQ(strip.clock->geometry(), QRect(601, 9, 132, 40));
    EXPECT_EQ(strip.clock->textSize(), 37);
    EXPECT_EQ(strip.title->geometry(), QRect(79, 4, 498, 22));
    EXPECT_EQ(strip.title->textsize, 19);
    EXPECT_DOUBLE_EQ(strip.sized->font().pointSizeF(), 11.0 / 50 * 75);  // from 11, not 11.7
    EXPECT_EQ(strip.systemSized->font().pointSize(), systemPoints);
    EXPECT_FALSE(strip.systemSized->testAttribute(Qt::WA_SetFont));

    strip.resize(700, 75);
    strip.Resize();  // the title line now reaches the clock and is cut back
    EXPECT_EQ(strip.clock->geometry(), QRect(401, 9, 132, 40));
    EXPECT_EQ(strip.title->geometry(), QRect(79, 4, 314, 22));

    strip.resize(600, 49);
    strip.Resize();  // below design: truncated, never rounded up
    EXPECT_EQ(strip.title->height(), 14);
}

TEST(ContainerScaler, ATallDesignTakesItsScaleFromTheWidth) {
    ContainerScaler tall;
    tall.resize(50, 600);
    tall.Resize();
    auto* child = new QWidget(&tall);
    child->setGeometry(10, 100, 20, 30);
    tall.setLocks(child, AnchorLayout::Right);
    tall.recordDesign();
    tall.resize(75, 600);
    tall.Resize();
    EXPECT_EQ(child->width(), 30);        // 20 x 1.5
    EXPECT_EQ(child->x(), 75 - 30 - 30);  // right margin 20 x 1.5
    EXPECT_EQ(child->geometry().top(), 100);
}

TEST(ContainerScaler, NothingMovesBeforeTheDesignIsRecorded) {
    DeckStrip strip;
    strip.resize(900, 75);
    strip.Resize();
    EXPECT_EQ(strip.clock->geometry(), QRect(401, 6, 88, 27));
    ContainerScaler empty;
    empty.resize(600, 50);
    empty.recordDesign();
    empty.resize(900, 75);
    empty.Resize();
    EXPECT_TRUE(empty.designRecorded());
}

}  // namespace
