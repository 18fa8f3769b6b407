/*
 * Turns dropped paths into library records in three stages. countFiles expands a path into files,
 * leaving out unwanted names and extensions inside folders; readTrack probes one file and gathers
 * its facts without touching the database; makeRecord stores those facts in the database. The
 * first two stages take no database, so they can run on a worker thread, while makeRecord changes
 * the record store and belongs on the thread that owns it.
 */
#include "mainwindow/drops/FileImport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "core/SettingsIds.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_time.h"
#include "library/tags/ReadTagsMod.h"
#include "library/zuDb.h"
#include "platform/media/MediaProbe.h"

namespace fileimport {

namespace {

// Used while the setting is empty; a stored list replaces these entries and does not add to them.
const QStringList& defaultFilteredExtensions() {
    static const QStringList list = {"jpg", "gif", "png", "tif", "bmp", "m4r"};
    return list;
}

// Documents, archives and programs that folders of music often hold beside the tracks.
const QStringList& builtInFilteredExtensions() {
    static const QStringList list = {
        "txt", "rtf", "doc",  "docx", "pdf", "htm", "html", "xml", "plist",    "log",  "nfo",
        "cue", "m3u", "m3u8", "pls",  "sfv", "md5", "ini",  "db",  "zip",      "gz",   "tar",
        "rar", "7z",  "dmg",  "exe",  "app", "sh",  "lnk",  "url", "ds_store", "part", "tmp"};
    return list;
}

// Names a folder import passes over whatever their extension.
bool isClutterName(const QString& name) {
    static const QStringList names = {"*backup",
                                      "*database",
                                      "*categories",
                                      "Icon\r",
                                      "Icon_",
                                      "_dir",
                                      "_DS_Store",
                                      "Desktop DB",
                                      "Desktop DF",
                                      "DesktopPrinters DB",
                                      "TheVolumeSettingsFolder"};
    return name.startsWith(u'.') || names.contains(name);
}

QString extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot counts as its own extension, so a file called just "zip" is filtered
    // like "a.zip".
    return dot < 0 ? name : name.mid(dot + 1);
}

bool importable(const QFileInfo& file, const QStringList& userList) {
    return !isClutterName(file.fileName()) &&
           !isFilteredExtension(extensionOf(file.fileName()), true, userList);
}

void walk(const QString& folder, const QStringList& userList, const std::atomic<bool>& cancel,
          QStringList& out) {
    // Links are left out altogether: neither followed nor imported.
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System | QDir::NoSymLinks);
    while (entries.hasNext() && !cancel.load()) {
        const QFileInfo entry(entries.next());
        // Folders pass the same test as files, so one named "Old.zip" or ".cache" is skipped with
        // everything below it.
        if (!importable(entry, userList)) continue;
        if (entry.isDir()) {
            walk(entry.absoluteFilePath(), userList, cancel, out);
        } else if (entry.isFile()) {
            // QDir::System also lists entries such as pipes and sockets, which are neither folder
            // nor file and drop out here.
            out << entry.absoluteFilePath();
        }
    }
}

}  // namespace

QStringList userFilteredExtensions() {
    const QString stored = encodedecode::resRead(SettingsIds::ImportFilteredExtensions);
    if (stored.isEmpty()) return defaultFilteredExtensions();
    // "none" switches the user's list off, whereas an empty setting means the defaults; the
    // built-in list applies in both cases.
    if (stored.compare(u"none", Qt::CaseInsensitive) == 0) return {};
    QString text = stored;
    // Dots and spaces go before the split, so ".jpg, .png" becomes "jpg,png" and then the two
    // entries jpg and png.
    text.remove(u'.').remove(u' ');
    return text.trimmed().split(u',');
}

bool isFilteredExtension(const QString& extension, bool builtIn) {
    // Reads the setting at each call; loops and worker threads use the overload that takes a list
    // read beforehand.
    return isFilteredExtension(extension, builtIn, userFilteredExtensions());
}

