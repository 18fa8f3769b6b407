/*
 * Compares the tags of a track's file with its library record and writes the chosen differences
 * back. planRecord builds a RecordChange listing each field with its stored and new text, and
 * applyRecord writes that list through writeText. reimport does both for one record after another
 * and lets a callback stop the run. The tag reader is passed in, so the planning does not depend
 * on how tags are read. Most fields ignore an empty tag, but comments, bitrate and end time follow
 * rules of their own.
 */
#include "tools/tagimport/TagReimportPlan.h"

#include <QFileInfo>
#include <cmath>

#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_time.h"
#include "library/tags/ReadTagsMod.h"
#include "library/zuDb.h"

namespace tagreimport {
namespace {

constexpr std::int64_t kByRecord = 0;

// Tag values arrive as bytes and are decoded as UTF-8 before any comparison with the record's
// text.
QString text(const QByteArray& value) { return QString::fromUtf8(value); }

// A plain text field: the file's value when it has one and differs from the record's.
void textField(RecordChange& change, Field field, const QString& stored, const QString& read) {
    // An empty tag is no change, so a file without a title tag cannot blank the record's title.
    if (!read.isEmpty() && read != stored) change.fields.push_back({field, stored, read});
}

// Covers the fields that planRecord compares as plain text. The others are read where their own
// rules are applied and would get an empty text here, so a field newly planned as plain needs a
// case in both this switch and writeText.
QString storedText(const zuDbData& db, zuDbData::Index r, Field field) {
    switch (field) {
        case Field::Title:
            return db.title(r, kByRecord);
        case Field::Artist:
            return db.artist(r, kByRecord);
        case Field::Album:
            return db.album(r, kByRecord);
        case Field::Year:
            return db.year(r, kByRecord);
        case Field::Bpm:
            return db.bpm(r, kByRecord);
        case Field::Composer:
            return db.composer(r, kByRecord);
        case Field::Lyricist:
            return db.lyricist(r, kByRecord);
        case Field::Publisher:
            return db.publisher(r, kByRecord);
        case Field::RecordId:
            return db.recordID(r, kByRecord);
        default:
            return {};
    }
}

void writeText(zuDb& db, zuDbData::Index r, Field field, const QString& value) {
    switch (field) {
        case Field::Title:
            db.title(r, kByRecord, value);
            break;
        case Field::Artist:
            db.artist(r, kByRecord, value);
            break;
        case Field::Album:
            db.album(r, kByRecord, value);
            break;
        case Field::Year:
            db.year(r, kByRecord, value);
            break;
        case Field::Bpm:
            db.bpm(r, kByRecord, value);
            break;
        case Field::Composer:
            db.composer(r, kByRecord, value);
            break;
        case Field::Lyricist:
            db.lyricist(r, kByRecord, value);
            break;
        case Field::Publisher:
            db.publisher(r, kByRecord, value);
            break;
        case Field::RecordId:
            db.recordID(r, kByRecord, value);
            break;
        case Field::Comments:
            db.notes(r, kByRecord, value);
            break;
        case Field::EndTime:
            db.segueTime(r, kByRecord, value);
            break;
        case Field::Volume:
            // The text was made by planRecord from a whole number, so it converts back without
            // loss.
            db.volumeLevel(r, kByRecord, value.toLongLong());
            break;
        case Field::Genre:
            // The genre replaces the record's categories; a name not yet a category is made one.
            if (db.shoeboxGetCategoryRecord(value) == 0) db.addCategory(value);
            db.categories(r, kByRecord, value);
            break;
        case Field::Bitrate:
            // The planned text is not used for the bitrate: the change entry merely asks for this
            // call, which differs from the planning one in its first flag.
            db.bitrate(r, kByRecord, QFileInfo(), true, false);
            break;
    }
}

void endTimeField(RecordChange& change, zuDbData& db, zuDbData::Index r, const QString& segue) {
    const QString stored = db.segueTime(r, kByRecord);
    // The file's own segue tag comes first; the track's length is used when the tag is empty.
    QString value = segue;
    if (value.isEmpty()) {
        const double seconds = db.lengthNativeSeconds(QFileInfo(), r, kByRecord);
        // A length that cannot be measured (or a stream) leaves the end time alone.
        if (seconds <= 0 || seconds >= 999999) return;
        value = encodedecode::convertTimeSecondsToDisplay(seconds, false, false, false);
    }
    // The comparison is between display texts, so the same time written differently counts as a
    // change.
    if (value != stored) change.fields.push_back({Field::EndTime, stored, value});
}

}  // namespace

// Wraps the library's tag reading in the callable type planRecord expects. Any other callable of
// that type can take its place, as long as it returns false when the tags cannot be read.
TagReader standardTagReader() {
    return [](const QString& path, ReadTagsMod::TagFields& out) {
        return ReadTagsMod::readTags(path, out);
    };
}

RecordChange planRecord(zuDbData& db, zuDbData::Index r, const Choices& c,
                        const TagReader& readTags) {
    // The early returns below hand back this empty change, which applyRecord turns into no writes
    // at all.
    RecordChange change{r, {}};
    // Records are numbered up to the record count: after a removal the track count is
    // smaller, and the records above it are still in the library.
    if (r < 1 || r > db.recordCount()) return change;
    const QFileInfo file = db.getSongFile(r, kByRecord, false);
    // A record without a file, or whose file is not there now, offers no change.
    if (encodedecode::isNone(file) || !file.exists()) return change;
    // A file whose tags cannot be read offers no change: its empty fields would empty the
    // record's comments.
    ReadTagsMod::TagFields tags;
    if (!readTags(file.absoluteFilePath(), tags)) return change;

    const auto plain = [&](Field f, const QByteArray& value) {
        // The choice is tested first, so an unchosen field is neither read from the record nor
        // compared.
        if (chosen(c, f)) textField(change, f, storedText(db, r, f), text(value));
    };
    plain(Field::Title, tags.titleTag);
    plain(Field::Artist, tags.artistTag);
    plain(Field::Album, tags.albumTag);
    if (chosen(c, Field::Genre)) {
        const QString genre = text(tags.genreTag);
        const QString categories = db.categories(r, kByRecord);
        // The record keeps its categories for a genre that differs in letter case alone
        // (the categories' setter takes no such change), so that is no change to offer.
        if (!genre.isEmpty() && genre.compare(categories, Qt::CaseInsensitive) != 0)
            change.fields.push_back({Field::Genre, categories, genre});
    }
    plain(Field::Year, tags.yearTag);
    if (chosen(c, Field::Comments)) {
        const QString stored = db.notes(r, kByRecord);
        const QString comment = text(tags.commentsTag);
        // Unlike the plain fields, an empty comment counts: notes of "Live" and a file without a
        // comment give a change to an empty text. That is why unreadable tags have to return
        // earlier.
        if (comment != stored) change.fields.push_back({Field::Comments, stored, comment});
    }
    if (chosen(c, Field::Volume) && !tags.volumeTag.isEmpty()) {
        const double number = encodedecode::leadingNumber(text(tags.volumeTag));
        // The fraction is cut off towards zero, not rounded: 3.9 becomes 3 and -2.7 becomes -2.
        // The comparison is then between whole numbers, so a tag of 3.9 is no change for a stored
        // 3.
        const auto level = static_cast<std::int64_t>(std::trunc(number));
        const std::int64_t stored = db.volumeLevel(r, kByRecord);
        if (level != stored)
            change.fields.push_back(
                {Field::Volume, QString::number(stored), QString::number(level)});
    }
    plain(Field::Bpm, tags.bpmTag);
    plain(Field::Composer, tags.composerTag);
    plain(Field::Lyricist, tags.lyricistTag);
    plain(Field::Publisher, tags.publisherTag);
    plain(Field::RecordId, tags.recordIdTag);
    // The bitrate is offered just when the record has none. Both texts stay empty, so an entry
    // with equal texts can still be a real change and must not be filtered out.
    if (chosen(c, Field::Bitrate) && db.bitrate(r, kByRecord, QFileInfo(), false, false).isEmpty())
        change.fields.push_back({Field::Bitrate, QString(), QString()});
    // An empty segue tag is passed on as well, as endTimeField then works from the length.
    if (chosen(c, Field::EndTime)) endTimeField(change, db, r, text(tags.segueTag));
    return change;
}

void applyRecord(zuDb& db, const RecordChange& change) {
    // Changes are written in the order they were planned. The stored text in each entry is not
    // checked again, so a plan should be applied before the record changes in some other way.
    for (const FieldChange& f : change.fields) writeText(db, change.record, f.field, f.after);
}

std::size_t reimport(zuDb& db, const std::vector<zuDbData::Index>& runList, const Choices& choices,
                     const TagReader& readTags, const KeepGoing& keepGoing) {
    std::size_t treated = 0;
    for (std::size_t i = 0; i < runList.size(); ++i) {
        // The callback is asked before each record with its place counted from 1 and the total. An
        // empty callback means the run is not interrupted.
        if (keepGoing && !keepGoing(i + 1, runList.size())) break;
        // Planning happens right before writing, so each record is compared with the library as
        // the earlier ones left it, including categories they added.
        applyRecord(db, planRecord(db, runList[i], choices, readTags));
        // Records without any change count too. Stopping at the third call gives 2, and what was
        // written for those two stays.
        ++treated;
    }
    return treated;
}

QString fieldName(Field field) {
    // With no default case, compilers that check enum switches can point out a Field added without
    // a name here. The empty text after the switch covers values outside the listed ones.
    switch (field) {
        case Field::Title:
            return TR::TRTitle();
        case Field::Artist:
            return TR::TRArtist();
        case Field::Album:
            return TR::TRAlbum();
        case Field::Genre:
            return TR::TRGenre_Category_();
        case Field::Year:
            return TR::TRYear();
        case Field::Comments:
            return TR::TRComments_Notes_();
        case Field::Volume:
            return TR::TRVolume();
        case Field::Bpm:
            return TR::TRBPM();
        case Field::Composer:
            return TR::TRComposer();
        case Field::Lyricist:
            return TR::TRLyricist();
        case Field::Publisher:
            return TR::TRPublisher();
        case Field::RecordId:
            return TR::TRRecordID();
        case Field::Bitrate:
            return TR::TRBitrate();
        case Field::EndTime:
            return TR::TREndTime_native_();
    }
    return {};
}

}  // namespace tagreimport
