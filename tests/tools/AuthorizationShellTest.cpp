// The privileged shell with the tool run directly (the launcher replaced by env, so no
// password is asked): arguments reach the tool one by one and unchanged, never through a
// shell; only a tool named by its full path runs; one tool at a time; its standard output
// collected and taken; input written to the tool; a missing launcher, a dismissed or refused
// request and a failing tool reported by their error numbers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/WaitUntil.h"
#include "tools/AuthorizationShell.h"

namespace {

class AuthorizationShellTest : public ::testing::Test {
  protected:
    AuthorizationShellTest() { AuthorizationShell::setLauncherForTesting("env"); }
    ~AuthorizationShellTest() override { AuthorizationShell::setLauncherForTesting({}); }
    bool waitForEnd() {
        return waitUntil([this] { return !shell.IsLive(); }, 30000);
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

TEST_F(AuthorizationShellTest, OnlyAToolNamedByItsFullPathRuns) {
    // "printf" would be whatever the search path finds first; a folder or a file that may not
    // be run is no tool.
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& command : {QStringLiteral("printf"), QStringLiteral("bin/printf"),
                                   QStringLiteral("./printf"), QStringLiteral("/usr/bin"), plain}) {
        EXPECT_FALSE(shell.AuthorizeAndExecute(command, {"x"})) << command.toStdString();
        EXPECT_EQ(shell.ErrorNumber(), -1) << command.toStdString();
        EXPECT_FALSE(shell.IsLive()) << command.toStdString();
    }
}

TEST_F(AuthorizationShellTest, TheToolsStandardOutputIsCollectedWholeAndItsErrorsAreNot) {
    int completions = 0;
    shell.Completed = [&completions] { ++completions; };
    ASSERT_TRUE(shell.AuthorizeAndExecute("/bin/sh", {"-c", "seq 1 3000; echo oops >&2"}));
    ASSERT_TRUE(waitForEnd());
    QString expected;
    for (int n = 1; n <= 3000; ++n) expected += QString::number(n) + u'\n';
    EXPECT_EQ(shell.Result(), expected);
    EXPECT_EQ(completions, 1);
}

TEST_F(AuthorizationShellTest, OneToolAtATime) {
    ASSERT_TRUE(shell.AuthorizeAndExecute("/bin/cat"));
    EXPECT_FALSE(shell.AuthorizeAndExecute("/bin/echo", {"second"}));
    EXPECT_EQ(shell.ErrorNumber(), 1);
    EXPECT_TRUE(shell.IsLive());
    shell.WriteLine("x");  // cat answers with what it was given
    EXPECT_TRUE(waitUntil([this] { return shell.Result() == "x\n"; }, 30000));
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
    // pkexec ends with 126 when the operator dismissed the request and 127 when polkit
    // refused it; any other failure is the tool's own.
    for (const auto& [status, number] : {std::pair{3, -3}, {126, 0}, {127, -127}}) {
        ASSERT_TRUE(
            shell.AuthorizeAndExecute("/bin/sh", {"-c", QStringLiteral("exit %1").arg(status)}));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(shell.ErrorNumber(), number) << status;
    }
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
