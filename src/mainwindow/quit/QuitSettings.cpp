/*
 * Turns the window's live values into setting texts and writes nothing itself; the result depends
 * on the struct passed in and on no other state.
 */
#include "mainwindow/quit/QuitSettings.h"

namespace {

constexpr double kTicksPerSecond = 60.0;

// 180 ticks give "3.0" and 100 ticks give "1.7", so a length is kept only to a tenth of a second,
// or 6 ticks.
QString seconds(double ticks) { return QString::number(ticks / kTicksPerSecond, 'f', 1); }

// Plain decimal text that reads back to the same number.
QString decimal(double value) { return QString::number(value, 'g', 17); }

}  // namespace

std::vector<std::pair<SettingsIds::Id, QString>> quitSettings(const QuitSettingValues& v) {
    using namespace SettingsIds;
    // AutoSegueOff holds the opposite of autoSegue, so true is written as "0"; LegacyTakeoverDone
    // is "True" whatever the values are.
    return {
        {MixerShown, v.mixerShown ? QStringLiteral("1") : QStringLiteral("0")},
        {SegueFadeLength, seconds(v.segspeed)},
        {FadeInLength, seconds(v.globalfadein)},
        {MicAttenuation, QString::number(v.micatten)},
        {AutoTrimLevel, decimal(v.autotrim)},
        {LibraryRowDisplayMode, QString::number(v.libraryRowMode)},
        {PlaylistRowDisplayMode, QString::number(v.playlistRowMode)},
        {LibrarySortOrder, v.sortLib},
        {PreviewVolume, QString::number(v.previewVolume)},
        {AutoSegueOff, v.autoSegue ? QStringLiteral("0") : QStringLiteral("1")},
        {MasterVolume, decimal(v.mastervol)},
        {LegacyTakeoverDone, QStringLiteral("True")},
    };
}
