#pragma once
// The desktop-wide preferences that the program reads besides its own settings (natural
// scrolling, scroll bars shown). Linux has no one store for these; they are read from the
// INI file "GlobalPreferences.ini" in the program's XDG config folder, where a desktop
// integration or the user may write them. Absent keys give nullopt.
#include <QString>
#include <optional>

namespace platform {

std::optional<QString> globalPreference(const QString& key);

}  // namespace platform
