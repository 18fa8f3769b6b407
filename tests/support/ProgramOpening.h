#pragma once
// The program as main() builds it, opened by a test: the data folder the opening reads, and
// the opening with the main window shown.
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ProgramOpening.h"

namespace programopening {

// Makes `folder` the data folder setting.
inline void useDataFolder(const QTemporaryDir& folder) {
    encodedecode::resWrite(encodedecode::ClassicPath(QFileInfo(folder.path())),
                           SettingsIds::UserDataFolder, QFileInfo(), true);
}

// Opens the program and shows its main window; the window, or nullptr when none was made.
inline form1* openAndShow(Program& program) {
    program.open();
    program.showMainWindow();
    return program.mainWindow();
}

}  // namespace programopening
