// A data folder on a server share, on the program as main() builds it, against a real Samba
// server on the loopback and GVfs on a private session bus: a start with the share mounted
// keeps the share's server in the user defaults; a later start with the share gone mounts it
// again with the keyring's login while it starts, and opens the library that lies there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_volumes.h"
#include "library/DatabaseFormat.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "network/GioVolumeMounter.h"
#include "platform/files/Volumes.h"
#include "support/GvfsSession.h"
#include "support/ModalWatch.h"
#include "support/ProgramOpening.h"
#include "support/SambaShare.h"
#include "support/TestKeyring.h"
#include "support/WaitUntil.h"

namespace {

// The GVfs share of that name, when it is mounted.
std::optional<platform::files::Volume> share(const QString& name) {
    const auto v = platform::files::volumeNamed(name);
    if (v && v->fsType == QLatin1String("fuse.gvfsd-fuse")) return v;
    return std::nullopt;
}

// A setting as the program's own settings store holds it.
QString storedSetting(SettingsIds::Id id) {
    ZuPreferences* installed = encodedecode::ZuPrefs();
    ZuPreferences store;
    store.Init();
    encodedecode::setZuPrefs(&store);
    const QString value = encodedecode::resRead(id);
    encodedecode::setZuPrefs(installed);
    if (installed == nullptr) encodedecode::resetSettingsStoreForTesting();
    return value;
}

// Runs the main loop until an error the program reported has come up (for the watch to note
// and answer): the report window opens on a pass of the loop after the step that failed.
bool reportedErrorsShown() {
    return waitUntil([] { return !encodedecode::errorPending(); }, 20000);
}

TEST(DataFolderOnShareProgram, AShareMissingAtStartIsMountedAgainAndItsLibraryOpens) {
    GvfsSession gvfs;
    if (!gvfs.why.isEmpty()) GTEST_SKIP() << gvfs.why.toStdString();
    TestKeyring keyring(*gvfs.bus);
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    SambaShare samba({QStringLiteral("Station")});
    if (!samba.why.isEmpty()) GTEST_SKIP() << samba.why.toStdString();
    ASSERT_TRUE(
        QDir().mkpath(samba.folder(QStringLiteral("Station")) + QStringLiteral("/Kelvara")));
    qputenv("KELVARA_AUDIO", "null");

    // The operator's login for the server, in the keyring.
    ASSERT_EQ(TestKeyring::storeServerLogin(QStringLiteral("127.0.0.1:%1").arg(samba.port),
                                            (samba.user + u':' + samba.password).toUtf8()),
              QString());
    QString error;

    // The share mounted on the desktop, and the data folder chosen on it.
    const QString url = samba.url(QStringLiteral("Station"));
    QString data;
    {
        network::GioVolumeMounter desktop;
        desktop.mount(url, samba.user, samba.password, &error);
        ASSERT_TRUE(waitUntil([] { return share(QStringLiteral("Station")).has_value(); }, 30000))
            << error.toStdString();
        data = encodedecode::ClassicPath(
            QFileInfo(share(QStringLiteral("Station"))->mountPoint + QStringLiteral("/Kelvara")));
    }
    programopening::storeSetting(SettingsIds::UserDataFolder, data);

    // The first start opens the data folder on the share, and its library gets a track.
    {
        ModalWatch watch;
        Program program;
        ASSERT_NE(programopening::openAndShow(program), nullptr);
        EXPECT_EQ(encodedecode::ClassicPath(QFileInfo(encodedecode::libpath())).toStdString(),
                  data.toStdString());
        zuDb& db = zuDbMod::zuData();
        const auto r = db.newRecord();
        db.title(r, 0, QStringLiteral("From The Share"));
        db.filepath(r, 0, QStringLiteral("station:Kelvara:song.mp3"));
        db.saveDatabase();
        ASSERT_TRUE(db.lastSaveSucceeded());
        EXPECT_TRUE(reportedErrorsShown());
        program.finish(0);
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(u'|').toStdString();
    }
    // The library's other files lie on the share too (a share keeps no file modes).
    EXPECT_TRUE(QFileInfo::exists(samba.folder(QStringLiteral("Station")) +
                                  QStringLiteral("/Kelvara/Library/") +
                                  QLatin1String(dbformat::kCategoriesName)));
    EXPECT_TRUE(
        storedSetting(SettingsIds::ServerVolumeAddresses).contains(url, Qt::CaseInsensitive))
        << storedSetting(SettingsIds::ServerVolumeAddresses).toStdString();

    // The share goes away before the next start, a new run that has seen nothing yet.
    encodedecode::forgetSeenServerURLs();
    ASSERT_TRUE(gvfs.unmount(url));
    ASSERT_TRUE(waitUntil([] { return !share(QStringLiteral("Station")).has_value(); }, 30000));

    // The next start mounts it again and opens the same library, asking nothing.
    ModalWatch watch;
    Program program;
    ASSERT_NE(programopening::openAndShow(program), nullptr);
    EXPECT_TRUE(share(QStringLiteral("Station")).has_value())
        << watch.seen.join(u'|').toStdString();
    EXPECT_EQ(encodedecode::ClassicPath(QFileInfo(encodedecode::libpath())).toStdString(),
              data.toStdString());
    zuDb& db = zuDbMod::zuData();
    ASSERT_EQ(db.recordCount(), 1);
    EXPECT_EQ(db.title(1, 0), QStringLiteral("From The Share"));
    EXPECT_TRUE(reportedErrorsShown());
    program.finish(0);
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(u'|').toStdString();
    gvfs.unmount(url);
}

}  // namespace