bool isFilteredExtension(const QString& extension, bool builtIn, const QStringList& userList) {
    // A name ending in a dot has an empty extension and passes, even if a stray comma left an
    // empty entry in the user's list.
    if (extension.isEmpty()) return false;
    if (userList.contains(extension, Qt::CaseInsensitive)) return true;
    return builtIn && builtInFilteredExtensions().contains(extension, Qt::CaseInsensitive);
}

QStringList countFiles(const QString& path, const QStringList& userList,
                       const std::atomic<bool>& cancel) {
    QStringList out;
    const QFileInfo item(path);
    if (item.isDir()) {
        // The name and extension filters act on what lies inside a folder; the given path itself
        // is not tested, so a file named directly is returned whatever its extension.
        walk(item.absoluteFilePath(), userList, cancel, out);
    } else if (item.isFile()) {
        out << item.absoluteFilePath();
    }
    return out;
}

std::optional<TrackFacts> readTrack(const QString& path) {
    const QFileInfo file(path);
    // An empty file is turned away before the costlier probe. No value means the file is missing,
    // empty, cannot be opened as media or has no positive duration.
    if (!file.isFile() || file.size() == 0) return std::nullopt;
    const platform::media::ProbeResult probe = platform::media::probe(path);
    if (!probe.opened || probe.durationSeconds <= 0) return std::nullopt;
    TrackFacts facts;
    facts.path = file.absoluteFilePath();
    facts.seconds = probe.durationSeconds;
    facts.fileId = encodedecode::ZuGetFileID(file);
    ReadTagsMod::readTags(path, facts.tags);
    return facts;
}

MadeRecord makeRecord(zuDb& db, const TrackFacts& facts, const QString& category) {
    const QString classic = encodedecode::ClassicPath(QFileInfo(facts.path));
    if (db.trackCount() > 0) {
        // Records are looked up by the same classic path that is stored below. A known file gives
        // back its record with isNew false and its fields untouched, so importing it again does
        // not overwrite the operator's edits.
        const Index existing = db.FindRecordByPath(classic);
        if (existing > 0) return {existing, false};
    }
    const Index r = db.newRecord();
    // Without a new record nothing is written, and callers recognise the failure by a record
    // number that is not above 0.
    if (r <= 0) return {};
    auto text = [](const QByteArray& bytes) { return QString::fromUtf8(bytes); };
    const ReadTagsMod::TagFields& tags = facts.tags;
    db.filepath(r, 0, classic);
    db.fileID(r, 0, facts.fileId);
    db.title(r, 0, text(tags.titleTag));
    db.artist(r, 0, text(tags.artistTag));
    db.year(r, 0, text(tags.yearTag));
    db.album(r, 0, text(tags.albumTag));
    db.composer(r, 0, text(tags.composerTag));
    db.lyricist(r, 0, text(tags.lyricistTag));
    db.publisher(r, 0, text(tags.publisherTag));
    db.recordID(r, 0, text(tags.recordIdTag));
    db.notes(r, 0, text(tags.commentsTag));
    db.fadeOverride(r, 0, 0);
    db.playcount(r, 0, QStringLiteral("0"));
    db.introTime(r, 0, text(tags.introTag));
    // Without a segue tag the segue falls at the end of the track: the probed duration, formatted
    // as display text.
    db.segueTime(r, 0,
                 tags.segueTag.isEmpty()
                     ? encodedecode::convertTimeSecondsToDisplay(facts.seconds, false, false, false)
                     : text(tags.segueTag));
    db.categories(r, 0, category);
    // The category is also added to the database's own categories, except when it is empty.
    if (!category.isEmpty()) db.addCategory(category);
    db.bpm(r, 0, text(tags.bpmTag));
    // A missing volume tag means unity gain, written through the raw setter; a tag's number goes
    // through volumeLevel instead.
    if (tags.volumeTag.isEmpty()) {
        db.volumeLevelRaw(r, 0, ReadTagsMod::kDeckLevelUnity);
    } else {
        db.volumeLevel(r, 0, tags.volumeTag.toLongLong());
    }
    db.UniqueID(r, 0, db.generateNewUniqueID());
    db.libraryChanged(true);
    zuDb::lastRecordImported(r);
    return {r, true};
}

}  // namespace fileimport
