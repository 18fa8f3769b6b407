/*
 * Reads the stored playback preferences into the fields of StartupPreferences, one method for each
 * section. Each method records its section number once its fields are filled, which is what
 * applied reports. The only setting written here is an empty automatic gain, which becomes "1".
 */
#include "mainwindow/startup/StartupPreferences.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/startup/StartupSettings.h"

namespace {

QString read(SettingsIds::Id id) { return encodedecode::resRead(id); }

}  // namespace

double GlobalTrackTimes::seconds(const QString& text) {
    const QString plain = text.trimmed();
    const qsizetype colon = plain.indexOf(u':');
    if (colon < 0) return settingtext::number(plain);
    // "3:30" gives 3 x 60 + 30 = 210. Only the first colon splits the text; without one, "90" is
    // 90 seconds.
    return settingtext::whole(plain.left(colon)) * 60.0 + settingtext::number(plain.mid(colon + 1));
}

void StartupPreferences::globalTimes() {
    times.endOn = settingtext::flag(read(SettingsIds::TrackLengthLimitOn));
    times.endTime = read(SettingsIds::TrackLengthLimit);
    times.startOn = settingtext::flag(read(SettingsIds::GlobalCueinOn));
    times.startTime = read(SettingsIds::GlobalCueinTime);
    applied_.insert(14);
}

void StartupPreferences::playbackSwitches() {
    const QString preview = read(SettingsIds::PreviewVolume);
    // Only an empty setting gives 256; a stored "0" stays 0.
    previewVolume = preview.isEmpty() ? 256 : static_cast<int>(settingtext::whole(preview));
    // The default is written before the flag is read, so a first start stores "1" and then takes
    // autoGain from the setting like any later start.
    if (read(SettingsIds::AutomaticGain).isEmpty())
        encodedecode::resWrite(QStringLiteral("1"), SettingsIds::AutomaticGain, {}, true);
    autoGain = settingtext::flag(read(SettingsIds::AutomaticGain));
    discreteOutput = settingtext::flag(read(SettingsIds::DiscreteOutput));
    // This switch is stored as the word "True" in any letter case; an empty text or "1" leaves it
    // off.
    keynoteShortcuts = read(SettingsIds::PresentationRemoteShortcuts)
                           .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    applied_.insert(15);
}

QString StartupPreferences::globalTimesWarning() {
    return QStringLiteral(
        "Warning! You have the Global Start/End Time settings enabled. \n\nThese settings "
        "affects the start and end time of every track played. You can turn off these settings "
        "in the Preference's Playback tab.");
}
