#pragma once
// The application object: made once by main() after the Qt application and the file types,
// it seeds the shared random generator, works out the system version and notes the launch
// time; Init then creates the user-defaults wrapper before any setting is read.
#include <QDateTime>
#include <memory>

#include "core/UiServices.h"
#include "core/ZuPreferences.h"

class App final : public encodedecode::AppService, public ZuPreferences::NoteDialog {
  public:
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one instance, or null outside its life.
    static App* instance();

    // Creates encodedecode::ZuPrefs and calls its Init.
    void Init();

    QDateTime launchTime() const override { return launchTime_; }
    // The preferences' note, with secondaryModalVisible set while it shows.
    void showNote(const QString& message) override;

    // True while a secondary modal dialog is on screen.
    bool secondaryModalVisible = false;

  private:
    QDateTime launchTime_;
    std::unique_ptr<ZuPreferences> prefs_;
};
