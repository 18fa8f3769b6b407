/*
 * Reads the text of an event cell and turns it into calls on EventControls. Phrases are matched
 * without regard to case, and a cell that names none of them changes nothing. Where an action is a
 * click that flips a state, the state is asked first, so a repeated On or Start does not undo
 * itself. Volume goes to the ramp, which works on the same controls.
 */
#include "events/ControlActions.h"

#include <QFileInfo>

#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_time.h"

namespace events {

namespace {

bool contains(const QString& text, const char* phrase) {
    return text.contains(QLatin1String(phrase), Qt::CaseInsensitive);
}

}  // namespace

ControlActions::ControlActions(EventControls& controls) : controls_(controls), ramp_(controls) {}

void ControlActions::adjustVolume(const QString& text) {
    // The level is read after the first 15 characters. It must begin with a digit, so "-5" counts
    // as no level.
    const QString level = text.mid(15).trimmed();
    if (level.isEmpty() || !level.front().isDigit()) {
        // No readable level: the volume stays rather than falling silent.
        controls_.playLogLine(QStringLiteral("Events: Adjust Volume has no level: ") + text);
        return;
    }
    ramp_.start(VolumeRamp::knobTarget(encodedecode::leadingNumber(level)));
}

// The keywords are looked for anywhere in the cell, in this order: a cell the editor wrote
// names one of them, and a hand-written "on" inside another word counts as "On".
void ControlActions::micPlayThru(const QString& text) {
    // The playlist part and the microphone part are separate, so one cell can do both.
    // playstartClick serves for starting and stopping alike, hence the check of playlistStarted
    // before it.
    if (contains(text, "Start Playlist")) {
        if (!controls_.playlistStarted()) {
            controls_.cueNextUnforced();
            controls_.playstartClick();
        }
    } else if (contains(text, "Stop Playlist")) {
        if (controls_.playlistStarted()) {
            controls_.cueNextUnforced();
            controls_.playstartClick();
        }
    }
    if (contains(text, "On")) {
        if (!controls_.micOn()) controls_.micClick();
    } else if (contains(text, "Off")) {
        if (controls_.micOn()) controls_.micClick();
    } else if (contains(text, "Toggle")) {
        // Toggle clicks whatever the state, unlike On and Off.
        controls_.micClick();
    }
}

// Both pairs of phrases drive one switch. On is tried first and wins if a cell holds both.
void ControlActions::netLogging(const QString& text) {
    if (contains(text, "Shout On") || contains(text, "URL On"))
        controls_.setServerLogging(true);
    else if (contains(text, "Shout Off") || contains(text, "URL Off"))
        controls_.setServerLogging(false);
}

void ControlActions::rules(const QString& text) {
    if (contains(text, "On"))
        controls_.setRulesEnabled(true);
    else if (contains(text, "Off"))
        controls_.setRulesEnabled(false);
}

// The text 'to category “Jazz”' gives Jazz. Without the closing quote the rest of the cell is
// taken; without the opening phrase the result is empty.
QString ControlActions::importCategory(const QString& text) {
    const QString opening = QStringLiteral("to category \u201C");
    const qsizetype at = text.indexOf(opening, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype from = at + opening.size();
    const qsizetype end = text.indexOf(QChar(0x201D), from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

// "Path: /Music/A Path: /Music/B" gives /Music/A. Only the outer blanks are trimmed, so blanks
// inside a folder name survive.
QString ControlActions::importPath(const QString& text) {
    const QString marker = QStringLiteral("Path: ");
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype from = at + marker.size();
    const qsizetype second = text.indexOf(marker, from, Qt::CaseInsensitive);
    return (second < 0 ? text.mid(from) : text.mid(from, second - from)).trimmed();
}

void ControlActions::import(const QString& text) {
    const QString category = importCategory(text);
    controls_.hideImportWindows();
    if (contains(text, "Path: ")) {
        // A stored path: a POSIX path, or an older list's colon path.
        const QString path = importPath(text);
        // An empty path is not looked up; its blank QFileInfo fails the next test and is logged
        // like a missing folder.
        const QFileInfo folder = path.isEmpty() ? QFileInfo() : encodedecode::ZuGetFolderItem(path);
        if (folder.filePath().isEmpty() || !folder.isDir())
            controls_.playLogLine(TR::TREvents() + QStringLiteral(": ") +
                                  TR::TRImportPathMissingOrInvalid());
        else
            controls_.importFolder(folder.absoluteFilePath(), category);
    }
    // These tests stand apart from the path above, so a bad folder does not stop them and one cell
    // can start several imports.
    if (contains(text, "iTunes Scan") || contains(text, "Music Scan"))
        controls_.importMediaFolder(category);
    if (contains(text, "iTunes Library") || contains(text, "Music Library"))
        controls_.importMediaLibrary(category);
}

}  // namespace events
