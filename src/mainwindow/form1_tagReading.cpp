#include <QString>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "library/tags/ReadTagsMod.h"
#include "mainwindow/form1.h"

// The file-name format window that keeps the format is not built yet: its start-up choice
// goes straight into the tag reader's own state, which the window will set as well.
void form1::readTagReadingSettings() {
    QString format = encodedecode::resRead(SettingsIds::TitleFileNameFormat);
    if (format.isEmpty()) {
        format = QStringLiteral("0");
        encodedecode::resWrite(format, SettingsIds::TitleFileNameFormat, QFileInfo(), true);
    }
    ReadTagsMod::setNameFormatMode(format.trimmed().toInt());
    // The setting holds the opposite of the flag: "True" keeps the track numbers.
    const QString keep = encodedecode::resRead(SettingsIds::MissingTitleOption);
    ReadTagsMod::setTrimTrackNumbersFromFilename(
        keep.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0);
}
