// The server logging passwords in a real Secret Service: GNOME Keyring on a session bus of
// the test's own. Stored, read back, replaced and removed; a password an older version left
// in the settings moves into the keyring once and leaves the settings.
#include <gtest/gtest.h>

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "logging/server/ServerPasswords.h"
#include "platform/secrets/SecretStore.h"
#include "support/TestKeyring.h"

namespace {

TEST(ServerPasswords, TheKeyringKeepsThemAndTheOldSettingsAreMovedOnce) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    UiServicesDouble ui;
    QTemporaryDir dir;
    encodedecode::resetSettingsStoreForTesting();
    ZuPreferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    prefs.Init();
    encodedecode::setZuPrefs(&prefs);
    const auto unsetPrefs = qScopeGuard([] {
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    });

    platform::SecretStore store;
    const platform::SecretStore::Attributes probe{
        {QStringLiteral("application"), QStringLiteral("kelvara-test")}};
    QString error;
    ASSERT_TRUE(store.store(QStringLiteral("probe"), probe, "first", &error))
        << error.toStdString();
    ASSERT_TRUE(store.store(QStringLiteral("probe"), probe, "second", &error));
    EXPECT_EQ(store.lookup(probe, &error).value_or("<none>"), QByteArray("second"));
    ASSERT_TRUE(store.remove(probe, &error));
    EXPECT_FALSE(store.lookup(probe, &error).has_value());

    // An older version's scrambled password moves into the keyring and leaves the settings.
    encodedecode::resWrite(QString::fromLatin1(encodedecode::encode(QStringLiteral("pa,pb"))),
                           SettingsIds::ServerPassword, {}, true);
    EXPECT_EQ(serverlog::serverPasswords(), QStringLiteral("pa,pb"));
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::ServerPassword).isEmpty());
    EXPECT_EQ(serverlog::serverPasswords(), QStringLiteral("pa,pb"));
    ASSERT_TRUE(serverlog::setServerPasswords(QStringLiteral("new"), &error));
    EXPECT_EQ(serverlog::serverPasswords(), QStringLiteral("new"));
    EXPECT_TRUE(ui.logLines.isEmpty());
}

}  // namespace
