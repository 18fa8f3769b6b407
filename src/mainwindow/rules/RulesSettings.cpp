#include "mainwindow/rules/RulesSettings.h"

#include <algorithm>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/startup/StartupSettings.h"

namespace rules {
namespace {

bool same(const QString& a, const char* b) {
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Nothing stored is the minutes field's own "30", the value the page shows and enforces.
RulesSettings::Separation separation(const QString& on, const QString& minutes) {
    return {encodedecode::storedTicked(on),
            minutes.trimmed().isEmpty() ? 30 : settingtext::number(minutes)};
}

// A vocalist limit as the preferences show it: nothing stored is the field's own "2", a
// stored value above 9 shows as 9; otherwise the text's numeric value, 0 when it has none.
double limit(const QString& text) {
    if (text.trimmed().isEmpty()) return 2;
    return std::min(settingtext::number(text), 9.0);
}

}  // namespace

RulesSettings RulesSettings::read(const std::function<QString(int id)>& read) {
    RulesSettings s;
    // Anything but "prevent" warns, and anything but the two other choices moves down: the
    // preferences' own defaults.
    s.mode = same(read(SettingsIds::RulesMode), "prevent") ? Mode::Prevent : Mode::Warn;
    const QString action = read(SettingsIds::RulesAction);
    s.action = same(action, "remove")    ? Action::Remove
               : same(action, "replace") ? Action::Replace
                                         : Action::MoveDown;
    s.excludedCategories = read(SettingsIds::RulesExcludedCategories);
    s.artist = separation(read(SettingsIds::ArtistSeparationOn),
                          read(SettingsIds::ArtistSeparationMinutes));
    s.album =
        separation(read(SettingsIds::AlbumSeparationOn), read(SettingsIds::AlbumSeparationMinutes));
    s.title =
        separation(read(SettingsIds::TitleSeparationOn), read(SettingsIds::TitleSeparationMinutes));
    s.sameHour = encodedecode::storedTicked(read(SettingsIds::RulesSameHour));
    s.vocalists = {encodedecode::storedTicked(read(SettingsIds::VocalistLimitOn)),
                   limit(read(SettingsIds::MostMaleVocalists)),
                   limit(read(SettingsIds::MostFemaleVocalists))};
    return s;
}

RulesSettings RulesSettings::stored() {
    return read([](int id) { return encodedecode::resRead(id); });
}

}  // namespace rules
