// The debug log window: lines with their time, separators after a second of quiet, lines from
// threads written in order on the main thread, masked passwords, the window back after it
// was closed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSet>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "controls/SpellCheck.h"
#include "platform/spelling/SpellChecker.h"
#include "support/WaitUntil.h"
#include "tools/DebugLog.h"

namespace {

class DebugLogTest : public ::testing::Test {
  protected:
    std::atomic<std::int64_t> ticks{1000};
    void SetUp() override {
        debuglog::setClockForTesting([this] { return ticks.load(); },
                                     [] { return QTime(14, 5, 9); });
        if (QWidget* w = debuglog::window()) delete w;
    }
    void TearDown() override {
        if (QWidget* w = debuglog::window()) delete w;
        debuglog::setClockForTesting(nullptr, nullptr);
    }
    static QStringList lines() { return debuglog::EditField1()->toPlainText().split(u'\n'); }
};

}  // namespace

TEST_F(DebugLogTest, LinesCarryTheirTimeAndQuietSecondsAreMarked) {
    debuglog::log(QStringLiteral("abc"));
    ticks += 60;
    debuglog::log(QString());
    ticks += 61;
    debuglog::logline(QStringLiteral("fetch ftp://dj:secret@host/file"));
    EXPECT_EQ(lines(), (QStringList{"  ....", "  ....", "14:05:09: abc", "", "  ....", "  ....",
                                    "14:05:09: fetch ftp://dj:***@host/file"}));
    EXPECT_TRUE(debuglog::window()->isVisible());
    // Its text is checked for spelling where the desktop has a dictionary.
    EXPECT_EQ(spellcheck::attached(*debuglog::EditField1()),
              spelling::SpellChecker::instance().available());
}

TEST_F(DebugLogTest, LinesFromThreadsArriveInOrderWithoutLossOnTheMainThread) {
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([t] {
            for (int i = 0; i < kLines; ++i) debuglog::log(QStringLiteral("t%1 %2").arg(t).arg(i));
        }));
        threads.back()->start();
    }
    for (auto& thread : threads) thread->wait();
    EXPECT_EQ(debuglog::window(), nullptr) << "nothing is written off the main thread";
    ASSERT_TRUE(waitUntil([] { return debuglog::EditField1() != nullptr; }));
    std::vector<int> next(kThreads, 0);
    QSet<QString> seen;
    for (const QString& line : lines()) {
        if (!line.startsWith(QStringLiteral("14:05:09: t"))) continue;
        EXPECT_FALSE(seen.contains(line)) << "twice: " << line.toStdString();
        seen.insert(line);
        const QStringList parts = line.mid(11).split(u' ');
        const int t = parts[0].toInt(), i = parts[1].toInt();
        EXPECT_EQ(i, next[std::size_t(t)]) << "out of order in thread " << t;
        next[std::size_t(t)] = i + 1;
    }
    EXPECT_EQ(seen.size(), kThreads * kLines);
}

TEST_F(DebugLogTest, AClosedWindowComesBackEmptyWithTheNextLine) {
    debuglog::log(QStringLiteral("first"));
    debuglog::window()->close();
    ASSERT_TRUE(waitUntil([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return debuglog::window() == nullptr;
    }));
    debuglog::log(QStringLiteral("second"));
    ASSERT_NE(debuglog::window(), nullptr);
    EXPECT_TRUE(debuglog::window()->isVisible());
    EXPECT_EQ(lines(), QStringList{"14:05:09: second"});
}
