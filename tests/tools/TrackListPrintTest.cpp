// Printing a track list: equal columns of the first seven ticked fields, the title band and
// the headings of page 1, headings on every page, grey bands on even rows, the page footers,
// the page range, rows that hold no track, and a real print of 100 rows to PDF read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "controls/ZuListModel.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/RecordingSurface.h"
#include "tools/print/ListPrinting.h"
#include "tools/print/PrintOptions.h"
#include "tools/print/TrackCells.h"

namespace {

constexpr PrintableArea kArea{36, 36, 540, 720};
constexpr int kFont = 14;  // text 9, pitch 15

listprint::TrackListPrint rowsOf(int count, QStringList headings) {
    listprint::TrackListPrint job;
    job.title = QStringLiteral("Library");
    job.subtitle = QStringLiteral("100 items");
    job.headings = headings;
    job.listFontSize = kFont;
    job.firstRow = 1;
    job.lastRow = count;
    const auto n = headings.size();
    job.cells = [n](int row) {
        QStringList cells;
        for (qsizetype c = 0; c < n; ++c) cells << QStringLiteral("r%1c%2").arg(row).arg(c);
        return cells;
    };
    return job;
}

TEST(TrackListPrint, ColumnsTitleBandHeadingsAndBands) {
    RecordingSurface s(kArea);
    listprint::printTrackList(s, rowsOf(3, {"Title", "Artist", "Album"}));
    ASSERT_EQ(s.sheets.size(), 1u);

    const auto title = s.texts(0, 18, true);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].x, 46);
    EXPECT_DOUBLE_EQ(title[0].y, 36 + 60 - (60 - 13.5) / 2);
    const auto sub = s.texts(0, 14, false);
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_DOUBLE_EQ(sub[0].x, 540 - 9 * 7 - 10);  // ends 10 before the printable width

    const auto headings = s.texts(0, 9, true);
    ASSERT_EQ(headings.size(), 3u);
    const double h = 36 + 60 + 15;  // below the title band
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(headings[c].x, 36 + (540 * 33 * int(c)) / 100) << c;
        EXPECT_EQ(headings[c].y, h);
        EXPECT_LT(headings[c].maxWidth, 0) << "a heading is drawn whole";
    }
    ASSERT_EQ(s.sheets[0].lines.size(), 1u);
    EXPECT_EQ(s.sheets[0].lines[0], QLineF(36, h + 5, 540, h + 5));

    const auto cells = s.texts(0, 9, false);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[0].text, QStringLiteral("r1c0"));
    EXPECT_EQ(cells[0].maxWidth, (540 * 33) / 100 - 5);  // a cell is cut to its column
    EXPECT_EQ(cells[0].y, h + 5 + 15);
    EXPECT_EQ(cells[8].text, QStringLiteral("r3c2"));
    // Row 2 alone is even: one band, behind it.
    ASSERT_EQ(s.sheets[0].bands.size(), 1u);
    EXPECT_EQ(s.sheets[0].bands[0], QRectF(36, h + 5 + 15 + 4, 540, 15));

    EXPECT_EQ(s.sheets[0].texts.back().text, QStringLiteral("- Page 1 -"));
}

TEST(TrackListPrint, HeadingsOnEveryPageAndThePageRange) {
    // A row's baseline stays above the printable height less 20 (685 here, not the 721 the
    // top margin would add): 38 rows fit below the title band and 42 on a later page, so 150
    // rows take four pages.
    RecordingSurface all(kArea);
    listprint::printTrackList(all, rowsOf(150, {"Title"}));
    ASSERT_EQ(all.sheets.size(), 4u);
    EXPECT_EQ(all.texts(0, 9, false).size(), 38u);
    EXPECT_EQ(all.texts(1, 9, false).size(), 42u);
    EXPECT_EQ(all.texts(1, 9, false)[0].text, QStringLiteral("r39c0"));
    for (std::size_t p = 1; p < all.sheets.size(); ++p) {
        const auto headings = all.texts(p, 9, true);
        ASSERT_EQ(headings.size(), 1u) << p;
        EXPECT_EQ(headings[0].y, 36 + 15) << p;  // no title band after page 1
        EXPECT_EQ(all.sheets[p].texts.back().text, QStringLiteral("- Page %1 -").arg(p + 1));
    }

    RecordingSurface range(kArea, 2, 3);
    listprint::TrackListPrint job = rowsOf(150, {"Title"});
    int passes = 0;
    job.betweenPages = [&passes] { ++passes; };  // playback goes on between pages
    listprint::printTrackList(range, job);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(range.cleared, 1);  // page 1 drawn and thrown away
    ASSERT_EQ(range.sheets.size(), 2u);
    EXPECT_EQ(range.sheets[0].texts.back().text, QStringLiteral("- Page 2 -"));
    EXPECT_EQ(range.sheets[1].texts.back().text, QStringLiteral("- Page 3 -"));
    EXPECT_TRUE(range.texts(0, 18, true).empty());
}

