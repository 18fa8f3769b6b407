// The MIDI input queue: which packets become groups, and a drain that hands over only what
// was there and keeps what arrived meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "devices/MidiInputQueue.h"

namespace {

// Takes ints so that status bytes above 127 can be listed. The cast may make them negative chars,
// yet the queue has to hold 0x90 as 144.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) b.append(static_cast<char>(v));
    return b;
}

std::vector<std::int64_t> contents(const MidiInputQueue& q) { return {q.d().begin(), q.d().end()}; }

TEST(MidiInputQueueTest, PacketsBecomeGroupsOfThreeBySize) {
    struct Case {
        const char* name;
        QByteArray packet;
        std::vector<std::int64_t> queued;
    };
    // The packet's size decides: 3, 6 and 15 bytes are queued, 2 bytes are filled up with a 1, and
    // 1, 5 or 18 bytes are dropped whole. Content is not examined, so system exclusive and plain
    // data bytes pass as groups.
    const Case cases[] = {
        {"note-on", bytes({0x90, 0x3C, 0x64}), {144, 60, 100}},
        {"note-on channel 2", bytes({0x91, 0x3C, 0x64}), {145, 60, 100}},
        {"program change gets 1", bytes({0xC0, 0x05}), {192, 5, 1}},
        {"clock byte", bytes({0xF8}), {}},
        {"running status", bytes({0x90, 0x3C, 0x64, 0x3E, 0x64}), {}},
        {"two messages", bytes({0x90, 1, 2, 0xB0, 3, 4}), {144, 1, 2, 176, 3, 4}},
        {"system exclusive, as two groups",
         bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}),
         {240, 126, 127, 6, 1, 247}},
        {"data bytes are queued unchanged", bytes({0x10, 0x20, 0x30}), {16, 32, 48}},
        {"eighteen bytes", QByteArray(18, char(0x90)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiInputQueue q;
        q.appendPacket(c.packet);
        EXPECT_EQ(contents(q), c.queued);
    }
    MidiInputQueue fifteen;
    fifteen.appendPacket(QByteArray(15, char(0xB0)));
    EXPECT_EQ(fifteen.d().size(), 15u);
}

// The flag is checked when a packet is appended, so the queue stays empty without a drain.
TEST(MidiInputQueueTest, NothingIsQueuedOnceQuittingBegan) {
    MidiInputQueue q;
    q.setQuitting(true);
    q.appendPacket(bytes({0x90, 1, 2}));
    EXPECT_TRUE(q.d().empty());
}

TEST(MidiInputQueueTest, ADrainDropsOnlyWhatItHandedOver) {
    MidiInputQueue q;
    q.appendPacket(bytes({0x90, 1, 2, 0x90, 3, 4}));
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    q.drain([&](const std::deque<std::int64_t>&, std::size_t first, std::size_t last) {
        calls.emplace_back(first, last);
        // Arrives while the dispatcher runs: waits for the next drain.
        q.appendPacket(bytes({0xB0, 7, 9}));
        // A nested main-loop turn does not drain again.
        q.drain([&](const auto&, std::size_t, std::size_t) { ADD_FAILURE() << "nested drain"; });
    });
    ASSERT_EQ(calls.size(), 1u);
    // Both bounds are inclusive: six queued values give 0 and 5.
    EXPECT_EQ(calls[0], (std::pair<std::size_t, std::size_t>{0, 5}));
    EXPECT_EQ(contents(q), (std::vector<std::int64_t>{176, 7, 9}));

    // Nothing new: the dispatcher is not called.
    q.drain([](const auto&, std::size_t, std::size_t) {});
    int more = 0;
    q.drain([&](const auto&, std::size_t, std::size_t) { ++more; });
    EXPECT_EQ(more, 0);
}

// The range must go even when the dispatcher throws, or the same message would fail again on each
// drain. The second drain also shows that the block on nested drains is lifted by the exception;
// if it stayed set, calls would remain 0.
TEST(MidiInputQueueTest, AFailingDispatchStillDropsItsRange) {
    MidiInputQueue q;
    q.appendPacket(bytes({0x90, 1, 2}));
    EXPECT_THROW(
        q.drain([](const auto&, std::size_t, std::size_t) { throw std::runtime_error("x"); }),
        std::runtime_error);
    EXPECT_TRUE(q.d().empty());
    q.appendPacket(bytes({0x90, 1, 2}));
    int calls = 0;
    q.drain([&](const auto&, std::size_t, std::size_t) { ++calls; });
    EXPECT_EQ(calls, 1);
}

}  // namespace
