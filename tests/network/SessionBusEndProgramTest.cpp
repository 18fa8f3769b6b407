// The program with GIO's session bus connection made (a server share asked for through GVfs on
// a private session bus), then the session bus daemon killed, as when the desktop's session
// ends or restarts: the program goes on, tells once that the session bus is not reachable,
// and a later mount fails with an error in place of a quit. GIO's shared connection raised
// SIGTERM on the process as its bus went away, and the station stopped on air.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <mutex>

#include "core/ServerVolumeMounter.h"
#include "core/encodedecode_state.h"
#include "mainwindow/Program.h"
#include "platform/Seam.h"
#include "support/GvfsSession.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

using Result = ServerVolumeMounter::Result;

std::mutex toldMutex;
QStringList told;
QtMessageHandler previous = nullptr;

void noteWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("is not reachable"))) {
        std::lock_guard lock(toldMutex);
        told << text;
    }
    if (previous) previous(type, context, text);
}

int toldCount() {
    std::lock_guard lock(toldMutex);
    return int(told.size());
}

// A share on a server that refuses the connection: GVfs is asked over the session bus, and
// answers with a failure.
Result mountUntilAnswered(const QString& url, QString& error) {
    Result result = Result::Started;
    waitUntil(
        [&] {
            result = Seam<ServerVolumeMounter>::get().mount(url, QStringLiteral("dj"),
                                                            QStringLiteral("pw"), &error);
            return result != Result::Started;
        },
        60000);
    return result;
}

TEST(SessionBusEndProgram, TheProgramGoesOnTellsOnceAndLaterMountsFail) {
    GvfsSession gvfs;
    if (!gvfs.why.isEmpty()) GTEST_SKIP() << gvfs.why.toStdString();
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    previous = qInstallMessageHandler(noteWarning);

    Program program;
    ASSERT_NE(programopening::openAndShow(program), nullptr);
    QString error;
    EXPECT_EQ(mountUntilAnswered(QStringLiteral("smb://127.0.0.1:1/Music"), error), Result::Failed);

    gvfs.bus->daemon.kill();
    ASSERT_TRUE(gvfs.bus->daemon.waitForFinished(20000));
    EXPECT_TRUE(waitUntil([] { return toldCount() >= 1; }, 60000))
        << "the loss of the session bus was not told";
    EXPECT_FALSE(encodedecode::quitnow());

    // GIO's calls on the lost bus fail with an error of their own, told once all the same.
    error.clear();
    EXPECT_EQ(mountUntilAnswered(QStringLiteral("smb://127.0.0.1:2/Other"), error), Result::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(encodedecode::quitnow());
    {
        std::lock_guard lock(toldMutex);
        EXPECT_EQ(told, QStringList{QStringLiteral("The session bus is not reachable: its daemon "
                                                   "ended, and Kelvara runs without it.")});
    }
    qInstallMessageHandler(previous);
    program.finish(0);
}

}  // namespace