TEST(TrackListPrint, AnEmptyListPrintsTheBandAndTheFooterOnly) {
    RecordingSurface s(kArea);
    listprint::printTrackList(s, rowsOf(0, {"Title"}));
    ASSERT_EQ(s.sheets.size(), 1u);
    EXPECT_TRUE(s.texts(0, 9, true).empty());
    EXPECT_TRUE(s.sheets[0].lines.empty());
    EXPECT_EQ(s.sheets[0].texts.back().text, QStringLiteral("- Page 1 -"));
}

class PrintOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<zuDb>();
        for (int i = 1; i <= 100; ++i) {
            const zuDb::Index r = db->newRecord();
            db->title(r, 0, QStringLiteral("Song %1").arg(i, 3, 10, QLatin1Char('0')));
            db->artist(r, 0, QStringLiteral("Band %1").arg(i));
        }
        zuDbMod::setZuData(std::move(db));
        for (zuDb::Index r = 1; r <= 100; ++r) list.addRow(r, false);
    }
    void TearDown() override { zuDbMod::setZuData(nullptr); }
    ZuListModel list;
    LibraryToolsHostDefaults host;
    ScopedSeam<LibraryToolsHost> hostSeam{&host};
};

TEST_F(PrintOptionsTest, TitleIsAlwaysPrintedAndSevenFieldsAtMostInFieldOrder) {
    PrintOptions w;
    EXPECT_TRUE(w.box(0)->isChecked());
    EXPECT_FALSE(w.box(0)->isEnabled());
    EXPECT_EQ(w.printedFields(), (std::vector<int>{0, 1, 2}));
    // Title, Artist, Album, Year, Mood, BPM, Notes, Location, Composer and Pitch ticked.
    for (int f : {4, 7, 11, 25, 26, 21, 10}) w.box(f)->setChecked(true);
    EXPECT_EQ(w.printedFields(), (std::vector<int>{0, 1, 2, 4, 7, 10, 11}));
    EXPECT_EQ(trackcells::caption(19), QStringLiteral("Restrict Dayparts"));
}

TEST_F(PrintOptionsTest, BreakAndMarkerRowsPrintOneCell) {
    const zuDb& db = zuDbMod::zuData();
    const QLocale c(QLocale::C);
    EXPECT_EQ(trackcells::rowCells(db, -1, {0, 1}, c), QStringList{"BREAK: Wait for Segue"});
    EXPECT_EQ(trackcells::rowCells(db, -3, {0, 1}, c), QStringList{"Marker Track"});
    EXPECT_EQ(trackcells::rowCells(db, 7, {0, 1}, c), (QStringList{"Song 007", "Band 7"}));
}

TEST_F(PrintOptionsTest, AHundredRowsToPdfComeOutInOrderOnTheirPages) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));

    PrintOptions w;
    w.theList = &list;
    w.titleOfPrint = QStringLiteral("Library");
    w.titleOfPrintSub = QStringLiteral("100 items");
    w.askPrinter = [&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        return true;
    };
    EXPECT_FALSE(w.printList());

    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList pages;
    for (const QString& page : text.split(QLatin1Char('\f')))
        if (!page.trimmed().isEmpty()) pages << page;
    // At the standard list size (rows 15 points apart) page 1 holds 38 rows below its title
    // band and page 2 holds 42: the last baseline stays 20 points above the printable height,
    // counted from the sheet's top.
    ASSERT_EQ(pages.size(), 3) << text.toStdString();
    qsizetype at = 0;
    int page = 0;
    for (int i = 1; i <= 100; ++i) {
        const QString row = QStringLiteral("Song %1").arg(i, 3, 10, QLatin1Char('0'));
        const qsizetype found = text.indexOf(row, at);
        ASSERT_GE(found, 0) << row.toStdString();
        at = found;
        while (page < pages.size() && !pages[page].contains(row)) ++page;
        ASSERT_LT(page, pages.size()) << row.toStdString();
        EXPECT_EQ(page, i <= 38 ? 0 : i <= 80 ? 1 : 2) << row.toStdString();
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(pages[n - 1].contains(QStringLiteral("- Page %1 -").arg(n))) << n;
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Library")));
}

}  // namespace
