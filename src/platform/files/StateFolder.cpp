/*
 * Builds the path from the environment, ignoring an empty or relative XDG_STATE_HOME, and does not
 * create the folder.
 */
#include "platform/files/StateFolder.h"

#include <QDir>

namespace platform {

QString programStateFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Kelvara");
}

}  // namespace platform
