#pragma once
// What the play log holds for the tests that look for a line in it: the lines still queued to
// be written and the ones the log file has.
#include <QFileInfo>
#include <QString>
#include <cstdint>

#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "support/PlayLogDays.h"

// The lines the play log has written, over every day file of its folder.
inline QString playLogWritten() {
    const QString file = PlayLog::instance().logFile();
    if (file.isEmpty()) return {};
    return QString::fromUtf8(playlogdays::content(QFileInfo(file).absolutePath()));
}

// The play log has a line holding `text`, queued or already written.
inline bool playLogHas(const QString& text) {
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.text.contains(text)) return true;
    return playLogWritten().contains(text);
}

// Plays of the record in the play log: queued, or written as a line with its title.
inline int loggedPlaysOf(std::int64_t record) {
    int plays = 0;
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.record == record) ++plays;
    const QString title = zuDbMod::zuData().title(record, 0);
    for (const QString& line : playLogWritten().split(u'\n'))
        if (line.contains(title)) ++plays;
    return plays;
}
