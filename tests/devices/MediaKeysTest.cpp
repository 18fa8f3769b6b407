// The media keys as the main window's commands: each key's command, the play/pause rule,
// Eject only with the program in front, and key-ups and unknown keys doing nothing.
#include <gtest/gtest.h>

#include <QStringList>

#include "devices/MediaKeys.h"

namespace {

// Stands in for the main window: a command only adds its name to calls, in the order run, so a
// test can compare the outcome as one string. The two queries read fields that the test sets
// before the key is sent, and they record nothing.
struct Transport : MediaKeyTarget {
    QStringList calls;
    bool started = false, front = false;
    void VolUp() override { calls << "VolUp"; }
    void VolDown() override { calls << "VolDown"; }
    void PlayPauseBreak() override { calls << "PlayPauseBreak"; }
    void playstart_click() override { calls << "playstart"; }
    void pl_rew_click() override { calls << "pl_rew"; }
    void fastforward_click() override { calls << "fastforward"; }
    void rewind_click() override { calls << "rewind"; }
    void segway_click() override { calls << "segue"; }
    bool playlistStarted() override { return started; }
    bool appIsFrontmost() override { return front; }
};

// A new Transport for each key keeps one case's calls out of the next. An empty result means that
// no command ran, and a second command would show after a comma and fail the comparison.
QString afterKey(int code, bool started = false, bool front = false, int state = 1) {
    Transport t;
    t.started = started;
    t.front = front;
    mediakeys::receivedMediaKeyEvent(t, code, state);
    return t.calls.join(',');
}

}  // namespace

TEST(MediaKeys, EachKeyRunsItsCommand) {
    const struct {
        int code;
        bool started, front;
        // Codes 14 and 16 appear twice because their outcome depends on a query: 14 runs segue
        // only with front true, and 16 changes from playstart to PlayPauseBreak once started is
        // true.
        const char* calls;
    } cases[] = {
        {0, false, false, "VolUp"},
        {1, false, false, "VolDown"},
        {8, false, false, ""},
        {9, false, false, ""},
        {14, false, false, ""},
        {14, false, true, "segue"},
        {16, false, false, "playstart"},
        {16, true, false, "PlayPauseBreak"},
        {17, false, false, "segue"},
        {18, false, false, "pl_rew"},
        {19, false, false, "fastforward"},
        {20, false, false, "rewind"},
        {7, false, false, ""},
        {2, false, false, ""},
        {23, false, false, ""},
        {99, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(afterKey(c.code, c.started, c.front), QLatin1String(c.calls)) << c.code;
    // Code 0 gives VolUp in the table, so the empty result here comes from state 0 alone.
    EXPECT_EQ(afterKey(0, false, false, 0), "");  // a key going up
}

TEST(MediaKeys, QtKeysHaveTheirCodes) {
    EXPECT_EQ(mediakeys::codeOfQtKey(Qt::Key_MediaTogglePlayPause), 16);
    EXPECT_EQ(mediakeys::codeOfQtKey(Qt::Key_MediaPlay), 16);
    EXPECT_EQ(mediakeys::codeOfQtKey(Qt::Key_MediaNext), 17);
    EXPECT_EQ(mediakeys::codeOfQtKey(Qt::Key_MediaPrevious), 18);
    EXPECT_EQ(mediakeys::codeOfQtKey(Qt::Key_Eject), 14);
    EXPECT_EQ(mediakeys::codeOfQtKey(Qt::Key_VolumeUp), 0);
    // An unmapped key has to give nullopt and not 0, since 0 is the volume-up code.
    EXPECT_EQ(mediakeys::codeOfQtKey(Qt::Key_A), std::nullopt);
}
