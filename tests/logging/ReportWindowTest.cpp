// The shared report window: lines from outside are cut before the window lays them out, the
// two forms change buttons and height, closing discards the text, and the saved file holds
// exactly the text shown.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <cmath>
#include <thread>

#include "core/BoundedLines.h"
#include "logging/LoggingServices.h"
#include "logging/report1.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"

namespace {

report1& freshReport() {
    report1& report = report1::instance();
    report.close();
    return report;
}

// Lines reported on other threads reach the window on the main thread, in their order.
TEST(ReportWindowTest, LinesFromOtherThreadsArePostedToTheMainThread) {
    report1& report = freshReport();
    LoggingServices service;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            service.logLineWithTimeStamp(QStringLiteral("line %1;").arg(i));
    });
    worker.join();
    EXPECT_FALSE(report.text().contains(QStringLiteral("line 0;")));
    ASSERT_TRUE(waitUntil([&] { return report.text().contains(QStringLiteral("line 49;")); }));
    const QString text = report.text();
    for (int i = 1; i < 50; ++i)
        EXPECT_LT(text.indexOf(QStringLiteral("line %1;").arg(i - 1)),
                  text.indexOf(QStringLiteral("line %1;").arg(i)));
    service.logLineWithTimeStamp(QStringLiteral("main line"));  // at once on the main thread
    EXPECT_TRUE(report.text().contains(QStringLiteral("main line")));
    report.close();
}

TEST(ReportWindowTest, LongLinesAreCutBeforeTheWindowLaysThemOut) {
    report1& report = freshReport();
    const QString line(1'000'000, u'x');
    report.logLineWithTimeStamp(QStringLiteral("Skipped: ") + line);
    report.displayline(QStringLiteral("first\r") + line + QStringLiteral("\rlast"));
    const QString text = report.text();
    EXPECT_LT(text.size(), 3 * boundedlines::kMaxLineChars);
    EXPECT_TRUE(text.contains(QStringLiteral("Skipped: xxx")));
    EXPECT_TRUE(text.contains(QStringLiteral("(995913 more characters)")));
    // displayline appends the text and a line end, its carriage returns as line ends.
    EXPECT_TRUE(text.contains(QStringLiteral("characters)\nfirst\nxxx")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("more characters)\nlast\n")));
    report.close();
}

// A line goes into a hidden window unseen; displayline brings the window back.
TEST(ReportWindowTest, AHiddenWindowTakesLinesUnseenUntilDisplaylineShowsIt) {
    report1& report = freshReport();
    report.logline(QStringLiteral("one"), false, false, false);
    report.hide();
    report.logline(QStringLiteral("two"), false, false, false);
    report.logLineWithTimeStamp(QStringLiteral("three"));
    EXPECT_FALSE(report.isVisible());
    report.displayline(QStringLiteral("four"));
    EXPECT_TRUE(report.isVisible());
    EXPECT_TRUE(report.text().startsWith(QStringLiteral("one\ntwo\n\n")));
    EXPECT_TRUE(report.text().endsWith(QStringLiteral("  three\nfour\n")));
    report.close();
}

TEST(ReportWindowTest, TheFormsSetButtonsAndHeight) {
    report1& report = freshReport();
    report.logline(QStringLiteral("one"), false, false, false);
    EXPECT_EQ(report.text(), QStringLiteral("one\n"));
    EXPECT_EQ(report.size(), QSize(550, 400));
    EXPECT_TRUE(report.isVisible());

    // The message form: Learn More in place of Save As and Copy Text, 250 high.
    report.logline(QStringLiteral("warning"), true, false, false);
    EXPECT_EQ(report.height(), 250);
    EXPECT_FALSE(report.LearnMore()->isHidden());
    EXPECT_TRUE(report.SaveAsButt()->isHidden());
    EXPECT_TRUE(report.CopyTextButt()->isHidden());
    // A popover asked for without the message form is ignored: a plain line.
    report.logline(QStringLiteral("plain"), false, true, false);
    EXPECT_EQ(report.height(), 400);
    EXPECT_TRUE(report.LearnMore()->isHidden());
    EXPECT_FALSE(report.SaveAsButt()->isHidden());
    // A height the operator chose stays.
    report.resize(report.width(), 300);
    report.logline(QStringLiteral("more"), false, false, false);
    EXPECT_EQ(report.height(), 300);
    EXPECT_EQ(report.text(), QStringLiteral("one\nwarning\nplain\nmore\n"));

    report.logclear();
    EXPECT_TRUE(report.text().isEmpty());
    report.close();
}

