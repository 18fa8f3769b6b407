// Start-up with a 100,000-record library: the main window's whole opening (data folder tree,
// settings, library load, the launch steps) until the window is shown, beside the library
// load alone (a new library object with its hooks, the load, the category lists and the
// length cache) in the same run. The splash window's minimum time on screen is left out:
// it is a floor the opening waits for, not work it does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/LibraryBridge.h"
#include "mainwindow/LibraryWindowServices.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/WidgetsBenchMain.h"

namespace {

constexpr int kRecords = 100000;

class SilentPrompts final : public StartupPrompts {
  public:
    void notice(const QString&) override {}
    void quitMessage(const QString&) override {}
    bool ask(const QString&, const QString&, const QString&, const QString&,
             bool unanswered) override {
        return unanswered;
    }
    QString chooseNewFolder(const QString&, const QString&, const QString&, const QString&,
                            const QString&) override {
        return {};
    }
    void showSplash(bool) override {}
    void showTask(const QString&) override {}
};

// A home with a data folder holding the library file, and the settings store naming it.
struct Station {
    QTemporaryDir home;
    std::unique_ptr<ZuPreferences> prefs;
    LibraryBridge bridge;
    SilentPrompts prompts;

    QString data() const { return home.path() + QStringLiteral("/Music/Kelvara"); }

    Station() {
        QDir().mkpath(data() + QStringLiteral("/Library"));
        prefs = std::make_unique<ZuPreferences>(home.path() + QStringLiteral("/prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        encodedecode::resWrite(encodedecode::ClassicPath(QFileInfo(data())),
                               SettingsIds::UserDataFolder, QFileInfo(), true);
        Seam<encodedecode::LibraryService>::install(&bridge);
        encodedecode::setLibpath(data());
        zuDb db;
        for (int k = 0; k < kRecords; ++k) {
            const auto r = db.newRecord();
            const QString n = QString::number(r);
            db.title(r, 0, QStringLiteral("Title of track ") + n);
            db.artist(r, 0, QStringLiteral("Artist ") + QString::number(r % 997));
            db.album(r, 0, QStringLiteral("Album ") + QString::number(r % 5000));
            db.segueTime(r, 0, QStringLiteral("03:25.50"));
            db.filepath(r, 0, QStringLiteral("Music:Library:Artist %1:%2.mp3").arg(r % 997).arg(n));
        }
        db.saveDatabase();
    }
};

Station& station() {
    static Station s;
    return s;
}

void BM_LibraryLoadAlone(benchmark::State& state) {
    station();
    for (auto _ : state) {
        auto library = LibraryWindowServices::makeLibrary(nullptr);
        library->dbLoad();
        library->updateCatLists();
        library->fillLengthCache();
        state.counters["records"] = static_cast<double>(library->recordCount());
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
}

void BM_StartupToMainWindowShown(benchmark::State& state) {
    Station& s = station();
    for (auto _ : state) {
        auto window = std::make_unique<form1>();
        Seam<encodedecode::MainWindowService>::install(window.get());
        window->startup.options.prompts = &s.prompts;
        window->startup.options.splashMinimumTicks = 0;
        window->startup.options.midiSystem = [] {
            return std::unique_ptr<platform::midi::MidiSystem>();
        };
        window->Open();
        state.counters["records"] =
            static_cast<double>(zuDbMod::hasZuData() ? zuDbMod::zuData().recordCount() : 0);
        state.counters["shown"] = window->isVisible() ? 1 : 0;
        state.PauseTiming();
        zuDbMod::setZuData(nullptr);
        Seam<encodedecode::MainWindowService>::install(nullptr);
        window.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LibraryLoadAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartupToMainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithWidgetsApplication(argc, argv); }
