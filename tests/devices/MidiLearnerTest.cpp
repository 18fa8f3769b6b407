// MIDI learn into the mapping: the forms of the learned code (shift marker, pad-mode letter,
// two-part codes), each of which the mapping window takes back when it is typed, what is never
// learned, and the duplicate question with its one answer for a second.
#include <gtest/gtest.h>

#include "devices/MIDIcc.h"
#include "devices/MidiLearner.h"
#include "devices/MidiMapping.h"

namespace {

MidiLearner::Message msg(std::int64_t status, std::int64_t data1, std::int64_t value,
                         bool shift = false, const QString& leftPads = {}) {
    return {status, data1, value, shift, leftPads, QString()};
}

class MidiLearnerTest : public ::testing::Test {
  protected:
    void TearDown() override { MIDIcc::reset(); }

    int rowOf(const QString& key) {
        for (int i = 0; i < int(mapping.rows.size()); ++i)
            if (mapping.rows[std::size_t(i)].key == key) return i;
        return -1;
    }
    QString cells(const QString& key) {
        const MidiMappingRow& r = mapping.rows[std::size_t(rowOf(key))];
        return r.status + QLatin1Char(' ') + r.code;
    }
    // Whether the mapping window takes both learned cells back when they are typed as learned.
    bool typedBack(const QString& key) {
        const MidiMappingRow& r = mapping.rows[std::size_t(rowOf(key))];
        return MIDIcc::readableCell(r.status, true) && MIDIcc::readableCell(r.code, false);
    }
    bool learn(const QString& key, MidiLearner::Message m) {
        return learner.learn(mapping, rowOf(key), m, [this](const QString& explanation) {
            questions << explanation;
            return keepOther;
        });
    }

    std::int64_t now = 1000;
    MidiMapping mapping;
    MidiLearner learner{[this] { return now; }};
    QStringList questions;
    bool keepOther = false;
};

TEST_F(MidiLearnerTest, TheFormsOfALearnedCode) {
    struct Case {
        const char* key;
        MidiLearner::Message m;
        const char* cells;
    };
    const QString loop = QStringLiteral("loop");
    const Case cases[] = {
        {"LeftCueMem1", msg(144, 36, 127), "144 36"},
        {"LeftCue", msg(128, 36, 64), "144 36"},  // note-off: the note-on
        {"LeftPitchTempo", msg(224, 12, 64), "224 0"},
        {"LeftShift", msg(144, 60, 127, true), "144 60"},
        {"LeftPlay", msg(176, 64, 127, true), "176 64s"},
        {"LeftLoopIn", msg(144, 36, 127, false, loop), "144 36L"},
        {"RightCueMem1", msg(144, 37, 127, false, loop), "144 37"},
        {"LeftLoopMode", msg(144, 38, 127, false, loop), "144 38"},
        {"LeftLoopOut", msg(144, 39, 127, true, loop), "144 39sL"},
        {"LeftCueMem2", msg(144, 40, 127, false, QStringLiteral("mem")), "144 40M"},
        {"LeftCueMem3", msg(144, 41, 127, true, QStringLiteral("mem")), "144 41sM"},
    };
    for (const Case& c : cases) {
        now += 100;  // apart: each a code of its own
        EXPECT_TRUE(learn(QLatin1String(c.key), c.m));
        EXPECT_EQ(cells(QLatin1String(c.key)), QLatin1String(c.cells)) << c.key;
        EXPECT_TRUE(typedBack(QLatin1String(c.key))) << c.key;
    }
    // The learned code is live at once.
    EXPECT_EQ(MIDIcc::LeftPlay, 65536 + 176 * 256 + 64);
    // Polyphonic key pressure is never learned.
    now += 100;
    EXPECT_FALSE(learn(QStringLiteral("RightPlay"), msg(0xA0, 36, 10)));
    EXPECT_EQ(cells(QStringLiteral("RightPlay")), QStringLiteral("0 0"));
}

TEST_F(MidiLearnerTest, TwoMessagesWithinFourTicksMakeATwoPartCode) {
    const QString key = QStringLiteral("LeftSeekWheel");
    learn(key, msg(176, 20, 1));
    now += 4;
    learn(key, msg(176, 52, 1));
    EXPECT_EQ(cells(key), QStringLiteral("176 20/52"));
    EXPECT_TRUE(typedBack(key));
    now += 2;
    learn(key, msg(176, 7, 1));  // a third starts afresh
    EXPECT_EQ(cells(key), QStringLiteral("176 7"));
    now += 1;
    learn(key, msg(176, 7, 1));  // the same number again changes nothing
    EXPECT_EQ(cells(key), QStringLiteral("176 7"));
}

TEST_F(MidiLearnerTest, ADuplicateIsAskedAboutOnceASecond) {
    mapping.SetCode(QStringLiteral("RightPlay"), QStringLiteral("144"), QStringLiteral("36"));
    mapping.SetCode(QStringLiteral("RightPause"), QStringLiteral("144"), QStringLiteral("36"));
    mapping.SetCode(QStringLiteral("outLeftCue"), QStringLiteral("144"), QStringLiteral("36"));
    // "Use This Code and Clear Other": both others cleared after one question; the output
    // keeps its code (outputs are never duplicates).
    learn(QStringLiteral("LeftPlay"), msg(144, 36, 127));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral(" is assigned code 36.")));
    EXPECT_EQ(cells(QStringLiteral("RightPlay")), QStringLiteral("0 0"));
    EXPECT_EQ(cells(QStringLiteral("RightPause")), QStringLiteral("0 0"));
    EXPECT_EQ(cells(QStringLiteral("outLeftCue")), QStringLiteral("144 36"));
    EXPECT_EQ(cells(QStringLiteral("LeftPlay")), QStringLiteral("144 36"));

    // Cancel withdraws the new assignment; 30 ticks later the answer stands unasked, 61
    // ticks after it the question comes again.
    mapping.SetCode(QStringLiteral("RightPlay"), QStringLiteral("144"), QStringLiteral("40"));
    now += 100;
    keepOther = true;
    learn(QStringLiteral("LeftPause"), msg(144, 40, 127));
    EXPECT_EQ(cells(QStringLiteral("LeftPause")), QStringLiteral("0 0"));
    EXPECT_EQ(cells(QStringLiteral("RightPlay")), QStringLiteral("144 40"));
    now += 30;
    keepOther = false;
    learn(QStringLiteral("LeftCue"), msg(144, 40, 127));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(cells(QStringLiteral("LeftCue")), QStringLiteral("0 0"));
    now += 61;
    learn(QStringLiteral("LeftCue"), msg(144, 40, 127));
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(cells(QStringLiteral("RightPlay")), QStringLiteral("0 0"));
}

}  // namespace
