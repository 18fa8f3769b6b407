/*
 * Gathers what a media file says about itself and writes it into one library record through zuDb's
 * setters. Reading comes first: readImportFacts joins the track facts with the stored values and
 * touches no record. One of three fillers then uses the result: importAndAssignTags mixes tags and
 * stored values, importMediaPackage works from the path and length, and importFromStoredValues
 * lets zuDb copy the values in. Where intro, BPM or volume has both a tag and a stored value, the
 * tag wins. Each filler ends with the unique ID, and a stored one is kept only if no other record
 * holds it.
 */
#include "import/NewTrackRecord.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "core/CatchAll.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_time.h"
#include "import/ImportState.h"
#include "library/seams/HotkeyTable.h"
#include "library/zuDb.h"
#include "platform/Seam.h"

namespace autoimport {

namespace {

// Ids under which resReadBytes finds the values in the file. readStoredValues loops from kTitle to
// kHotKey, so these two are also the bounds of what is read: a new id above 54 needs the loop's
// end moved.
enum StoredId : int {
    kTitle = 1,
    kIntro = 4,
    kSegue = 5,
    kCategories = 6,
    kCueIn = 7,
    kPitch = 8,
    kBpm = 11,
    kVolume = 13,
    kUniqueID = 45,
    kCustomColour = 46,
    kLabelColour = 47,
    kFadeOverride = 52,
    kMixMemories = 53,
    kHotKey = 54,
};

// The whole-number value at the start of a text (0 when none).
std::int64_t wholeNumber(const QString& text) {
    qsizetype end = 0;
    const QString t = text.trimmed();
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.' || (end == 0 && t[end] == u'-')))
        ++end;
    const double value = t.left(end).toDouble();
    return std::isfinite(value) ? static_cast<std::int64_t>(std::trunc(value)) : 0;
}

QString text(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

QString firstNonEmpty(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

// The stored ID when no other record holds it; else a new one.
QString uniqueIdFor(zuDb& db, Index record, const QString& stored) {
    if (!stored.isEmpty()) {
        const Index holder = db.recordFromUniqueID(stored);
        // The record being filled may itself hold the ID already, which is no clash. With the ID
        // held by record 12, filling record 12 keeps it and filling record 40 gets a new one.
        if (holder <= 0 || holder == record) return stored;
    }
    return db.generateNewUniqueID();
}

void fillTagFields(zuDb& db, Index r, const ReadTagsMod::TagFields& tags) {
    db.title(r, 0, text(tags.titleTag));
    db.artist(r, 0, text(tags.artistTag));
    db.year(r, 0, text(tags.yearTag));
    db.album(r, 0, text(tags.albumTag));
    db.composer(r, 0, text(tags.composerTag));
    db.lyricist(r, 0, text(tags.lyricistTag));
    db.publisher(r, 0, text(tags.publisherTag));
    db.recordID(r, 0, text(tags.recordIdTag));
    db.notes(r, 0, text(tags.commentsTag));
}

void fillColoursFadeAndHotKey(zuDb& db, Index r, const StoredValues& stored) {
    // Both colour fields are left untouched when the file has no value for them, unlike the fade
    // override below, which is then written as 0.
    if (const QString custom = text(stored.raw(kCustomColour)); !custom.isEmpty())
        db.labelColorCustom(r, 0, custom.compare(u"True", Qt::CaseInsensitive) == 0);
    if (const QString colour = text(stored.raw(kLabelColour)).trimmed(); !colour.isEmpty())
        db.labelColor(r, 0, QVariant(colour));
    db.fadeOverride(r, 0, wholeNumber(text(stored.raw(kFadeOverride))));
    db.mixMemoryImportAll(r, 0, stored.decoded(kMixMemories));
    // An empty key names no hot key: the table gets no entry under it.
    if (const QString key = stored.decoded(kHotKey); !key.isEmpty())
        Seam<HotkeyTable>::get().addHotkey(key, r);
}

// Order of choice: the segue tag, then the stored value, then the caller's seconds. The stored
// value is consulted only when segueSeconds is above -1, so 0 counts as a time given. With -1 and
// no tag, nothing is written.
void fillSegue(zuDb& db, Index r, const ImportFacts& facts, double segueSeconds) {
    auto display = [](double seconds) {
        return encodedecode::convertTimeSecondsToDisplay(seconds, false, false, false);
    };
    const QString tag = text(facts.track.tags.segueTag);
    if (!tag.isEmpty()) {
        db.segueTime(r, 0, tag);
    } else if (segueSeconds > -1) {
        db.segueTime(r, 0, firstNonEmpty(facts.stored.decoded(kSegue), display(segueSeconds)));
    } else if (segueSeconds == kMeasureSegue) {
        db.segueTime(r, 0, display(facts.track.seconds));
    }
}

// Gives an empty text when neither enabled source has categories, and the caller writes that too.
QString categoriesFor(const ImportFacts& facts, const FillOptions& options) {
    QString cats;
    if (options.useGenreTags) cats = text(facts.track.tags.genreTag);
    if (cats.isEmpty() && options.useKelvTags) cats = facts.stored.decoded(kCategories);
    return cats;
}

// The tag goes to volumeLevel but the stored number to volumeLevelRaw, so the two must not be
// swapped. With neither present the unity level is set, because wholeNumber would turn the empty
// text into 0.
void fillVolume(zuDb& db, Index r, const ImportFacts& facts) {
    const QString tag = text(facts.track.tags.volumeTag);
    if (!tag.isEmpty()) {
        db.volumeLevel(r, 0, wholeNumber(tag));
    } else if (const QString stored = facts.stored.decoded(kVolume); stored.isEmpty()) {
        db.volumeLevelRaw(r, 0, ReadTagsMod::kDeckLevelUnity);
    } else {
        db.volumeLevelRaw(r, 0, wholeNumber(stored));
    }
}

// The location a new record keeps: the file's own place, with the links on its way resolved,
// whatever linked folder or link the import came through, so that the file named by its
// own path finds the record.
QString ownLocation(const QString& path) {
    return zuDb::locationOf(encodedecode::CanonicalItem(QFileInfo(path)));
}

}  // namespace

// Empty means absent: readStoredValues enters no empty value in the map.
QByteArray StoredValues::raw(int id) const {
    const auto it = bytes.find(id);
    return it == bytes.end() ? QByteArray() : it->second;
}

QString StoredValues::decoded(int id) const {
    const QByteArray value = raw(id);
    return value.isEmpty() ? QString() : encodedecode::ZuGuessUTF8orMacRoman(value);
}

StoredValues readStoredValues(const QString& path) {
    StoredValues out;
    const QFileInfo file(path);
    for (int id = kTitle; id <= kHotKey; ++id) {
        QByteArray value = encodedecode::resReadBytes(id, file);
        if (!value.isEmpty()) out.bytes.emplace(id, std::move(value));
    }
    return out;
}

std::optional<ImportFacts> readImportFacts(const QString& path) {
    std::optional<fileimport::TrackFacts> track = fileimport::readTrack(path);
    // A track that cannot be read ends here, before its stored values are looked for.
    if (!track) return std::nullopt;
    return ImportFacts{std::move(*track), readStoredValues(path)};
}

FillOptions currentFillOptions() { return {useGenreTags(), useKelvTags()}; }

void importAndAssignTags(zuDb& db, Index r, const ImportFacts& facts, double segueSeconds,
                         const FillOptions& options) {
    catchAll("AutoImportMod.importAndAssignTags", [&] {
        const ReadTagsMod::TagFields& tags = facts.track.tags;
        const StoredValues& stored = facts.stored;
        db.filepath(r, 0, ownLocation(facts.track.path));
        db.fileID(r, 0, facts.track.fileId);
        fillTagFields(db, r, tags);
        fillColoursFadeAndHotKey(db, r, stored);
        db.playcount(r, 0, QStringLiteral("0"));
        // Either source may be missing; when both are, an empty text is written.
        db.introTime(r, 0, firstNonEmpty(text(tags.introTag), stored.decoded(kIntro)));
        fillSegue(db, r, facts, segueSeconds);
        db.categories(r, 0, categoriesFor(facts, options));
        // Cue-in and pitch have no tag to prefer, so the stored value alone decides.
        db.cueinTime(r, 0, stored.decoded(kCueIn));
        db.pitchOffset(r, 0, stored.decoded(kPitch));
        db.bpm(r, 0, firstNonEmpty(text(tags.bpmTag), stored.decoded(kBpm)));
        fillVolume(db, r, facts);
        db.UniqueID(r, 0, uniqueIdFor(db, r, text(stored.raw(kUniqueID))));
    });
}

// A number is dropped only if the first word has at most two characters, or four with a dash
// second, and ends in 1 to 9. "1-02 Song" passes: four characters, dash second, last character 2.
// "2010 Remix" fails on the dash and "10 Song" on the final 0.
QString packageTitle(const QString& packageName) {
    const qsizetype suffix = packageName.indexOf(QLatin1String(".movpkg"), 0, Qt::CaseInsensitive);
    const QString base = suffix >= 0 ? packageName.left(suffix) : packageName;
    const qsizetype blank = base.indexOf(u' ');
    if (blank < 0) return base;
    const QString word = base.left(blank);
    const bool shortNumber =
        word.size() <= 2 || (word.size() == 4 && base.size() > 1 && base[1] == u'-');
    // A name that begins with a blank has an empty first word; the null character then fails the
    // digit test and the name is kept.
    const QChar last = word.isEmpty() ? QChar() : word.back();
    if (encodedecode::leadingNumber(word) > 0 && shortNumber && last >= u'1' && last <= u'9')
        return base.mid(blank + 1).trimmed();
    return base;
}

void importMediaPackage(zuDb& db, Index r, const ImportFacts& facts) {
    const QFileInfo package(facts.track.path);
    const QDir album = package.absoluteDir();
    QDir artist = album;
    // If going up fails, the directory still names the album folder, which would otherwise be
    // written as the artist. For "/Album/x.movpkg" going up reaches the root, so the artist is
    // empty as well.
    const bool hasArtist = artist.cdUp();
    db.filepath(r, 0, ownLocation(facts.track.path));
    db.fileID(r, 0, facts.track.fileId);
    db.title(r, 0, packageTitle(package.fileName()));
    db.album(r, 0, album.isRoot() ? QString() : album.dirName());
    db.artist(r, 0, hasArtist && !artist.isRoot() ? artist.dirName() : QString());
    db.segueTime(r, 0,
                 facts.track.seconds > 0 ? encodedecode::convertTimeSecondsToDisplay(
                                               facts.track.seconds, false, false, false)
                                         : QStringLiteral("native"));
    db.UniqueID(r, 0, db.generateNewUniqueID());
}

void importFromStoredValues(zuDb& db, Index r, const ImportFacts& facts) {
    const QFileInfo file(facts.track.path);
    db.filepath(r, 0, ownLocation(facts.track.path));
    db.fileID(r, 0, facts.track.fileId);
    // Must come before the unique ID is settled: the next line reads back the ID the record holds
    // after this copy and replaces it if another record has it.
    db.copyKelvTagToRecord(r, file);
    db.UniqueID(r, 0, uniqueIdFor(db, r, db.UniqueID(r, 0)));
}

}  // namespace autoimport
