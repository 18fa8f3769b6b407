#pragma once
// The numbered settings store: every setting, and every value kept inside a media file,
// is one text under a whole-number id. With no file and an id of 2000 or more the value is
// an application setting in the user defaults (through encodedecode::ZuPrefs()); in every
// other case it is an 'STR ' resource of that id in the file's resource fork.
// A file is a QFileInfo as in encodedecode_paths.h; an empty one (no path) is none.
// Each call runs whole under one lock, so any thread may call.
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {
class LegacySettingsSource;
}

namespace encodedecode {

// The stored text, or the empty text when there is none or anything fails. While the
// take-over from the legacy settings sources is active (until setting 3366 is set by the
// first orderly quit), application settings missing here are taken over from them.
QString resRead(std::int64_t id, const QFileInfo& file = QFileInfo());

// Stores `value`. With a file, closeNow false keeps the file's fork open for the next
// write to the same file (a batch of per-track values); true writes the fork to the file
// and closes it. An open batch also reaches its file when a write goes to another file, when
// that file is read, and at program end. "The same file" is the same absolute path.
// A failure to write a batch's fork is returned by the call that closes it.
// Returns false when nothing could be stored: no file for an id below 2000, a missing file,
// a fork that cannot be written, no ZuPrefs yet, or a value of more than 255 bytes for a fork
// (a fork value is one length byte and its bytes). A failure of an application setting goes
// to ReportError; one of a file's value is a line of the report window, said once for a run
// of failures of the same kind (a full disk fails every file alike) until a write succeeds.
bool resWrite(const QString& value, std::int64_t id, const QFileInfo& file, bool closeNow);

// Whether a stored check box is ticked: "1" as the program stores it, or "True" as older
// files hold it (either in any case, spaces around ignored).
bool storedTicked(const QString& value);

// Reads an 'STR ' value (ids 1 to 54) from the file's resource fork. One read of the fork
// serves every id of that file for 300 ticks; a write to the file through resWrite
// makes the next read look again. Empty text for every failure.
QString resReadNew(std::int64_t id, const QFileInfo& file);

// The same value undecoded (without its length byte), for readers that tell a value's text
// encoding apart themselves (Mac Roman or UTF-8). Empty for every failure.
QByteArray resReadBytes(std::int64_t id, const QFileInfo& file);

// The legacy preferences file ("Kelvara Prefs" in the user's Preferences folder), worked
// out at the first resRead of the run; empty before.
QString prefpath();

// The bundle identifier that names the legacy property list (a build setting).
inline constexpr char kLegacyBundleIdentifier[] = "com.kelvara.Kelvara";

// Replaces the legacy settings sources (the default reports both as absent). Takes
// ownership. For tests and for a migration source.
void setLegacySettingsSourceForTesting(std::unique_ptr<platform::LegacySettingsSource> source);

// Forgets the run's decisions and caches (take-over flags, prefpath, the open fork, the
// reader cache), as at program start. For tests.
void resetSettingsStoreForTesting();

}  // namespace encodedecode
