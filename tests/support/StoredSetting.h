#pragma once
// A setting written where the program reads it, by a test or a probe before or while the
// program runs.
#include <QFileInfo>
#include <QString>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"

namespace programopening {

// Writes a setting where the program reads it: the settings file of the user defaults, which
// the program's own store opens (at its opening, or already open). A store a test installed
// over another file (TestSettings) is put back afterwards; a write there would never reach the
// program. Without any store the store's decisions are forgotten again, as at program start.
inline void storeSetting(SettingsIds::Id id, const QString& value) {
    ZuPreferences* installed = encodedecode::ZuPrefs();
    ZuPreferences store;
    store.Init();
    encodedecode::setZuPrefs(&store);
    encodedecode::resWrite(value, id, QFileInfo(), true);
    store.Synchronize();
    encodedecode::setZuPrefs(installed);
    if (installed == nullptr) encodedecode::resetSettingsStoreForTesting();
}

}  // namespace programopening