// Lines stand 0.85 of the font's line height apart, in lines appended one by one and in a
// text a caller puts in whole: measured where the layout puts them, not only as a format.
TEST(ReportWindowTest, LinesStandAtEightyFivePercentOfTheLineHeight) {
    report1& report = freshReport();
    QTextEdit* text = report.tbox();
    const QFontMetricsF metrics(text->font());
    const double pitch = 0.85 * std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    const auto pitchAt = [text](int block) {
        QTextDocument* document = text->document();
        (void)document->size();  // lays the whole text out
        const auto top = [document](int n) {
            return document->documentLayout()
                ->blockBoundingRect(document->findBlockByNumber(n))
                .top();
        };
        return top(block + 1) - top(block);
    };
    for (const char* line : {"one", "two", "three", "four"})
        report.logline(QString::fromLatin1(line), false, false, false);
    EXPECT_NEAR(pitchAt(1), pitch, 0.5);
    EXPECT_NEAR(pitchAt(2), pitch, 0.5);
    text->setPlainText(QStringLiteral("a\nb\nc\n"));
    EXPECT_NEAR(pitchAt(0), pitch, 0.5);
    EXPECT_NEAR(pitchAt(1), pitch, 0.5);
    text->clear();
    report.appendText(QStringLiteral("x\ny\nz"));
    EXPECT_NEAR(pitchAt(0), pitch, 0.5);
    report.close();
}

// The oldest lines go in one step once the text holds a thousand more than it keeps, so that
// a full window does not lay its whole text out again for every new line.
TEST(ReportWindowTest, AFullTextLetsItsOldestLinesGoAThousandAtATime) {
    report1& report = freshReport();
    QString lines;
    for (int n = 1; n <= report1::kMaxBlocks + report1::kTrimBlocks - 1; ++n)
        lines += QStringLiteral("line %1\n").arg(n);
    report.appendText(lines);  // with the empty last line, exactly at the limit
    ASSERT_EQ(report.tbox()->document()->blockCount(), report1::kMaxBlocks + report1::kTrimBlocks);
    EXPECT_TRUE(report.text().startsWith(QStringLiteral("line 1\n")));
    report.logline(QStringLiteral("one more"), false, false, false);
    EXPECT_EQ(report.tbox()->document()->blockCount(), report1::kMaxBlocks);
    EXPECT_TRUE(report.text().startsWith(QStringLiteral("line %1\n").arg(report1::kTrimBlocks + 2)))
        << report.text().left(40).toStdString();
    EXPECT_TRUE(report.text().endsWith(QStringLiteral("one more\n")));
    report.close();
}

TEST(ReportWindowTest, ClosingKeysDiscardTheTextAndTheNextLineOpensItAfresh) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},  {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Escape, Qt::NoModifier, true},  {Qt::Key_Period, Qt::ControlModifier, true},
        {Qt::Key_Period, Qt::NoModifier, false}, {Qt::Key_A, Qt::NoModifier, false}};
    for (const Case& c : cases) {
        report1& report = freshReport();
        report.logline(QStringLiteral("kept?"), false, false, false);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(&report, &press);
        EXPECT_EQ(report.isVisible(), !c.closes) << c.key;
        report.logline(QStringLiteral("next"), false, false, false);
        EXPECT_EQ(report.text(),
                  c.closes ? QStringLiteral("next\n") : QStringLiteral("kept?\nnext\n"))
            << c.key;
    }
    report1::instance().OKButt()->Push();
    EXPECT_FALSE(report1::instance().isVisible());
}

TEST(ReportWindowTest, TimeStampedEntriesStandAfterAnEmptyLine) {
    report1& report = freshReport();
    report.logLineWithTimeStamp(QStringLiteral("first"));
    report.logLineWithTimeStamp(QStringLiteral("second"));
    const QStringList lines = report.text().split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].isEmpty());
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  first")));
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("  second")));
    report.close();
}

TEST(ReportWindowTest, SaveReplacesTheFileWithTheTextShown) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kelvara Report"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older, longer report that must go");
    old.close();
    report1& report = freshReport();
    report.logline(QStringLiteral("Grüße\ttab"), false, false, false);
    ASSERT_TRUE(report.saveTo(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QStringLiteral("Grüße\ttab\n").toUtf8());
    report.close();
}

TEST(ReportWindowTest, TheThemedCopyButtonCopiesTheReport) {
    report1& report = report1::instance();
    report.tbox()->setPlainText(QStringLiteral("three plays skipped"));
    EXPECT_EQ(ThemedButtons::plainButtons(report), QStringList());
    ThemedButtons::click(ThemedButtons::byCaption(report, QStringLiteral("Copy Text")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("three plays skipped"));
    report.hide();
}

}  // namespace
