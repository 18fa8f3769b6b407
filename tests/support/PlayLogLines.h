#pragma once
// What the play log holds for the tests that look for a line in it: the lines still queued to
// be written and the ones the log file has.
#include <QFile>
#include <QString>

#include "logging/playlog/PlayLog.h"

// The play log has a line holding `text`, queued or already written.
inline bool playLogHas(const QString& text) {
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.text.contains(text)) return true;
    QFile file(PlayLog::instance().logFile());
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
}
