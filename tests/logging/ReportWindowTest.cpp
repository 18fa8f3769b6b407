// The report window never takes a whole long line from outside (a playlist line, an events
// cell): both ways in cut it, and the short lines around it arrive whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "core/BoundedLines.h"
#include "logging/report1.h"
#include "support/ThemedButtons.h"

namespace {

TEST(ReportWindowTest, LongLinesAreCutBeforeTheWindowLaysThemOut) {
    report1& report = report1::instance();
    report.tbox()->clear();
    const QString line(1'000'000, u'x');
    report.logLineWithTimeStamp(QStringLiteral("Skipped: ") + line);
    report.displayline(QStringLiteral("first\r") + line + QStringLiteral("\rlast"));
    const QString text = report.text();
    EXPECT_LT(text.size(), 3 * boundedlines::kMaxLineChars);
    EXPECT_TRUE(text.contains(QStringLiteral("Skipped: xxx")));
    EXPECT_TRUE(text.contains(QStringLiteral("(995913 more characters)")));
    // displayline appends the text as it is, with its carriage returns as line ends.
    EXPECT_TRUE(text.contains(QStringLiteral("characters)first\nxxx")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("more characters)\nlast")));
    report.hide();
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
