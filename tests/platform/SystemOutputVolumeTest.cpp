// The system's output volume as the sound server's default output holds it: read and set
// against a PulseAudio of the test's own; with no server nothing is read or changed.
#include <gtest/gtest.h>

#include "platform/audio/SystemOutputVolume.h"
#include "support/PrivatePulseServer.h"

namespace {

TEST(SystemOutputVolumeTest, ReadsAndSetsTheDefaultOutputsVolume) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    const platform::SystemOutputVolume system(server.address());
    ASSERT_TRUE(system.set(0.4));
    ASSERT_TRUE(system.read().has_value());
    EXPECT_NEAR(*system.read(), 0.4, 0.001);
    // Above the maximum is held at the sink's full volume.
    ASSERT_TRUE(system.set(1.7));
    EXPECT_NEAR(*system.read(), 1.0, 0.001);
}

TEST(SystemOutputVolumeTest, WithoutAServerNothingIsReadOrChanged) {
    const platform::SystemOutputVolume none(QStringLiteral("unix:/nonexistent/pulse/native"));
    EXPECT_FALSE(none.read().has_value());
    EXPECT_FALSE(none.set(1.0));
}

}  // namespace
