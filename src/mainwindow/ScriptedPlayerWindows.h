#pragma once
// What the scripted player reaches of the windows: the report window's text and logline, and
// the main window's automatic mode, next cued record and full-screen state. Installed by the
// program for its whole run; `window` gives the main window while it exists.
#include <functional>

#include "playback/ASSPlayerHost.h"

class form1;

class ScriptedPlayerWindows final : public ASSPlayerHost {
  public:
    explicit ScriptedPlayerWindows(std::function<form1*()> window) : window_(std::move(window)) {}

    QString reportText() override;
    void logline(const QString& text, bool compact, bool popover, bool showDontShow) override;
    bool autoSegIsOn() override;
    std::int64_t nextCuedRecord() override;
    bool mainWindowFullScreen() override;
    int mainScreenWidth() override;

  private:
    std::function<form1*()> window_;
};
