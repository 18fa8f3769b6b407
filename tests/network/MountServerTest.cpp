// MountServer: the server and share from the remembered address, the login from a real
// keyring on a private bus, the mount through a fake mount service, and its three messages;
// a worker that has a record's share mounted looks for the file a second after it came.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <thread>

#include "core/ServerVolumeMounter.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_volumes.h"
#include "library/zuDb.h"
#include "network/GioVolumeMounter.h"
#include "platform/TickClock.h"
#include "platform/files/Volumes.h"
#include "platform/secrets/SecretStore.h"
#include "support/TestKeyring.h"
#include "support/WaitUntil.h"

namespace {

struct FakeMounter final : ServerVolumeMounter {
    QString url, user, password;
    bool accept = true;
    std::function<void()> mounted;  // what the mount service does when asked
    Result mount(const QString& u, const QString& name, const QString& secret,
                 QString* error) override {
        if (mounted) mounted();
        url = u;
        user = name;
        password = secret;
        if (!accept && error) *error = QStringLiteral("Permission denied");
        return accept ? Result::Started : Result::Failed;
    }
};

void storeLogin(const QString& server, const QByteArray& secret) {
    platform::SecretStore store;
    ASSERT_TRUE(store.store(QStringLiteral("server login"),
                            {{QStringLiteral("application"), QStringLiteral("kelvara")},
                             {QStringLiteral("purpose"), QStringLiteral("server-volume")},
                             {QStringLiteral("server"), server}},
                            secret));
}

TEST(MountServer, AddressesOfMountsAndTheirParts) {
    EXPECT_EQ(encodedecode::serverURLOfMount(QStringLiteral("cifs"), QStringLiteral("//nas/music")),
              QStringLiteral("smb://nas/music"));
    EXPECT_EQ(
        encodedecode::serverURLOfMount(QStringLiteral("nfs4"), QStringLiteral("nas:/export/a")),
        QStringLiteral("nfs://nas/export/a"));
    EXPECT_EQ(encodedecode::serverURLOfMount(QStringLiteral("ext4"), QStringLiteral("/dev/sda1")),
              QString());
    EXPECT_EQ(encodedecode::serverOfURL(QStringLiteral("smb://dj@nas.local/Music")),
              QStringLiteral("nas.local"));
    EXPECT_EQ(encodedecode::serverOfURL(QStringLiteral("smb://nas/Music")), QStringLiteral("nas"));
    EXPECT_EQ(encodedecode::shareOfURL(QStringLiteral("smb://nas/Music"), QStringLiteral("V")),
              QStringLiteral("Music"));
    EXPECT_EQ(encodedecode::shareOfURL(QString(), QStringLiteral("V")), QStringLiteral("V"));
}

TEST(MountServer, MountsWithTheKeyringLoginAndSaysWhatHappened) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    FakeMounter mounter;
    ScopedSeam<ServerVolumeMounter> installed{&mounter};
    QString message;

    // No address remembered for the volume: no server to ask, and the message says so.
    EXPECT_FALSE(encodedecode::MountServer(QStringLiteral("Unknown:Music:a.mp3"), message));
    EXPECT_EQ(message,
              QStringLiteral("The external volume \u201CUnknown\u201D is not currently "
                             "mounted.\r\rKelvara has not seen it mounted, so it does not know "
                             "its server. If it is on a server, mount it once before Kelvara "
                             "starts and add its login to your keyring: Kelvara will then mount "
                             "it by itself when it is missing."));

    encodedecode::rememberServerURL(QStringLiteral("Studio"), QStringLiteral("smb://nas/Studio"));
    // An address but no login in the keyring.
    EXPECT_FALSE(encodedecode::MountServer(QStringLiteral("Studio:Music:a.mp3"), message));
    EXPECT_EQ(message, QStringLiteral("The external volume \u201CStudio\u201D is not currently "
                                      "mounted.\r\rIf this is on a server, and you add the login "
                                      "to your keyring, Kelvara will try to mount it next time."));
    EXPECT_TRUE(mounter.url.isEmpty());

    // An account without its password.
    storeLogin(QStringLiteral("nas"), "dj");
    EXPECT_FALSE(encodedecode::MountServer(QStringLiteral("Studio:Music:a.mp3"), message));
    EXPECT_EQ(message, QStringLiteral("The password for the network volume \u201CStudio\u201D was "
                                      "not found in your keyring."));

