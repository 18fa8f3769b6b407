#pragma once
// What the program knows of its own copy: the running executable stands for the
// application bundle, and start-up switches stand for keys held down at launch.
#include <QString>
#include <QStringList>

namespace platform {

// The path of the running copy of the program (the executable file); empty when unknown.
QString applicationBundlePath();
// For tests: a path to answer instead (empty restores the real one).
void setApplicationBundlePathForTesting(const QString& path);

// The command-line switch that stands for holding the P key at start: it flips the
// per-copy settings prefix ("useUIP").
inline constexpr char kToggleUniquePrefsSwitch[] = "--toggle-unique-prefs";

// True when the program was started with that switch.
bool uniquePrefsToggleRequested();
// For tests: 1 = requested, 0 = not, -1 = read the command line again.
void setUniquePrefsToggleForTesting(int requested);

}  // namespace platform
