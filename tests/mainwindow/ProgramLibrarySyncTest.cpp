// The library sync as the program builds it: off at the first start, switched on by the
// network window's check box, it joins the group with the keyring's secret; a second station on
// 127.0.0.1 that sees the same data folder links with it, and then each one's save makes the other
// reload.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QUdpSocket>

#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "network/LibraryReloadTarget.h"
#include "network/LibrarySync.h"
#include "network/SyncSecret.h"
#include "network/network1.h"
#include "support/TestKeyring.h"
#include "support/WaitUntil.h"

namespace {

quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// The other station's window: its saves succeed, its reload steps do nothing.
struct OtherWindow final : network::LibraryReloadTarget {
    void setAtStartup(bool) override {}
    bool eventsEnabled() override { return false; }
    void setEventsEnabled(bool) override {}
    void keepPlaylistAcross(const std::function<void()>& reload) override { reload(); }
    void dbLoad() override {}
    void eventsLoad() override {}
    void redisplayLibrary() override {}
    bool saveLibrary() override { return true; }
};

bool linked(const QList<network::AutoDiscovery::Member>& peers, const QString& id) {
    for (const network::AutoDiscovery::Member& m : peers)
        if (m.id == id) return m.linked;
    return false;
}

TEST(ProgramLibrarySync, TheProgramLinksWithAStationOfItsDataFolderAndReloadsOnItsRequest) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    qputenv("KELVARA_AUDIO", "null");
    const QByteArray secret = QByteArrayLiteral("our two studios' group secret");
    ASSERT_TRUE(network::storeSyncSecret(secret));
    Program program;
    program.open();
    program.showMainWindow();
    form1* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    // Off at the first start; the network window's check box joins the group.
    network::network1& net = network::network1::instance();
    EXPECT_FALSE(net.AutoDiscovery1().isRunning());
    const quint16 programPort = freeUdpPort(), otherPort = freeUdpPort();
    encodedecode::resWrite(QString::number(programPort), SettingsIds::LibrarySyncPort, {}, true);
    encodedecode::resWrite(QStringLiteral("127.0.0.1:%1").arg(otherPort),
                           SettingsIds::LibrarySyncPeers, {}, true);
    auto* syncOn = net.findChild<QCheckBox*>(QStringLiteral("LibrarySyncOn"));
    ASSERT_NE(syncOn, nullptr);
    syncOn->setChecked(true);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LibrarySyncOn), QStringLiteral("1"));
    // The station joins once the keyring has given the group's secret.
    ASSERT_TRUE(waitUntil([&] { return net.AutoDiscovery1().isRunning(); }, 30000));
    EXPECT_EQ(net.AutoDiscovery1().port(), programPort);

    // The other station sees the same data folder and asks who shares its library.
    OtherWindow otherWindow;
    network::LibrarySync other(&otherWindow);
    other.systemNameSource = [] { return QStringLiteral("Studio B"); };
    int otherReloads = 0;
    QObject::connect(&other, &network::LibrarySync::reloaded, [&] { ++otherReloads; });
    network::AutoDiscovery::Options o;
    o.bind = QHostAddress::LocalHost;
    o.port = otherPort;
    o.group = QHostAddress();
    o.peers = {{QHostAddress::LocalHost, programPort}};
    o.key = secret;
    o.id = QStringLiteral("studio-b");
    o.version = QCoreApplication::applicationVersion();
    QString error;
    ASSERT_TRUE(other.initAuto(o, &error)) << error.toStdString();
    ASSERT_TRUE(waitUntil(
        [&] {
            return linked(net.AutoDiscovery1().syncedPeers(), o.id) &&
                   !other.AutoDiscovery1.syncedPeers().isEmpty();
        },
        30000));

    // Sync Shared Library on the program's menu: the library is saved and the other reloads.
    MenuCommands& commands = Menu::instance().commands();
    ASSERT_TRUE(commands.hasHandler(w, QStringLiteral("LibraryToolsSyncNetworkedLibrary")));
    commands.dispatchToApplication(QStringLiteral("LibraryToolsSyncNetworkedLibrary"));
    EXPECT_TRUE(zuDbMod::zuData().lastSaveSucceeded());
    ASSERT_TRUE(waitUntil([&] { return otherReloads == 1; }, 30000));

    // The other station's request reloads the program's library, events as they were.
    int programReloads = 0;
    QObject::connect(&net.librarySync(), &network::LibrarySync::reloaded,
                     [&] { ++programReloads; });
    Seam<AutomationSwitches>::get().setEventsEnable(true);
    other.callSyncedToReload();
    ASSERT_TRUE(waitUntil([&] { return programReloads == 1; }, 30000));
    EXPECT_TRUE(Seam<AutomationSwitches>::get().EventsEnable());
    EXPECT_FALSE(encodedecode::startingup());
    EXPECT_TRUE(zuDbMod::zuData().libraryLoadedWhole());

    syncOn->setChecked(false);
    EXPECT_FALSE(net.AutoDiscovery1().isRunning());
    program.finish(0);
}

}  // namespace
