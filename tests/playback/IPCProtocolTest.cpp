/*
 * Checks the text protocol between the player and its helper in both directions, with no process
 * or connection involved. Going out, a command becomes one line in which tabs part the fields and
 * a carriage return ends it. Coming in, a reader that keeps its state between reads cuts the bytes
 * into lines, which are then split into fields and read as numbers or booleans. The tests share no
 * state, so each of these steps can be run alone.
 */
#include <gtest/gtest.h>

#include "playback/IPCProtocol.h"

namespace {

struct LineCase {
    ipc::Command cmd;
    QByteArray wire;
};

TEST(IPCProtocol, CommandsToWire) {
    // A tab or carriage return inside a text becomes a space, since it would otherwise split the
    // field or end the line early. A command without parameters still has the tab after its word.
    // The spelling of booleans depends on the command: True for setPitchLock, but true for
    // looping.
    const LineCase cases[] = {
        {ipc::cmd::play(), "play\t\r"},
        {ipc::cmd::ok(QString()), "ok\t\r"},
        {ipc::cmd::ok(QStringLiteral("Vid\teo")), "ok\tVid eo\r"},
        {ipc::cmd::output(QString(), 2), "output\t\t2\r"},
        {ipc::cmd::output(QStringLiteral("Speakers"), 0), "output\tSpeakers\t0\r"},
        {ipc::cmd::size(4, 640, 360), "sizeFixed\t640\t360\r"},
        {ipc::cmd::position(83.25), "position\t83.25\r"},
        {ipc::cmd::position(3600), "position\t3600\r"},
        {ipc::cmd::position(1.0 / 3.0), "position\t0.3333333\r"},
        {ipc::cmd::position(-5), "position\t-5\r"},
        // Values go out as given: the helper keeps them within what it plays.
        {ipc::cmd::rate(24), "rate\t24\r"},
        {ipc::cmd::rate(40), "rate\t40\r"},
        {ipc::cmd::rate(-40), "rate\t-40\r"},
        {ipc::cmd::setPitchLock(true), "setPitchLock\tTrue\r"},
        {ipc::cmd::setPitchLock(false), "setPitchLock\tFalse\r"},
        {ipc::cmd::looping(true), "looping\ttrue\r"},
        {ipc::cmd::open(QStringLiteral("/m/a\rb.mp3"), false), "open\t/m/a b.mp3\r"},
        {ipc::cmd::open(QStringLiteral("/m/\xe9.mp3"), true),
         QByteArray("open\t/m/\xc3\xa9.mp3\tpitchLock\r")},
        {ipc::cmd::volume(300), "volume\t300\r"},
        {ipc::cmd::volume(-1), "volume\t-1\r"},
        {ipc::cmd::balance(-200), "balance\t-200\r"},
        {ipc::cmd::eq(3, -2, 5000), "EQ\t3\t-2\t5000\r"},
        {ipc::cmd::size(0), "sizeNormal\t\r"},
        {ipc::cmd::size(1), "sizeHalf\t\r"},
        {ipc::cmd::size(7), "sizeZoom\t\r"},
        {ipc::cmd::show(100, -20), "show\t100\t-20\r"},
        {ipc::cmd::hello(QStringLiteral("3")), "Hello\t3\r"},
        {ipc::cmd::getDuration(), "GetDuration\t\r"},
        {ipc::cmd::vidshow(0), "vidshow\t0\r"},
        {ipc::cmd::vidshow(9), "vidshow\t9\r"},
        {ipc::cmd::size(6), "sizeStretch\t\r"},
        {ipc::cmd::hidePlayer(), "hidePlayer\t\r"},
    };
    for (const auto& c : cases) EXPECT_EQ(ipc::buildLine(c.cmd), c.wire) << c.wire.constData();
    // Mode 5 has no size command, which shows as an empty word.
    EXPECT_TRUE(ipc::cmd::size(5).word.isEmpty());
    // An empty first parameter in front of a later one keeps its field.
    EXPECT_EQ(ipc::buildLine(QStringLiteral("x"), QString(), QString(), QStringLiteral("c")),
              QByteArray("x\t\tc\r"));
}

TEST(IPCProtocol, NumbersAndBooleansFromHelper) {
    // The leading part that forms a number counts, so "12.5x" gives 12.5 and "1e" gives 1; no
    // number at all, or one too large for a double, gives 0. The integer is that number cut toward
    // zero: -3.7 becomes -3, and "1e2" becomes 100 rather than 1.
    const struct {
        const char* text;
        double number;
        std::int64_t integer;
    } nums[] = {
        {"12.5x", 12.5, 12}, {"abc", 0, 0},     {"", 0, 0},      {"200.7", 200.7, 200},
        {"-3.7", -3.7, -3},  {"1e2", 100, 100}, {"1e", 1, 1},    {"-", 0, 0},
        {".5", 0.5, 0},      {"+4", 4, 4},      {"1e999", 0, 0},
    };
    for (const auto& n : nums) {
        EXPECT_DOUBLE_EQ(ipc::readNumber(QString::fromLatin1(n.text)), n.number) << n.text;
        EXPECT_EQ(ipc::readInt(QString::fromLatin1(n.text)), n.integer) << n.text;
    }
    // Letter case is ignored, but nothing else is forgiven: a trailing space already reads as
    // false.
    EXPECT_TRUE(ipc::readBool(QStringLiteral("TRUE")));
    EXPECT_TRUE(ipc::readBool(QStringLiteral("true")));
    for (const char* f : {"1", "yes", "", "true "})
        EXPECT_FALSE(ipc::readBool(QString::fromLatin1(f))) << f;
}

TEST(IPCProtocol, RepliesSplitIntoFields) {
    // The word is matched without regard to case, and f2 is the first field after it.
    const ipc::Reply r = ipc::parseReply(QStringLiteral("VUMETER\t200.7\t-3\tx\ty"));
    EXPECT_TRUE(r.is("vumeter"));
    EXPECT_EQ(ipc::readInt(r.f2), 200);
    EXPECT_EQ(ipc::readInt(r.f3), -3);
    EXPECT_EQ(r.f4, QStringLiteral("x"));
    const ipc::Reply one = ipc::parseReply(QStringLiteral("vumeter\t5"));
    EXPECT_TRUE(one.f3.isEmpty());
    EXPECT_TRUE(one.f4.isEmpty());
    // Fields count from 0 behind the word. An empty one keeps its place, and an index past the
    // last gives an empty string.
    const ipc::Received c = ipc::parseCommand(QStringLiteral("output\t\t2"));
    EXPECT_EQ(c.word, QStringLiteral("output"));
    EXPECT_EQ(c.field(0), QString());
    EXPECT_EQ(c.field(1), QStringLiteral("2"));
    EXPECT_EQ(c.field(5), QString());
}

TEST(IPCProtocol, LineReaderKeepsPartialLinesUntilTheirEnd) {
    ipc::LineReader reader;
    EXPECT_EQ(reader.feed("position\t12.5\rvumeter\t100\t90\r"),
              (QStringList{QStringLiteral("position\t12.5"), QStringLiteral("vumeter\t100\t90")}));
    EXPECT_TRUE(reader.feed("posit").isEmpty());
    EXPECT_TRUE(reader.hasPending());
    // The first bytes finish the kept "posit", the two extra carriage returns yield no empty
    // lines, and "loa" waits for the next read.
    EXPECT_EQ(reader.feed("ion\t7\r\r\rloa"), QStringList{QStringLiteral("position\t7")});
    EXPECT_EQ(reader.feed("ding\tfalse\r"), QStringList{QStringLiteral("loading\tfalse")});
    // A multi-byte character split between reads is decoded whole.
    EXPECT_TRUE(reader.feed("open\t\xc3").isEmpty());
    EXPECT_EQ(reader.feed("\xa9\r"), QStringList{QStringLiteral("open\t\u00e9")});

    // Ten bytes without a line end go into a reader built with 8. They yield nothing, and the
    // reader must recover: "ok" still arrives in the next read, and the read after that gives both
    // its lines.
    ipc::LineReader small(8);
    EXPECT_TRUE(small.feed("0123456789").isEmpty());
    EXPECT_TRUE(small.feed("abc\rok\r").contains(QStringLiteral("ok")));
    EXPECT_EQ(small.feed("abc\rok\r").size(), 2);
}

}  // namespace
