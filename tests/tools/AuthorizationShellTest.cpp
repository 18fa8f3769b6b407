// The privileged shell with the tool run directly (the launcher replaced by env, so no
// password is asked): arguments reach the tool one by one and unchanged, never through a
// shell; one tool at a time; output collected and taken; input written to the tool; a
// missing launcher and a failing tool reported by their error numbers.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/WaitUntil.h"
#include "tools/AuthorizationShell.h"

namespace {

class AuthorizationShellTest : public ::testing::Test {
  protected:
    AuthorizationShellTest() { AuthorizationShell::setLauncherForTesting("env"); }
    ~AuthorizationShellTest() override { AuthorizationShell::setLauncherForTesting({}); }
    bool waitForEnd() {
        return waitUntil([this] { return !shell.IsLive(); }, 5000);
    }
    AuthorizationShell shell;
};

TEST_F(AuthorizationShellTest, ArgumentsReachTheToolUnchangedAndNoShellReadsThem) {
    int completions = 0;
    shell.Completed = [&completions] { ++completions; };
    ASSERT_TRUE(shell.AuthorizeAndExecute("/usr/bin/printf",
                                          {"[%s]", "a b", "", "$(id -u); rm -rf x", "*"}));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(shell.ErrorNumber(), 0);
    EXPECT_EQ(shell.ReadAll(), "[a b][][$(id -u); rm -rf x][*]");
    EXPECT_EQ(shell.ReadAll(), "");
    EXPECT_GE(completions, 1);
}

TEST_F(AuthorizationShellTest, OneToolAtATime) {
    ASSERT_TRUE(shell.AuthorizeAndExecute("/bin/cat"));
    EXPECT_FALSE(shell.AuthorizeAndExecute("/bin/echo", {"second"}));
    EXPECT_EQ(shell.ErrorNumber(), 1);
    EXPECT_TRUE(shell.IsLive());
    shell.WriteLine("x");  // cat answers with what it was given
    EXPECT_TRUE(waitUntil([this] { return shell.Result() == "x\n"; }, 5000));
    shell.Close();
    // Closed, the object starts the next tool.
    ASSERT_TRUE(shell.AuthorizeAndExecute("/bin/echo", {"next"}));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(shell.ReadAll(), "x\nnext\n");
}

TEST_F(AuthorizationShellTest, FailuresByTheirNumbers) {
    AuthorizationShell::setLauncherForTesting("/nonexistent/launcher");
    EXPECT_FALSE(shell.AuthorizeAndExecute("/bin/true"));
    EXPECT_EQ(shell.ErrorNumber(), -1);
    AuthorizationShell::setLauncherForTesting("env");
    ASSERT_TRUE(shell.AuthorizeAndExecute("/bin/sh", {"-c", "exit 3"}));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(shell.ErrorNumber(), -3);
    // Nothing running: a poll completes and collects nothing; writes go nowhere.
    int data = 0, completions = 0;
    shell.DataAvailable = [&data] { ++data; };
    shell.Completed = [&completions] { ++completions; };
    shell.Write("ignored");
    shell.Poll();
    EXPECT_EQ(data, 0);
    EXPECT_EQ(completions, 1);
}

}  // namespace
