#pragma once
// What the play log holds for the tests that look for a line in it: the lines still queued to
// be written and the ones the log file has.
#include <QFile>
#include <QString>
#include <cstdint>

#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"

// The play log has a line holding `text`, queued or already written.
inline bool playLogHas(const QString& text) {
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.text.contains(text)) return true;
    QFile file(PlayLog::instance().logFile());
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
}

// Plays of the record in the play log: queued, or written as a line with its title.
inline int loggedPlaysOf(std::int64_t record) {
    int plays = 0;
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.record == record) ++plays;
    QFile file(PlayLog::instance().logFile());
    if (!file.open(QIODevice::ReadOnly)) return plays;
    const QString title = zuDbMod::zuData().title(record, 0);
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.contains(title)) ++plays;
    return plays;
}
