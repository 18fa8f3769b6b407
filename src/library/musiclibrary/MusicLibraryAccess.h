#pragma once
// The music library of a media application, through its native interface or the library
// XML it exports: which source is in use, the loaded library of each, whether what is
// loaded is stale, the date of the last import (setting 3063) and the application's name.
// There is no native interface on this platform (NativeMusicLibrary.h), so the XML is the
// source whenever the file exists.
//
// The state belongs to the main thread. The XML is parsed on a worker: `loadXml` returns at
// once and calls back on the main thread when the parse is over, and a result that a newer
// load has overtaken is dropped.
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "library/musiclibrary/NativeMusicLibrary.h"
#include "library/musiclibrary/PropertyList.h"

namespace iTunesLibrary {

// The reader's error texts.
inline constexpr char kMissingXml[] = "(Missing XML)";
inline constexpr char kNoDictionary[] = "(Dictionary)";
inline constexpr char kCorruptXml[] =
    "The iTunes Library XML file was corrupt. To fix it, please try making a new playlist in "
    "iTunes. (ObjectFromXML Error)";

struct State {
    std::shared_ptr<const NativeMusicLibrary> library;  // null while not loaded
    QFileInfo libraryFile;                              // its database file, when found
    std::optional<QDateTime> modifiedDate;              // that file's date at the last load
    std::shared_ptr<const PlistValue> iTunesLib;        // the parsed library XML
    QFileInfo xmlFile;                                  // the file it was parsed from
    std::optional<QDateTime> iTunesXMLdateModified;     // that file's date at the parse
    QString iTunesXMLError;                             // empty: the last XML load worked
    QString parseDetail;                                // what the parser said, for the report
};
// The one state of the program's run. Main thread.
State& state();
// Forgets everything loaded, as at the start of a run (tests).
void resetState();

// "Music": the name the program gives the media application.
QString iTuneAppName();

// Loads the native library now; true when it loaded. A load running on a worker is
// overtaken: its follow-up never runs.
bool init();
// iTunesInitThread: loads the native library on a worker and runs `followUp` on the main
// thread once the load has finished, loaded or not. A newer load, a synchronous one or
// `cancelNativeLoad` drops it: nothing of it is stored and its follow-up never runs.
void startNativeLoad(std::function<void()> followUp);
void cancelNativeLoad();
bool nativeLoadRunning();
// True when the native library must be loaded (again).
bool libraryOutdated();
// True for the native source: with a library XML file present the XML is used (loading the
// native library as well when `reload` asks and none is loaded); without one, the native
// library when it loads.
bool UseNativeiTunesLibraryAPI(bool reload);
// True when the library of the source in use must be loaded (again).
bool iTunesXMLisOutOfDate();

// The reader itself, on the calling thread: the file parsed, and once more after `retryMs`
// when that fails. On failure `error` is one of the reader's texts (kMissingXml, kNoDictionary
// for a file whose top is no dictionary, kCorruptXml) and `detail` the parser's own words.
struct XmlRead {
    std::shared_ptr<const PlistValue> library;
    QDateTime modified;
    QString error;
    QString detail;
};
XmlRead readLibraryXml(const QFileInfo& file, int retryMs);

// Reads the library XML on a worker and calls `done(ok)` on the main thread; on failure
// iTunesXMLError holds the reader's text. A file that fails to parse is tried once more
// after `retryMs`; the file belongs to the other program and is never changed. `done` is
// not called for a load overtaken by a newer one.
void loadXml(std::function<void(bool ok)> done, int retryMs = 3000);
// True while a load runs.
bool loadingXml();

// The date of the last import from the music library: none when never imported (or
// reset). Written as an ISO 8601 UTC time; a local date-time text of older runs is read too.
std::optional<QDateTime> iTunesLastImportDate();
void setiTunesLastImportDate(const std::optional<QDateTime>& date);

}  // namespace iTunesLibrary
