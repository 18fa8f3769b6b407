// The shares of the machine's memory the sanitized tests wait for: a waiter gets a slot only
// once one is let go, a program the holder started holds none, what a holder starts takes none
// of its own, and the probes' wrapper holds its slots while its command runs and ends as the
// command ended.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "support/MemorySlots.h"
#include "support/ScopedEnv.h"
#include "support/WaitUntil.h"

using testsupport::MemorySlots;

namespace {

class MemorySlotsTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    ScopedEnv ownFolder{"KELVARA_MEMORY_SLOTS", folder.path().toUtf8()};
    // This test program holds its own slots elsewhere: the wrapper started here takes its own.
    ScopedEnv notHeldAbove{"KELVARA_MEMORY_SLOTS_HELD"};

    // A waiter for one slot on a thread of its own, holding it once it got it. Each test lets
    // every slot go before its waiter ends, so that a failed check never leaves it waiting.
    struct Waiter {
        std::atomic<bool> got{false};
        std::optional<MemorySlots> held;
        std::thread thread{[this] {
            held.emplace(MemorySlots::take(1));
            got = true;
        }};
        ~Waiter() { thread.join(); }
    };

    // True when the waiter is still without a slot a moment on (a negative, so a short look).
    static bool stillWaiting(const Waiter& waiter) {
        return !waitUntil([&] { return waiter.got.load(); }, 300);
    }
};

TEST_F(MemorySlotsTest, AWaiterGetsASlotOnlyOnceOneIsLetGo) {
    ASSERT_GE(MemorySlots::onThisMachine(), 1);
    // More than the machine has is every slot it has.
    std::optional<MemorySlots> every(MemorySlots::take(MemorySlots::onThisMachine() + 5));
    Waiter waiter;
    EXPECT_TRUE(stillWaiting(waiter)) << "a slot was taken while every slot was held";
    every.reset();
    EXPECT_TRUE(waitUntil([&] { return waiter.got.load(); }))
        << "the slots let go were not taken by the waiter";
}

TEST_F(MemorySlotsTest, AProgramStartedByTheHolderHoldsNoSlot) {
    const int all = MemorySlots::onThisMachine();
    std::optional<MemorySlots> held(MemorySlots::take(all));
    QProcess leftover;  // as a server a test starts and leaves running a moment longer
    leftover.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(leftover.waitForStarted());
    held.reset();
    Waiter waiter;
    EXPECT_TRUE(waitUntil([&] { return waiter.got.load(); }))
        << "the program the holder started kept its slots after the holder let them go";
    leftover.kill();
    leftover.waitForFinished();
    held.reset();
}

// What a holder of slots starts runs within its share: a test's child program, or the test
// program a probe runs, waits for no slots of its own, even with every slot held.
TEST_F(MemorySlotsTest, WhatAHolderStartsRunsWithinItsShare) {
    std::optional<MemorySlots> every(MemorySlots::take(MemorySlots::onThisMachine()));
    ScopedEnv heldAbove{"KELVARA_MEMORY_SLOTS_HELD", "1"};
    QProcess wrapper;
    wrapper.start(QStringLiteral(KELVARA_MEMORY_SLOTS_PROGRAM),
                  {QStringLiteral("1"), QStringLiteral("true")});
    EXPECT_TRUE(wrapper.waitForFinished(30000))
        << "the wrapper started by a holder waited for a slot of its own";
    EXPECT_EQ(wrapper.exitCode(), 0);
    wrapper.kill();
    wrapper.waitForFinished();
}

TEST_F(MemorySlotsTest, TheWrapperHoldsItsSlotsWhileItsCommandRunsAndEndsAsItEnded) {
    const int all = MemorySlots::onThisMachine();
    const QString started = folder.filePath(QStringLiteral("started"));
    const QString go = folder.filePath(QStringLiteral("go"));
    QProcess wrapper;
    wrapper.start(QStringLiteral(KELVARA_MEMORY_SLOTS_PROGRAM),
                  {QString::number(all), QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("touch '%1'; while [ ! -e '%2' ]; do sleep 0.05; done; exit 77")
                       .arg(started, go)});
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(started); }, 30000))
        << wrapper.readAllStandardError().toStdString();
    {
        Waiter waiter;
        EXPECT_TRUE(stillWaiting(waiter)) << "a slot was taken while the wrapper's command ran";
        QFile(go).open(QIODevice::WriteOnly);
        EXPECT_TRUE(wrapper.waitForFinished(30000));
        EXPECT_TRUE(waitUntil([&] { return waiter.got.load(); }))
            << "the wrapper's slots were not let go when its command ended";
    }
    EXPECT_EQ(wrapper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(wrapper.exitCode(), 77) << "the command's status (a probe's skip) was lost";
}

}  // namespace
