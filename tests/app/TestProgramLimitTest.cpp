// A test program whose exit never ends (a static that waits for ever at its end) is ended by its
// exit limit, with a message that says so and, where a debugger is installed, every thread's
// stack: a child copy of this test program hangs in its exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// A static end that never returns, as a thread's end that waits for what never comes.
struct StuckAtItsEnd {
    ~StuckAtItsEnd() {
        for (;;) pause();
    }
};

}  // namespace

// Runs only inside the child (disabled, so that only the test below starts it).
TEST(TestProgramLimitChild, DISABLED_HangsInItsExit) {
    if (qEnvironmentVariable("KELVARA_TEST_LIMIT") != QLatin1String("3"))
        GTEST_SKIP() << "runs in the child process of the test below";
    static StuckAtItsEnd stuck;
}

TEST(TestProgramLimit, AnExitThatNeverEndsIsEndedWithTheThreadsStacks) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVARA_TEST_LIMIT"), QStringLiteral("3"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TestProgramLimitChild.*"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForFinished(150000)) << "the exit limit never ended the child";
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(child.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(
        QStringLiteral("The exit of the test program after its tests ran past its limit of 3 s.")))
        << said.toStdString();
    if (!QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
        EXPECT_TRUE(said.contains(QStringLiteral("StuckAtItsEnd"))) << said.toStdString();
    }
}
