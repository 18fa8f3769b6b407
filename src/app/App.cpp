#include "app/App.h"

#include "controls/bigtext.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "platform/system/SystemVersion.h"

namespace {
App* theApp = nullptr;
}

App::App() {
    encodedecode::radman().Randomize();
    const platform::VersionNumbers v = platform::systemVersionNumbers();
    encodedecode::setmacOSVersion(
        encodedecode::systemVersionFromNumbers(v.major, v.minor, v.patch));
    launchTime_ = QDateTime::currentDateTime();
    theApp = this;
    Seam<encodedecode::AppService>::install(this);
}

App::~App() {
    if (&Seam<encodedecode::AppService>::get() == this)
        Seam<encodedecode::AppService>::install(nullptr);
    if (&Seam<ZuPreferences::NoteDialog>::get() == this)
        Seam<ZuPreferences::NoteDialog>::install(nullptr);
    if (encodedecode::ZuPrefs() == prefs_.get()) encodedecode::setZuPrefs(nullptr);
    theApp = nullptr;
}

App* App::instance() { return theApp; }

void App::showNote(const QString& message) {
    secondaryModalVisible = true;
    Seam<encodedecode::AlertService>::get().dialog(message);
    secondaryModalVisible = false;
}

void App::Init() {
    Seam<ZuPreferences::NoteDialog>::install(this);
    prefs_ = std::make_unique<ZuPreferences>();
    encodedecode::setZuPrefs(prefs_.get());
    prefs_->Init();
}
