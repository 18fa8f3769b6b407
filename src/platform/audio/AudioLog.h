#pragma once
// The audio engine's debug log: what the sound libraries say while they probe and open
// devices, and what the engine notes about its streams. Hidden unless asked for, e.g.
// QT_LOGGING_RULES="kelvara.audio.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAudio)
