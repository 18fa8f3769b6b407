// SIGTERM and SIGINT end the program through its close path with status 0: a child copy of
// this test program runs a small event loop with the watcher and raises the signal itself.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdlib>

#include "app/TerminationSignals.h"

namespace {

const char* const kChildSignal = "KELVARA_TEST_SIGNAL_CHILD";

}  // namespace

// Runs only inside the child (disabled, so that only the test below starts it): exits 0 when the
// close path ran and ended the loop, 1 when the loop ended otherwise, 2 when the signal never
// arrived.
TEST(TerminationSignalsChild, DISABLED_ClosesTheWindowAndEndsTheLoop) {
    const QByteArray signalName = qgetenv(kChildSignal);
    if (signalName.isEmpty()) GTEST_SKIP() << "runs in the child process of the test below";
    QWidget window;
    window.show();
    bool closed = false;
    TerminationSignals watcher([&] {
        window.close();
        closed = !window.isVisible();
        QCoreApplication::exit(0);
        return true;
    });
    const int number = signalName == "SIGINT" ? SIGINT : SIGTERM;
    QTimer::singleShot(10, [number] { std::raise(number); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    const int status = QCoreApplication::exec();
    std::_Exit(status != 0 ? status : (closed ? 0 : 1));
}

TEST(TerminationSignals, TermAndIntCloseTheProgramWithStatusZero) {
    for (const char* name : {"SIGTERM", "SIGINT"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildSignal), QString::fromLatin1(name));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=TerminationSignalsChild.*"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForFinished(60000)) << name;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(child.exitCode(), 0) << name;
    }
}
