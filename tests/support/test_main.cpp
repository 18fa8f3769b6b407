// Test entry point: runs Qt on the offscreen platform, with settings, data and
// runtime folders of this test process's own, so tests never touch the user's files
// and parallel test processes never share settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/encodedecode_settings.h"

namespace {

// The folders a program finds through the environment: home, settings, data, cache, state and
// runtime, all under `root`.
void useHome(const QByteArray& root) {
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_STATE_HOME", (root + "/state").constData(), 1);
    const QByteArray runtime = root + "/runtime";
    QDir().mkpath(QString::fromUtf8(runtime));
    QFile::setPermissions(QString::fromUtf8(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
}

// Each test gets folders of its own, as if it ran in a process of its own: what one test's
// program stored (a setting, a library in the default data folder) never reaches the program
// of a test that runs after it in the same process.
class HomePerTest final : public ::testing::EmptyTestEventListener {
  public:
    explicit HomePerTest(QByteArray processHome) : processHome_(std::move(processHome)) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        home_ = std::make_unique<QTemporaryDir>();
        if (home_->isValid()) useHome(home_->path().toUtf8());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The settings store's file, its cache and its take-over decision belong to this
        // test's home: the next test's program decides them again from its own.
        encodedecode::resetSettingsStoreForTesting();
        useHome(processHome_);
        home_.reset();
    }

  private:
    QByteArray processHome_;
    std::unique_ptr<QTemporaryDir> home_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QTemporaryDir home;
    if (!home.isValid()) return 2;
    useHome(home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(false);

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    ::testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest(home.path().toUtf8()));
    return RUN_ALL_TESTS();
}
