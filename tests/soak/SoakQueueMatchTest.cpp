// The soak's check of the queue a restarted station opens with against its backup: which
// differences the opening's rules check may make, and which mean a row was lost or moved.
#include <gtest/gtest.h>

#include "support/soak/SoakRun.h"

namespace {

QStringList ids(const char* text) { return QString::fromLatin1(text).split(u' '); }

TEST(SoakQueueMatch, AcceptsOnlyTheRulesChangesAmongTheThreeRowsAfterTheCue) {
    // a1..a4 are of one category, b1..b3 of another.
    const QHash<QString, QString> categoryOf{{"a1", "A"}, {"a2", "A"}, {"a3", "A"}, {"a4", "A"},
                                             {"b1", "B"}, {"b2", "B"}, {"b3", "B"}};
    struct Case {
        const char* opened;
        int openedCue;
        const char* backup;
        bool same;
        int changed;
    } cases[] = {
        {"a1 b1 a2 b2", 0, "a1 b1 a2 b2", true, 0},
        // Replaced by a track queued further down: the rotation drew it again after the kill.
        {"a3 b1 a2 a3 b2", 0, "a1 b1 a2 a3 b2", true, 1},
        {"b1 a2 b2", 0, "a1 b1 a2 b2", true, 1},            // removed
        {"a4 b3 a2 b2", 0, "a1 b1 a2 b2", true, 2},         // two replaced
        {"b2 b1 a2 b2", 0, "a1 b1 a2 b2", false, 0},        // another category
        {"a1 b1 a3 b2", 0, "a1 b1 a2 b2", true, 1},         // the third row checked
        {"a1 b1 a2 a3 b1", 0, "a1 b1 a2 a3 b2", false, 0},  // beyond the rows checked
        {"a1 a2 b2", 0, "a1 b1 a2 b2", true, 1},
        {"a1 b2 a2 b1", 0, "a1 b1 a2 b2", false, 0},  // moved, not replaced
        {"a1 b1 a2 b2", 1, "a1 b1 a2 b2", false, 0},  // another cue
    };
    for (const Case& c : cases) {
        int changed = -1;
        EXPECT_EQ(
            soak::sameQueue(ids(c.opened), c.openedCue, ids(c.backup), 0, categoryOf, &changed),
            c.same)
            << c.opened;
        if (c.same) {
            EXPECT_EQ(changed, c.changed) << c.opened;
        }
    }
}

}  // namespace
