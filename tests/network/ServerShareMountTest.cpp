// Server shares mounted through the desktop's mount service, against a real Samba server on
// the loopback and GVfs on a private session bus: the share appears as a volume of the colon
// paths (under $XDG_RUNTIME_DIR/gvfs), a refused login fails and is not asked again at once,
// MountServer mounts it again with the keyring's login, and a server that never answers
// leaves the main thread free (the mount answers Started and goes on).
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <atomic>
#include <thread>

#include "core/ServerVolumeMounter.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_volumes.h"
#include "network/GioVolumeMounter.h"
#include "platform/files/Volumes.h"
#include "support/GvfsSession.h"
#include "support/PrivateBus.h"
#include "support/SambaShare.h"
#include "support/SignalChild.h"
#include "support/TestKeyring.h"
#include "support/WaitUntil.h"

namespace {

using Result = ServerVolumeMounter::Result;

// The GVfs shares only: a fake table with the runtime folder's FUSE mount.
std::optional<platform::files::Volume> share(const QString& name) {
    const auto v = platform::files::volumeNamed(name);
    if (v && v->fsType == QLatin1String("fuse.gvfsd-fuse")) return v;
    return std::nullopt;
}

TEST(ServerShareMount, AGvfsShareIsAVolumeAndMountsAgainWithTheKeyringsLogin) {
    GvfsSession gvfs;
    if (!gvfs.why.isEmpty()) GTEST_SKIP() << gvfs.why.toStdString();
    // The keyring first: GVfs asks the Secret Service too, which would otherwise start the
    // desktop's own keyring on this bus.
    TestKeyring keyring(*gvfs.bus);
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    SambaShare samba({QStringLiteral("Music"), QStringLiteral("Other")});
    if (!samba.why.isEmpty()) GTEST_SKIP() << samba.why.toStdString();
    QFile track(samba.folder(QStringLiteral("Music")) + QStringLiteral("/hello.mp3"));
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    track.write("ID3 hello");
    track.close();

    network::GioVolumeMounter gio;
    QString error;
    const QString music = samba.url(QStringLiteral("Music"));
    // From the main thread the call answers within a tick; the share comes when mounted.
    EXPECT_NE(gio.mount(music, samba.user, samba.password, &error), Result::Failed)
        << error.toStdString();
    ASSERT_TRUE(waitUntil([] { return share(QStringLiteral("Music")).has_value(); }, 30000))
        << "the share did not appear under " << gvfs.gvfsFolder().toStdString();
    const platform::files::Volume v = *share(QStringLiteral("Music"));
    EXPECT_EQ(v.kind, platform::files::VolumeKind::Remote);
    EXPECT_TRUE(v.mountPoint.startsWith(gvfs.gvfsFolder() + u'/'));
    // GVfs names the share in small letters; volume names and SMB shares ignore case.
    EXPECT_EQ(v.serverUrl.compare(music, Qt::CaseInsensitive), 0) << v.serverUrl.toStdString();

    // The colon paths reach the share's files, and the share's address is remembered.
    EXPECT_EQ(encodedecode::isVolumeMounted(QStringLiteral("Music:hello.mp3")).absoluteFilePath(),
              v.mountPoint);
    EXPECT_EQ(encodedecode::rememberedServerURL(QStringLiteral("Music")), v.serverUrl);
    const QFileInfo found = encodedecode::ZuGetFolderItem(QStringLiteral("Music:hello.mp3"));
    QFile read(found.absoluteFilePath());
    ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << found.absoluteFilePath().toStdString();
    EXPECT_EQ(read.readAll(), "ID3 hello");
    read.close();
    EXPECT_EQ(encodedecode::ClassicPath(found).compare("Music:hello.mp3", Qt::CaseInsensitive), 0);

    // A refused login fails with the service's error, without the password, and the share is
    // not asked for again until its time is up.
    const QString other = samba.url(QStringLiteral("Other"));
    const auto refused = [&] {
        return gio.mount(other, samba.user, QStringLiteral("wrong"), &error);
    };
    EXPECT_TRUE(waitUntil([&] { return refused() != Result::Started; }, 30000));
    EXPECT_EQ(refused(), Result::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QStringLiteral("wrong")));
    EXPECT_EQ(gio.mount(other, samba.user, samba.password, &error), Result::Failed)
        << "asked again at once";
    EXPECT_FALSE(share(QStringLiteral("Other")).has_value());

