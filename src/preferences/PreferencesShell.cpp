#include "preferences/PreferencesShell.h"

#include <QLabel>

#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "preferences/AdvancedPage.h"
#include "preferences/OutputPagesPlacement.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/admin/Enterpass.h"

PreferencesShell::PreferencesShell() = default;

PreferencesShell::~PreferencesShell() = default;

bool PreferencesShell::isAdminModeElseShowLogin() { return Enterpass::isAdminModeElseShowLogin(); }

void PreferencesShell::showMe(const QString& page, bool toggle) {
    catchAll("zaRorur.showMe", [&] {
        placeOutputPages();
        window().showMe(page, toggle);
    });
}

void PreferencesShell::setUserDataFolderPath(const QString& text) {
    zaRorur::setUserDataFolderPath(text);
    if (!window_) return;
    window_->advanced().showFolderPath(text);
}

prefs::PreferencesWindow& PreferencesShell::window() {
    if (!window_) window_ = std::make_unique<prefs::PreferencesWindow>(dialogs_, eventList());
    return *window_;
}

void PreferencesShell::closeForQuit() {
    if (window_) return window_->closeForQuit();
    // The list lives without the window too: a repair after a list switch, made while the
    // window was never opened, still reaches the file.
    catchAll("zaRorur.Close", [&] {
        if (!encodedecode::libpath().isEmpty()) eventList().eventsSave();
    });
}

// The output pages are the main window's; they come in once both stand.
void PreferencesShell::placeOutputPages() {
    if (outputPagesPlaced_) return;
    const OutputPagesSource& outputs = Seam<OutputPagesSource>::get();
    if (outputs.devicesPage() == nullptr || outputs.playbackPage() == nullptr) return;
    prefs::placeOutputPages(window(), outputs.devicesPage(), outputs.playbackPage());
    outputPagesPlaced_ = true;
}
