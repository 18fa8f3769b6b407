// The warning pane about protected tracks in its popover: its buttons (Learn More opens the
// page about protected tracks, Don't Show turns the warning off, each closes the popover),
// its layout, and the report window's logline and showPopover around it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "logging/report1.h"
#include "playback/DRMWarningContainer.h"

namespace {

class DrmWarningPopover : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs = std::make_unique<ZuPreferences>(dir.filePath(QStringLiteral("p.ini")));
        prefs->Init();
        saved = encodedecode::ZuPrefs();
        encodedecode::setZuPrefs(prefs.get());
        DRMWarningContainer::setUrlOpenerForTesting([this](const QUrl& u) { opened << u; });
    }
    void TearDown() override {
        if (report.popoverPane()) report.showPopover(QString(), false);
        DRMWarningContainer::setUrlOpenerForTesting(nullptr);
        encodedecode::setZuPrefs(saved);
        report.hide();
    }
    QTemporaryDir dir;
    std::unique_ptr<ZuPreferences> prefs;
    ZuPreferences* saved = nullptr;
    QList<QUrl> opened;
    report1& report = report1::instance();
};

TEST_F(DrmWarningPopover, EachButtonDoesItsPartAndClosesThePopover) {
    struct Case {
        const char* button;
        bool storesDontShow;
        bool opensPage;
    };
    const Case cases[] = {{"OK", false, false}, {"Learn", false, true}, {"dontshow", true, false}};
    for (const Case& c : cases) {
        encodedecode::resWrite(QString(), SettingsIds::DrmWarningOff, QFileInfo(), true);
        opened.clear();
        report.showPopover(QStringLiteral("  Only one track at a time.\r"), true);
        DRMWarningContainer* pane = report.popoverPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->Label1->text(), QStringLiteral("Only one track at a time."));
        EXPECT_FALSE(pane->dontshow->isHidden());
        QPushButton* b = QLatin1String(c.button) == QLatin1String("OK")      ? pane->OKButt
                         : QLatin1String(c.button) == QLatin1String("Learn") ? pane->Learn
                                                                             : pane->dontshow;
        b->click();
        EXPECT_EQ(report.popoverPane(), nullptr) << c.button;
        EXPECT_EQ(encodedecode::resRead(SettingsIds::DrmWarningOff) == QLatin1String("true"),
                  c.storesDontShow)
            << c.button;
        ASSERT_EQ(opened.size(), c.opensPage ? 1 : 0) << c.button;
        if (c.opensPage) {
            EXPECT_TRUE(opened[0].toString().endsWith(QStringLiteral("/faq-drm")));
        }
    }
}

TEST_F(DrmWarningPopover, OnePopoverAtATimeAndDontShowOnlyOnRequest) {
    report.showPopover(QString(), true);  // nothing to say: nothing shown
    EXPECT_EQ(report.popoverPane(), nullptr);
    report.showPopover(QStringLiteral("first"), false);
    ASSERT_NE(report.popoverPane(), nullptr);
    EXPECT_TRUE(report.popoverPane()->dontshow->isHidden());
    EXPECT_EQ(report.popoverPane()->Label1->textFormat(), Qt::PlainText);
    report.showPopover(QStringLiteral("second"), false);  // closes the one held, shows nothing
    EXPECT_EQ(report.popoverPane(), nullptr);

    // logline in compact popover form goes to the pane, not to the report's text.
    report.tbox()->clear();
    report.logline(QStringLiteral("\rWarning: popover\r"), true, true, true);
    ASSERT_NE(report.popoverPane(), nullptr);
    EXPECT_FALSE(report.popoverPane()->dontshow->isHidden());
    EXPECT_FALSE(report.text().contains(QStringLiteral("popover")));
    // Without the popover it is appended, the window compact.
    report.logline(QStringLiteral("\rWarning: compact\r"), true, false, false);
    EXPECT_TRUE(report.text().contains(QStringLiteral("Warning: compact")));
    EXPECT_EQ(report.height(), 250);
    report.logline(QStringLiteral("full"), false, false, false);
    EXPECT_EQ(report.height(), 400);
}

// The popover opens below the protected-track label the playlist drew last, centred on it.
// Closed by the window system (the operator clicked elsewhere), it is still held: the next
// request closes the report window and shows nothing.
TEST_F(DrmWarningPopover, ThePopoverHangsBelowTheLabelAndStaysHeldWhenClickedAway) {
    QWidget main;
    main.setObjectName(QStringLiteral("form1"));
    auto* pane = new cPlaylistControl(&main);
    pane->setObjectName(QStringLiteral("cPlaylist"));
    pane->setGeometry(40, 20, 255, 403);
    main.resize(400, 500);
    main.show();
    pane->list()->DRMiconBounds = QRect(100, 30, 18, 11);
    report.logline(QStringLiteral("Protected"), true, true, false);
    ASSERT_NE(report.popoverPane(), nullptr);
    QWidget* popover = report.popoverPane()->window();
    const QPoint under = pane->list()->mapToGlobal(QPoint(109, 41));
    // Within the window system's own few points of placement.
    EXPECT_NEAR(popover->geometry().center().x(), under.x(), 3);
    EXPECT_NEAR(popover->geometry().top(), under.y(), 3);

    popover->close();  // as the window system closes it
    EXPECT_EQ(report.popoverPane(), nullptr);
    report.logline(QStringLiteral("Next"), true, true, false);
    EXPECT_EQ(report.popoverPane(), nullptr);
    EXPECT_FALSE(report.isVisible());
    EXPECT_TRUE(report.text().isEmpty());
}

TEST_F(DrmWarningPopover, WideningKeepsTheButtonsAtTheirEdges) {
    DRMWarningContainer pane;
    EXPECT_EQ(pane.size(), QSize(308, 136));
    EXPECT_EQ(pane.OKButt->geometry(), QRect(239, 96, 49, 20));
    EXPECT_EQ(pane.Learn->geometry(), QRect(128, 96, 99, 20));
    EXPECT_EQ(pane.dontshow->geometry(), QRect(20, 96, 90, 20));
    EXPECT_EQ(pane.Label1->geometry(), QRect(20, 14, 268, 70));
    pane.show();
    const int okFromRight = pane.width() - pane.OKButt->geometry().right();
    pane.resize(500, 136);
    EXPECT_EQ(pane.width() - pane.OKButt->geometry().right(), okFromRight);
    EXPECT_EQ(pane.dontshow->x(), 20);
    EXPECT_EQ(pane.Label1->width(), 500 - 40);
    EXPECT_LT(pane.Learn->geometry().right(), pane.OKButt->x());
}

}  // namespace
