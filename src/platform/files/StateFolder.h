#pragma once
// The folder of what the program keeps of its runs for this user ($XDG_STATE_HOME/Kelvara, or
// ~/.local/state/Kelvara): crash reports, libraries a quit could not save, the settings a
// quit could not write. It lies outside the data folder and the settings folder, so it is
// still there when either of those is the trouble.
#include <QString>

namespace platform {

QString programStateFolder();

}  // namespace platform