    // The whole login: handed to the mount service as parameters, not in the address.
    storeLogin(QStringLiteral("nas"), "dj:pa:ss");
    EXPECT_TRUE(encodedecode::MountServer(QStringLiteral("Studio:Music:a.mp3"), message));
    EXPECT_EQ(mounter.url, QStringLiteral("smb://nas/Studio"));
    EXPECT_EQ(mounter.user, QStringLiteral("dj"));
    EXPECT_EQ(mounter.password, QStringLiteral("pa:ss"));

    mounter.accept = false;
    EXPECT_FALSE(encodedecode::MountServer(QStringLiteral("Studio:Music:a.mp3"), message));
    EXPECT_EQ(message, QStringLiteral("An error occured attempting to mount the volume "
                                      "\u201CStudio\u201D located on server \u201Cnas\u201D.\r\r"
                                      "Permission denied"));
    EXPECT_FALSE(message.contains(QStringLiteral("pa:ss")));
}

TEST(MountServer, TheDesktopMountServiceAnswersWithItsError) {
    // Nothing serves SMB on the loopback (and without GVfs GIO cannot mount at all): the
    // service's own error comes back, without the login.
    network::GioVolumeMounter gio;
    gio.timeoutMs = 5000;
    QString error;
    using Result = ServerVolumeMounter::Result;
    const auto ask = [&] {
        return gio.mount(QStringLiteral("smb://127.0.0.1/none"), QStringLiteral("u"),
                         QStringLiteral("p"), &error);
    };
    // Asked again while it runs, the same mount answers when it has its answer.
    EXPECT_TRUE(waitUntil([&] { return ask() != Result::Started; }, 30000));
    EXPECT_EQ(ask(), Result::Failed) << "a failed share is not asked for again at once";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QStringLiteral("u:p")));
}

}  // namespace

namespace {

namespace pf = platform::files;

// A share is listed a moment before its folders can be reached: a worker that had the share
// of a record's file mounted waits for it, then one second more, before it looks for the
// file. The clock stands still until the test moves it past that second.
TEST(MountServer, AWorkerLooksForTheFileASecondAfterItsShareCame) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    QTemporaryDir dir;
    const QString media = dir.path() + QStringLiteral("/media");
    pf::setMediaRoots({media});
    pf::setRootVolumeName(QStringLiteral("Computer"));
    const QList<pf::MountEntry> bare = {{"/", "ext4", "/dev/sda1"}};
    pf::setFakeMountTableForTesting(bare);
    const auto unsetMounts = qScopeGuard([] {
        pf::setFakeMountTableForTesting(std::nullopt);
        pf::setMediaRoots({});
    });
    encodedecode::rememberServerURL(QStringLiteral("Studio"), QStringLiteral("smb://nas/Studio"));
    storeLogin(QStringLiteral("nas"), "dj:secret");
    std::atomic<bool> asked{false};
    FakeMounter mounter;
    mounter.mounted = [&] {
        QDir().mkpath(media + QStringLiteral("/Studio"));
        pf::setFakeMountTableForTesting(
            bare +
            QList<pf::MountEntry>{{media + QStringLiteral("/Studio"), "cifs", "//nas/Studio"}});
        asked = true;
    };
    ScopedSeam<ServerVolumeMounter> installed{&mounter};
    platform::ManualTickClock clock;

    zuDb db;
    const zuDb::Index r = db.newRecord();
    db.filepath(r, 0, QStringLiteral("Studio:Pop:Song.mp3"));
    QFileInfo found;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        found = db.getSongFile(r, 0, false);
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return asked.load(); }));
    // The share's folder comes while the worker waits its second.
    const QString song = media + QStringLiteral("/Studio/Pop/Song.mp3");
    QDir().mkpath(QFileInfo(song).absolutePath());
    QFile file(song);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(done.load());
    // The second passes on the worker's clock however late the worker begins to wait it: a
    // worker slowed by the machine may read the clock only after one single step.
    EXPECT_TRUE(waitUntil([&] {
        clock.advance(61);
        return done.load();
    }));
    worker.join();
    EXPECT_EQ(found.absoluteFilePath(), song);
}

}  // namespace
