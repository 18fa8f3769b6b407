#pragma once
// The window's live values that the quit writes back to the numbered settings, in the order
// they are written.
#include <QString>
#include <utility>
#include <vector>

#include "core/SettingsIds.h"

struct QuitSettingValues {
    bool mixerShown = false;
    int segspeed = 0;         // ticks
    double globalfadein = 0;  // ticks
    int micatten = 0;
    double autotrim = 0;
    int libraryRowMode = 0;
    int playlistRowMode = 0;
    QString sortLib;
    int previewVolume = 0;
    bool autoSegue = false;
    double mastervol = 0;
};

// (id, text) in the order of writing. Fade lengths are seconds with one decimal in the C
// locale ("3.0"), whatever the user's locale; start-up reads either form.
std::vector<std::pair<SettingsIds::Id, QString>> quitSettings(const QuitSettingValues& values);
