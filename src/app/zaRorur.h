#pragma once
// The preferences window, as far as the utility module reaches it: the output channels,
// the logging exclusion list (setting 3116), the data-folder label, and the windows it
// opens (events list, administration gate, network sync), which are not built yet.
#include <QString>

#include "core/UiServices.h"

class zaRorur final : public encodedecode::PreferencesService {
  public:
    int plistOutPopChanIndex() override { return 0; }
    int cueOutPopChanIndex() override { return 0; }
    QString loggingExcludeCategories() override;
    void setUserDataFolderPath(const QString& text) override { userDataFolderPath_ = text; }
    QString userDataFolderPath() const { return userDataFolderPath_; }
    void eventsLoad(const QString&, bool) override {}
    // With no administration password feature built there is no administration mode to
    // leave, so the gate is open.
    bool isAdminModeElseShowLogin() override { return true; }
    void SendMessageToGroup(int, const QString&) override {}

  private:
    QString userDataFolderPath_;
};
