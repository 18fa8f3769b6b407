// Saving one record: the check before the save (the preview released, a title, the three times
// in their stored forms, the segue within the file's length, the file renamed after its title
// when asked, the record's path and file ID refreshed), then every field that differs from the
// editor's load written back (what the program recorded meanwhile stays), the library
// re-sorted and marked changed, the record's tag written into its file, the main window's lists
// and decks brought up to date, and the library saved at every 20th edit.
//
// A save never reaches a record that was removed, or given to another file, while the editor
// was open: it is refused with a message. The tag lives beside the media data (the file's
// resource fork, in an extended attribute or its side file), so the media bytes are never
// rewritten; a tag that cannot be written (a read-only file, a full disk) is told in the report
// window and the library record is saved all the same.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include "controls/Timer.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_text.h"
#include "editor/EditorHost.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/EditorSaveValues.h"
#include "editor/EditorTimes.h"
#include "editor/FadeOverrideKind.h"
#include "editor/RenameOnSave.h"
#include "editor/edit1.h"
#include "library/TagWriteResult.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/system/HeldKeys.h"

namespace {

EditorHost& host() { return Seam<EditorHost>::get(); }

void sheet(QWidget* window, const QString& message) {
    Seam<encodedecode::DialogService>::get().OKDialogSheet(window, message);
}

void reportLine(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

// The first bytes of a text that one value of the tag keeps (255 bytes of UTF-8).
QString tagValuePrefix(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= 255) return text;
    qsizetype end = 255;
    while (end > 0 && (std::uint8_t(bytes[end]) & 0xC0) == 0x80) --end;
    bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

// A tag value as the library reads its column: an empty cue-in is the start of the file,
// categories lose an empty name between or after their "/".
QString asLibraryReads(int id, QString text) {
    constexpr int kCategories = 6, kCuein = 7;
    if (id == kCuein && text.isEmpty()) return QStringLiteral("00:00.00");
    if (id == kCategories) {
        text.replace(QStringLiteral("//"), QStringLiteral("/"));
        if (text.endsWith(u'/')) text.chop(1);
    }
    return text;
}

// A tag the file system refused (a full disk, a volume that takes no attributes and no side
// file) is told, never passed off as written. The tag holds each column as the record stores
// it, which may be another form than the library reads (an empty cue-in is kept as "00:00.00"
// once the library file was loaded, categories as entered): both sides are compared as the
// library reads them.
bool tagReadsBack(zuDb& db, std::int64_t record) {
    const QFileInfo file = db.getSongFile(record, 0, false);
    const std::pair<int, QString> checks[] = {{1, db.title(record, 0)},
                                              {2, db.artist(record, 0)},
                                              {9, db.album(record, 0)},
                                              {6, db.categories(record, 0)},
                                              {7, db.cueinTime(record, 0)}};
    for (const auto& [id, value] : checks) {
        if (asLibraryReads(id, encodedecode::resReadNew(id, file)) != tagValuePrefix(value))
            return false;
    }
    return true;
}

}  // namespace

// ---- The record the editor holds ----

bool edit1::recordStillEdited() const {
    if (RecordNumber <= 0 || loaded_.record != RecordNumber || !zuDbMod::hasZuData()) return false;
    zuDb& db = zuDbMod::zuData();
    return db.UniqueID(RecordNumber, 0) == loaded_.uniqueID &&
           db.filepath(RecordNumber, 0) == loaded_.path &&
           !(db.title(RecordNumber, 0).isEmpty() && db.filepath(RecordNumber, 0).isEmpty());
}

void edit1::refuseStaleSave() {
    if (isVisible()) {
        sheet(this, QStringLiteral("This track was removed from the library, or its record was "
                                   "given to another file, while it was being edited. Nothing "
                                   "was saved."));
    } else {
        reportLine(
            QStringLiteral("The edit of a track was not saved: the track was removed from "
                           "the library, or its record was given to another file, while "
                           "it was being edited."));
    }
    cancel_click();
}

// ---- The check before a save ----

bool edit1::savePreCheck() {
    // An error blocks the save: fields that were not checked are never saved as checked.
    return catchAll(
        "edit1.savePreCheck",
        [&] {
            zuDb& db = zuDbMod::zuData();
            // 1. The preview released.
            releasePreview();
            // 2. A title.
            if (title1->text().isEmpty()) {
                sheet(this, TR::TRYouMustEnterATitle_());
                return true;
            }
            // 3. The intro.
            const editortimes::IntroCheck introCheck =
                editortimes::checkIntro(intro->text(), db.introTime(RecordNumber, 0));
            if (introCheck.outcome == editortimes::IntroCheck::Outcome::MinutesForm) {
                sheet(this, TR::TRInvalidIntroTime_FormatAs_00_0_());
                return true;
            }
            if (introCheck.outcome == editortimes::IntroCheck::Outcome::AboveMaximum) {
                sheet(
                    this,
                    TR::TRTheIntroTimeWasResetToTheMaximumOf999Seconds_TheIntroTimeMarksWhenTheVocalsStart_());
                intro->setText(introCheck.text);
                return true;
            }
            if (intro->text() != introCheck.text) intro->setText(introCheck.text);
            // 4. The segue: native alone, else a time (or "auto") within the file's length.
            QString segue = segtime()->text();
            if (segue.compare(TR::TRNative(), Qt::CaseInsensitive) != 0) {
                const bool automatic = editortimes::isAutoWord(segue);
                if (!automatic) {
                    const std::optional<QString> canonical = editortimes::canonicalSegue(segue);
                    if (!canonical) {
                        sheet(this, TR::TRInvalidSegueTime_FormatAs_00_00_00_());
                        return true;
                    }
                    segue = *canonical;
                    segtimeSet(segue);
                }
                if (!encodedecode::isNone(editFile) && editFile.exists()) {
                    const double length = db.lengthNativeSeconds(editFile, 0, 0);
                    // Only a measured length limits the segue: a file that cannot be measured
                    // (or a stream's unknown length) keeps the operator's text.
                    if (length > 0 && length != 999999 &&
                        (automatic || editortimes::displaySeconds(segue) > length))
                        segtimeSet(editortimes::displayTime(length));
                }
            }
            // 5. The cue-in.
            const std::optional<QString> cueinText = editortimes::canonicalCuein(cuein->text());
            if (!cueinText) {
                sheet(this, TR::TRInvalidCue_inTime_FormatAs_00_00_00_());
                return true;
            }
            if (cuein->text() != *cueinText) cueinSet(*cueinText);
            // 6. The preview mark.
            if (host().eplay() > 0) releasePreview();
            // 7-9. The rename after title and artist.
            const bool rename = rname->isChecked() &&
                                (!nativeLength->isChecked() || platform::HeldKeys::optionKey());
            if (rename && !encodedecode::isNone(editFile) && editFile.exists() &&
                editFile.suffix().compare(QLatin1String("movpkg"), Qt::CaseInsensitive) != 0) {
                const QString base = renameonsave::baseName(
                    title1->text(), artist1->text(), artist2->text(),
                    renameonsave::nameFormatOf(std::int64_t(editornumbers::leadingNumber(
                        encodedecode::resRead(SettingsIds::TitleFileNameFormat)))));
                const renameonsave::Result renamed = renameonsave::renameAfterTitle(editFile, base);
                if (renamed.failed) {
                    sheet(
                        this,
                        TR::TRTheFileCanNotBeRenamedToMatchTheTitleAndArtistDueToAConflictOrImproperPermissions_());
                    return true;
                }
                if (renamed.renamed) editFile = renamed.file;
                if (!renamed.cueSheetProblem.isEmpty())
                    reportLine(
                        QStringLiteral("The cue sheet beside the renamed file kept its name: ") +
                        renamed.cueSheetProblem);
            }
            // 10. The record's path and file ID from the file.
            if (!encodedecode::isNone(editFile) && editFile.exists()) {
                db.filepath(RecordNumber, 0, encodedecode::ClassicPath(editFile));
                // A package's colon path ends in a colon; its stored path does not.
                QString stored = db.filepath(RecordNumber, 0);
                const qsizetype package =
                    stored.indexOf(QStringLiteral(".movpkg:"), 0, Qt::CaseInsensitive);
                if (package >= 0) stored.replace(package, 8, QStringLiteral(".movpkg"));
                db.filepath(RecordNumber, 0, stored);
                db.fileID(RecordNumber, 0, encodedecode::ZuGetFileID(editFile));
                loaded_.path = db.filepath(RecordNumber, 0);  // the record is still this one
            }
            return false;
        },
        true);
}

// ---- Writing one record ----

void edit1::save_click() {
    catchAll("edit1.save_click", [&] {
        // Whatever happens, the wait window goes and the editor holds no record afterwards.
        struct Finish {
            edit1& w;
            ~Finish() {
                Seam<encodedecode::DialogService>::get().hideme();
                w.EditVU->setMode(Timer::Off);
                w.RecordNumber = 0;
            }
        } finish{*this};
        if (!recordStillEdited()) {
            refuseStaleSave();
            return;
        }
        zuDb& db = zuDbMod::zuData();
        const std::int64_t record = RecordNumber;
        writeSingleRecord(db, record);
        db.sortDatabase(-1);
        db.libraryChanged(true);
        writeTag(record);
        host().recordsSaved({record});
        editorsave::advanceAutoSave(db);
    });
}

void edit1::writeSingleRecord(zuDbData& store, std::int64_t r) {
    zuDb& db = static_cast<zuDb&>(store);
    // The values are all read before the first is written.
    if (std::fabs(editornumbers::leadingNumber(pitch->text())) < 0.1)
        pitch->setText(QStringLiteral("0.0%"));
    const editorsave::Values v = editorsave::valuesOf(*this);
    // Only what differs from the editor's load is written: the program goes on recording in
    // the record while the editor is open (a play's count and date, a tapped tempo), and a
    // field the operator left alone keeps what the program wrote there meanwhile.
    const editorsave::Values& was = loadedValues_;
    const auto changed = [&](auto member) { return v.*member != was.*member; };
    using V = editorsave::Values;

    // The title and the artists, and the events that name the track by them.
    if ((changed(&V::title) || changed(&V::artist) || changed(&V::artistLast)) &&
        (encodedecode::Compare2(db.title(r, 0), v.title, 1) != 0 ||
         encodedecode::Compare2(db.artist(r, 0), v.artist, 1) != 0 ||
         encodedecode::Compare2(db.artistLast(r, 0), v.artistLast, 1) != 0)) {
        const QString before = db.title(r, 0) + u' ' + db.artistFull(r, 0);
        db.title(r, 0, v.title);
        db.artist(r, 0, v.artist);
        db.artistLast(r, 0, v.artistLast);
        const QString after = db.title(r, 0) + u' ' + db.artistFull(r, 0);
        db.fixPlaylistAndEventReferences(before, after, QStringLiteral("track"));
    }
    if (changed(&V::intro)) db.introTime(r, 0, v.intro);
    if (changed(&V::segue)) db.segueTime(r, 0, v.segue);
    if (changed(&V::categories) &&
        encodedecode::Compare2(v.categories, db.categories(r, 0), 1) != 0) {
        db.categories(r, 0, v.categories);
        db.shoeboxRefresh();
        db.updateCatLists();
    }
    if (changed(&V::cuein)) db.cueinTime(r, 0, v.cuein);
    if (changed(&V::pitch)) db.pitchOffset(r, 0, v.pitch);
    if (changed(&V::album)) db.album(r, 0, v.album);
    if (changed(&V::year)) db.year(r, 0, v.year);
    if (changed(&V::bpm)) db.bpm(r, 0, editorsave::trimmedEnd(v.bpm));
    if (changed(&V::volumeLevel)) db.volumeLevel(r, 0, v.volumeLevel);
    if (changed(&V::playcount)) db.playcount(r, 0, v.playcount);
    if (changed(&V::lastPlayed)) db.lastPlay(r, 0, v.lastPlayed);
    if (changed(&V::notes)) db.notes(r, 0, v.notes);
    // The fields that go together are written together: a restriction ticked on the dates
    // the pickers show has those dates, a colour its flag, a chapter list its cue and cycle.
    if (changed(&V::labelColour) || changed(&V::ownColour)) {
        db.labelColor(r, 0, QVariant::fromValue(v.labelColour));
        db.labelColorCustom(r, 0, v.ownColour);
    }
    if (changed(&V::vocalist)) db.vocalist(r, 0, v.vocalist);
    if (changed(&V::endingType)) db.endingType(r, 0, v.endingType);
    if (changed(&V::dateRestricted) || changed(&V::dateStart) || changed(&V::dateStop)) {
        db.restrictDateEnabled(r, 0, v.dateRestricted);
        db.restrictDateStart(r, 0, v.dateStart);
        db.restrictDateStop(r, 0, v.dateStop);
    }
    if (changed(&V::daypartRestricted) || changed(&V::daypartStart) || changed(&V::daypartStop)) {
        db.restrictDaypartEnabled(r, 0, v.daypartRestricted);
        db.restrictDaypartStart(r, 0, v.daypartStart);
        db.restrictDaypartStop(r, 0, v.daypartStop);
    }
    if (changed(&V::relatedArtist)) db.relatedArtist(r, 0, v.relatedArtist);
    if (changed(&V::composer)) db.composer(r, 0, v.composer);
    if (changed(&V::lyricist)) db.lyricist(r, 0, v.lyricist);
    if (changed(&V::publisher)) db.publisher(r, 0, v.publisher);
    if (changed(&V::recordID)) db.recordID(r, 0, v.recordID);
    if (changed(&V::popularity)) db.popularity(r, 0, v.popularity);
    if (changed(&V::energyMood)) db.energyMood(r, 0, v.energyMood);
    if (changed(&V::highestChart)) db.highestChart(r, 0, v.highestChart);
    if (changed(&V::fadeKind)) db.fadeOverride(r, 0, v.fadeKind);
    if (changed(&V::chapters) || changed(&V::chapterCycle) || changed(&V::chapterCue)) {
        db.chapters(r, 0, v.chapters);
        db.chapterCycle(r, 0, 0, v.chapterCycle);
        db.chapterCue(r, 0, 0, v.chapterCue);
    }
}

void edit1::writeTag(std::int64_t record) {
    zuDb& db = zuDbMod::zuData();
    TagWriteResult written = db.updateTag(record, 0, true, {});
    if (written.outcome == TagWriteResult::Outcome::Written && !tagReadsBack(db, record))
        written.outcome = TagWriteResult::Outcome::Failed;
    tagwrite::tellUnwritten(written);
}
