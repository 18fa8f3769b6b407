// The hover tip: it shows when the tip timer fires and goes at the next firing, 12 s later
// while the pointer rests; it stands along the bottom edge, or hangs from the top when it
// would cover the hovered row, centred on the pointer when its text is narrow and 30 points
// from both edges when wide, and beside the row over the rule-warning signs.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "FakeRecords.h"
#include "controls/InterfaceFont.h"
#include "controls/ZuList.h"
#include "platform/Seam.h"

namespace {

struct TipList : ZuList {
    using ZuList::tipsTimerAction;
};

class ZuListTipsTest : public ::testing::Test {
  protected:
    ZuListTipsTest() : seam(&host) {
        list.library = &records;
        list.resize(600, 400);
        for (int r = 1; r <= 30; ++r) list.addRow(r, false);
        list.rowHeight = 18;
        list.rowSpace = 2;
        list.rowCount = 20;
        records.fields[3].title = QStringLiteral("T");
    }
    QFontMetrics metrics() const {
        return QFontMetrics(interfacefont::font(QStringLiteral("SmallSystem"), 0, true));
    }

    FakeRecords records{100};
    ZuListHostDefaults host;
    ScopedSeam<ZuListHost> seam;
    TipList list;
};

TEST_F(ZuListTipsTest, ATipGoesTwelveSecondsAfterItShowed) {
    list.DrawTips(nullptr, 300, 2, 2);
    list.tipsTimerAction();
    EXPECT_TRUE(list.drawTipsNow);
    EXPECT_TRUE(list.myDrawTipsTimer.isActive());
    EXPECT_EQ(list.myDrawTipsTimer.interval(), ZuList::kTipShownMs);
    list.tipsTimerAction();  // the 12-second firing
    EXPECT_FALSE(list.drawTipsNow);
    EXPECT_FALSE(list.myDrawTipsTimer.isActive());
    // A break row has no tip: its record is stored, so the shown tip draws nothing.
    list.DrawTips(nullptr, 300, 2, -1);
    list.tipsTimerAction();
    QImage image(list.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    list.DrawTips(&p, 0, 0, 0);
    p.end();
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
}

TEST_F(ZuListTipsTest, PanelStandsClearOfTheHoveredRow) {
    const int pitch = list.pitch();
    struct Case {
        const char* what;
        int x, slot;
        bool top;  // hangs from the top edge
    };
    const Case cases[] = {
        {"a row high in the list: on the bottom edge", 300, 2, false},
        {"a row low in the list: from the top edge", 300, 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.DrawTips(nullptr, c.x, c.slot, 5);
        const ZuListTipPanel panel = list.tipPanel(metrics());
        if (c.top) {
            EXPECT_EQ(panel.box.top(), -1);
            EXPECT_EQ(panel.above, 30);
        } else {
            EXPECT_EQ(panel.box.bottom() + 1, list.height());
            EXPECT_EQ(panel.above, 0);
            EXPECT_GT(panel.box.top(), pitch * c.slot);  // the row stays in sight
        }
        EXPECT_EQ(panel.beyond, 30);
        EXPECT_EQ(panel.box.left(), list.width() / 2 - panel.box.width() / 2);
    }
}

TEST_F(ZuListTipsTest, WidthFollowsTheTextWithin30PointsOfTheEdges) {
    // Over the warning signs (x below 16) the panel keeps its place by the pointer.
    list.DrawTips(nullptr, 10, 3, 3);  // title "T": a narrow text
    ZuListTipPanel panel = list.tipPanel(metrics());
    EXPECT_EQ(panel.box.left(), 30);  // centred on x = 10, then kept 30 from the edge
    EXPECT_LT(panel.box.width(), 200);
    EXPECT_EQ(panel.inset, 15);  // no artwork wanted
    EXPECT_EQ(panel.box.top(), list.pitch() * (3 + 3 - list.mode));
    records.fields[4].title = QString(400, QLatin1Char('W'));
    list.DrawTips(nullptr, 10, 3, 4);
    panel = list.tipPanel(metrics());
    EXPECT_EQ(panel.box.left(), 30);
    EXPECT_EQ(panel.box.width(), list.width() - 60);
    // A panel that would run off the bottom goes above the row instead, at least 3 down.
    list.DrawTips(nullptr, 10, 19, 3);
    panel = list.tipPanel(metrics());
    EXPECT_LE(panel.box.bottom(), list.pitch() * 19);
    EXPECT_GE(panel.box.top(), 3);
}

}  // namespace
