#include "mainwindow/preferences/PreferencesShell.h"

#include <QCoreApplication>

#include "core/CatchAll.h"
#include "mainwindow/preferences/PreferencesWindow.h"

PreferencesShell::PreferencesShell() = default;

PreferencesShell::~PreferencesShell() = default;

void PreferencesShell::showMe(const QString& page, bool toggle) {
    catchAll("zaRorur.showMe", [&] { window().showMe(page, toggle); });
}

prefs::PreferencesWindow& PreferencesShell::window() {
    if (!window_) {
        window_ = std::make_unique<prefs::PreferencesWindow>(dialogs_, eventList());
        // Texts typed into a field that still has the focus are kept at the quit, while the
        // settings store is still there.
        QObject::connect(
            QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window_.get(),
            [this] { catchAll("zaRorur.Close", [&] { window_->storeFieldsAtQuit(); }); });
    }
    return *window_;
}
