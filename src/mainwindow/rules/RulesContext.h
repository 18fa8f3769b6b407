#pragma once
// What one rules check pass works with: the ports it reaches, the settings read at its
// start and the clock. Made afresh for every pass.
#include <QDateTime>
#include <functional>

#include "mainwindow/rules/RulesPlayLog.h"
#include "mainwindow/rules/RulesPorts.h"
#include "mainwindow/rules/RulesSettings.h"
#include "platform/TimeSource.h"

namespace rules {

struct RulesContext {
    RulesPlaylist& playlist;
    RulesLibrary& library;
    RulesPlayLog& log;
    RulesWindow& window;
    RulesSettings settings;
    std::function<QDateTime()> now = [] { return platform::currentDateTime(); };
    // The run of male or of female vocalists that ends with the track on air, as the track
    // transition counts it.
    struct PlayedRun {
        int male = 0;
        int female = 0;
    } played;
};

}  // namespace rules
