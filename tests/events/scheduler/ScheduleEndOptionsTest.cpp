// The end-of-schedule pair: Loop, Neither and Autoload, the chooser that the first tick of
// Autoload opens (chosen or cancelled), the Set button, and what each change marks changed.
#include <gtest/gtest.h>

#include "library/schedule/ScheduleEndOptions.h"

namespace {

struct EndState {
    bool loop, loopEnabled, autoload, autoloadEnabled, setEnabled;
    const char* playlist;
};

void expectState(const ScheduleEndOptions& o, const EndState& s) {
    EXPECT_EQ(o.loop(), s.loop);
    EXPECT_EQ(o.loopEnabled(), s.loopEnabled);
    EXPECT_EQ(o.autoload(), s.autoload);
    EXPECT_EQ(o.autoloadEnabled(), s.autoloadEnabled);
    EXPECT_EQ(o.setEnabled(), s.setEnabled);
    EXPECT_EQ(o.playlist(), QString::fromUtf8(s.playlist));
}

constexpr EndState kLoop{true, true, false, false, false, ""};
constexpr EndState kNeither{false, true, false, true, false, ""};

TEST(ScheduleEndOptionsTest, Transitions) {
    ScheduleEndOptions o;
    expectState(o, kLoop);
    int asked = 0;
    const auto chooses = [&](const char* name) {
        return [&asked, name] {
            ++asked;
            return QString::fromUtf8(name);
        };
    };

    EXPECT_TRUE(o.setLoop(false, chooses("")));
    expectState(o, kNeither);

    // Ticking Autoload asks for a playlist; cancelling leaves it clear but changed.
    EXPECT_TRUE(o.setAutoload(true, chooses("")));
    expectState(o, kNeither);
    EXPECT_EQ(asked, 1);

    EXPECT_TRUE(o.setAutoload(true, chooses("Evening & Night")));
    expectState(o, {false, false, true, true, true, "Evening & Night"});

    // Set replaces the playlist, or keeps it when cancelled.
    EXPECT_TRUE(o.choosePlaylist(chooses("Late")));
    EXPECT_FALSE(o.choosePlaylist(chooses("")));
    EXPECT_EQ(o.playlist(), "Late");
    EXPECT_EQ(o.ending().autoloadPlaylist, "Late");

    // Clearing Autoload forgets the playlist.
    EXPECT_TRUE(o.setAutoload(false, chooses("")));
    expectState(o, kNeither);

    // Ticking Loop from Autoload leads to Loop and forgets the playlist.
    o.setAutoload(true, chooses("Late"));
    EXPECT_TRUE(o.setLoop(true, chooses("")));
    expectState(o, kLoop);
    EXPECT_FALSE(o.setLoop(true, chooses("")));  // no change, nothing marked
}

TEST(ScheduleEndOptionsTest, RestoredFromTheFile) {
    ScheduleEndOptions o;
    o.restore({false, true, "Evening"});
    expectState(o, {false, false, true, true, true, "Evening"});
    o.restore({});
    expectState(o, kNeither);
    o.restore({true, false, {}});
    expectState(o, kLoop);
    // Autoload without a playlist cannot stand.
    o.restore({false, true, {}});
    expectState(o, kNeither);
    o.resetToLoop();
    expectState(o, kLoop);
}

}  // namespace