    // Unmounted on the desktop: MountServer mounts it again with the keyring's login.
    ASSERT_EQ(TestKeyring::storeServerLogin(QStringLiteral("127.0.0.1:%1").arg(samba.port),
                                            (samba.user + u':' + samba.password).toUtf8()),
              QString());
    QString refusal;
    ASSERT_TRUE(gvfs.unmount(music, &refusal)) << refusal.toStdString();
    ASSERT_TRUE(waitUntil([] { return !share(QStringLiteral("Music")).has_value(); }, 30000));
    ScopedSeam<ServerVolumeMounter> installed{&gio};
    QString explanation;
    EXPECT_TRUE(encodedecode::MountServer(QStringLiteral("Music:hello.mp3"), explanation))
        << explanation.toStdString();
    EXPECT_TRUE(waitUntil(
        [] { return !encodedecode::isNone(encodedecode::isVolumeMounted("Music:hello.mp3")); },
        30000));
    gvfs.unmount(music);
}

// A server that takes the connection and never answers: the main thread's call comes back
// with the mount under way, a second call joins it, and the mount ends in a failure.
TEST(ServerShareMount, AServerThatNeverAnswersLeavesTheMainThreadFree) {
    GvfsSession gvfs;
    if (!gvfs.why.isEmpty()) GTEST_SKIP() << gvfs.why.toStdString();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    network::GioVolumeMounter gio;
    gio.timeoutMs = 3000;
    QString error;
    const QString url = QStringLiteral("smb://127.0.0.1:%1/Music").arg(silent.serverPort());
    EXPECT_EQ(gio.mount(url, QStringLiteral("dj"), QStringLiteral("pw"), &error), Result::Started);
    EXPECT_EQ(gio.mount(url, QStringLiteral("dj"), QStringLiteral("pw"), &error), Result::Started);
    EXPECT_TRUE(waitUntil(
        [&] {
            return gio.mount(url, QStringLiteral("dj"), QStringLiteral("pw"), &error) ==
                   Result::Failed;
        },
        30000));
    EXPECT_FALSE(error.isEmpty());
}

// A session bus whose daemon takes the connection and never answers, stopped before the first
// mount: GVfs connects to it on the mounter's thread with no limit. The main thread's call
// comes back with the mount under way, and the mounter's end (the program's quit) leaves the
// held thread to the process's end, where it waited for the bus for good. The daemon stays
// stopped until it is killed: GVfs's bus connection, once made, ends the process when it is
// closed.
TEST(ServerShareMount, ASessionBusThatNeverAnswersHoldsNeitherTheCallNorTheEnd) {
    GvfsSession gvfs;
    if (!gvfs.why.isEmpty()) GTEST_SKIP() << gvfs.why.toStdString();
    signalChild(gvfs.bus->daemon, SIGSTOP);
    auto gio = std::make_unique<network::GioVolumeMounter>();
    QString error;
    EXPECT_EQ(gio->mount(QStringLiteral("smb://127.0.0.1:1/Music"), QStringLiteral("dj"),
                         QStringLiteral("pw"), &error),
              Result::Started);
    // The end on a thread of its own, which owns the mounter: one still held is left behind.
    const auto ended = std::make_shared<std::atomic_bool>(false);
    std::thread end([gio = std::move(gio), ended]() mutable {
        gio.reset();
        *ended = true;
    });
    const bool endedInTime = waitUntil([&] { return ended->load(); }, 60000);
    if (endedInTime)
        end.join();
    else
        end.detach();
    EXPECT_TRUE(endedInTime) << "the mounter's end waited for the bus";
}

}  // namespace
