#include <QString>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "library/tags/ReadTagsMod.h"
#include "mainwindow/form1.h"
#include "tools/useFilenameFormat.h"

// The file-name format window keeps the format and hands it to the tag reader.
void form1::readTagReadingSettings() {
    useFilenameFormat::restoreFromSettings();
    // The setting holds the opposite of the flag: "True" keeps the track numbers.
    const QString keep = encodedecode::resRead(SettingsIds::MissingTitleOption);
    ReadTagsMod::setTrimTrackNumbersFromFilename(
        keep.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0);
}
