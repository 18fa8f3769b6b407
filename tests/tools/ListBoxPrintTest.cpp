// Printing a list box: the offered columns and their first ticks, the ticks remembered per
// list, the seven-column limit (none for the play history grid), and the layout by on-screen
// widths, zero widths included.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include "tools/RecordingSurface.h"
#include "tools/print/ListPrinting.h"
#include "tools/print/PrintListBox.h"

namespace {

constexpr PrintableArea kArea{36, 36, 540, 720};

// A list with headed columns, one column without a heading ("3"), and rows.
struct Table {
    explicit Table(int columns, int rows = 2) : model(rows, columns) {
        for (int c = 0; c < columns; ++c)
            model.setHorizontalHeaderItem(
                c,
                new QStandardItem(c == 3 ? QStringLiteral("3") : QStringLiteral("Col %1").arg(c)));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        view.setModel(&model);
    }
    QStandardItemModel model;
    QTableView view;
};

std::vector<int> ticked(const PrintListBox& w) {
    std::vector<int> out;
    for (int k = 0; k < PrintFrame::kBoxes; ++k)
        if (w.box(k)->isChecked()) out.push_back(k);
    return out;
}

TEST(ListBoxPrint, OfferedColumnsAndTheTicksRememberedPerList) {
    PrintListBox w;
    Table log(10), other(10);
    w.prepare(&log.view, false);
    EXPECT_FALSE(w.box(3)->isVisibleTo(&w));  // no heading of its own
    EXPECT_TRUE(w.box(9)->isVisibleTo(&w));
    EXPECT_FALSE(w.box(10)->isVisibleTo(&w));
    EXPECT_EQ(ticked(w), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_TRUE(w.printDetails()->isVisibleTo(&w));

    w.box(0)->setChecked(false);
    w.box(8)->setChecked(true);
    w.updateChecks(true);  // as the window closes
    w.prepare(&other.view, false);
    EXPECT_EQ(ticked(w), (std::vector<int>{0, 1, 2, 4}));
    for (int k : ticked(w)) w.box(k)->setChecked(false);
    w.updateChecks(true);

    w.prepare(&log.view, false);
    EXPECT_EQ(ticked(w), (std::vector<int>{1, 2, 4, 8}));
    w.prepare(&other.view, false);  // none left ticked: the first ticks again
    EXPECT_EQ(ticked(w), (std::vector<int>{0, 1, 2, 4}));
}

TEST(ListBoxPrint, SevenColumnsAtMostExceptForTheHistoryGrid) {
    PrintListBox w;
    Table log(12);
    w.prepare(&log.view, false);
    for (int k = 0; k < 12; ++k) w.box(k)->setChecked(k != 3);
    EXPECT_EQ(w.printedColumns(), (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));

    w.prepare(&log.view, true);
    EXPECT_FALSE(w.printDetails()->isVisibleTo(&w));
    EXPECT_EQ(w.printedColumns().size(), 11u);
}

TEST(ListBoxPrint, ColumnsFollowTheirOnScreenWidths) {
    EXPECT_EQ(listprint::proportionalColumns(kArea, {100, 100, 200}),
              (std::vector<int>{36, 36 + 135, 36 + 270, 540}));
    // A zero-width column gets no room; all widths zero share the width equally.
    EXPECT_EQ(listprint::proportionalColumns(kArea, {100, 0, 100}),
              (std::vector<int>{36, 306, 306, 540}));
    EXPECT_EQ(listprint::proportionalColumns(kArea, {0, 0}), (std::vector<int>{36, 306, 540}));
    // The last column ends at the printable width, not at the margin plus the width, unless it
    // would start too near that for any text: then it keeps the area's right edge.
    EXPECT_EQ(listprint::proportionalColumns(kArea, {96, 4}), (std::vector<int>{36, 554, 576}));

    RecordingSurface s(kArea);
    listprint::ListBoxPrint job;
    job.headings = QStringList{"Date", "Path", "Title"};
    job.widths = {100, 0, 100};
    job.listFontSize = 13;
    job.rowCount = 3;
    job.cells = [](int r) {
        return QStringList{"d", "/a/long/path", QStringLiteral("t%1").arg(r)};
    };
    listprint::printListBox(s, job);
    for (const DrawnText& t : s.sheets[0].texts) EXPECT_NE(t.text, QStringLiteral("/a/long/path"));
    // Rows 0 and 2 lay a band behind the row after them.
    EXPECT_EQ(s.sheets[0].bands.size(), 2u);
    const auto rows = s.texts(0, 8, false);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, QStringLiteral("t0"));
    EXPECT_EQ(rows[1].y, 36 + 60 + 14 + 14 + 5);
}

}  // namespace
