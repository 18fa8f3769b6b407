// The requests view's toggle: on from any view with the requests in their order, off back to
// the view it replaced (the library refilled), and a switch the pane refuses either way.
#include <gtest/gtest.h>

#include <QStringList>

#include "mainwindow/requests/RequestsView.h"

namespace {

// Checks requests_click() against a pane held in memory, which records what the view asks for
// through RequestsViewPorts. The view under test has to remember between two clicks which view it
// replaced, so both clicks go to the same RequestsView. Setting refuse makes the pane ignore a
// switch in either direction.
struct PaneDouble final : RequestsViewPorts {
    bool on = false;
    QString view = QStringLiteral("library");
    bool refuse = false;
    std::vector<Index> list{7, 3, 5};
    std::vector<Index> shown;
    int focus = 0, refills = 0;
    QStringList swaps;

    bool buttonOn() override { return on; }
    void setButtonOn(bool value) override { on = value; }
    QString currentView() override { return view; }
    void swapLeftDisplay(const QString& to, bool refresh, bool keep) override {
        swaps << QStringLiteral("%1 %2 %3").arg(to).arg(refresh).arg(keep);
        // A refused swap is still recorded; the unchanged view name is the only sign of the
        // refusal, as the call returns nothing.
        if (refuse) return;
        // While the requests are shown the pane calls itself "library", so the name to return to
        // must be taken before the swap: from "category", asking afterwards would give "library".
        view = to == QLatin1String("requests") ? QStringLiteral("library") : to;
    }
    void focusWindow() override { ++focus; }
    void showRows(const std::vector<Index>& records) override { shown = records; }
    const std::vector<Index>& requests() override { return list; }
    void refillPane() override { ++refills; }
};

TEST(RequestsView, OnAndBackToTheViewItReplaced) {
    struct Case {
        const char* from;
        QStringList swaps;
        int refills;
    };
    // The digits are refresh and keep. Going back to the library swaps without a refresh and
    // refills once; going back to a category refreshes in the swap and refills nothing.
    const Case cases[] = {
        {"library", {"requests 1 1", "library 0 0"}, 1},
        {"category", {"requests 1 1", "category 1 0"}, 0},
    };
    for (const Case& c : cases) {
        PaneDouble pane;
        pane.view = QString::fromLatin1(c.from);
        RequestsView view(pane);
        view.requests_click();
        EXPECT_TRUE(pane.on) << c.from;
        EXPECT_EQ(pane.shown, (std::vector<RequestsViewPorts::Index>{7, 3, 5}))
            << "in the order made";
        EXPECT_EQ(pane.focus, 1);
        view.requests_click();
        EXPECT_FALSE(pane.on) << c.from;
        EXPECT_EQ(pane.view, QString::fromLatin1(c.from));
        EXPECT_EQ(pane.swaps, c.swaps);
        EXPECT_EQ(pane.refills, c.refills);
    }
}

TEST(RequestsView, ARefusedSwitchLeavesTheButtonAsItWas) {
    PaneDouble pane;
    pane.view = QStringLiteral("playlists");
    pane.refuse = true;
    RequestsView view(pane);
    view.requests_click();
    EXPECT_FALSE(pane.on);
    EXPECT_TRUE(pane.shown.empty());

    pane.refuse = false;
    view.requests_click();
    ASSERT_TRUE(pane.on);
    pane.refuse = true;
    view.requests_click();  // back to the playlists view refused: the requests stay up
    EXPECT_TRUE(pane.on);
    pane.refuse = false;
    // The remembered name has outlived the refused attempt.
    view.requests_click();
    EXPECT_FALSE(pane.on);
    EXPECT_EQ(pane.view, QStringLiteral("playlists"));
}

}  // namespace
