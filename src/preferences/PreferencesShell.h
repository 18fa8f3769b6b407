#pragma once
// The preferences window as the rest of the program reaches it (PreferencesService): the
// window is made the first time it is asked for and lives until the program quits, when the
// program runs its close path (the events list saved, the fields' texts stored once more).
#include <memory>

#include "app/zaRorur.h"
#include "preferences/PreferencesDialogs.h"

namespace prefs {
class PreferencesWindow;
}

class PreferencesShell final : public zaRorur {
  public:
    PreferencesShell();
    ~PreferencesShell() override;

    void showMe(const QString& page, bool toggle) override;
    // The Advanced page's data-folder frame shows the text (once the window is made).
    void setUserDataFolderPath(const QString& text) override;
    // The administration gate: at once while the mode is on, else after the login window.
    bool isAdminModeElseShowLogin() override;
    // The window, made at the first call.
    prefs::PreferencesWindow& window();
    bool windowMade() const { return window_ != nullptr; }
    // The window's close path as the program ends; the events list is saved even when the
    // window was never made.
    void closeForQuit();

  private:
    void placeOutputPages();

    DesktopPreferencesDialogs dialogs_;
    bool outputPagesPlaced_ = false;
    std::unique_ptr<prefs::PreferencesWindow> window_;
};
