/*
 * Applies one set of edits to many records in steps. start() builds the list of valid records,
 * prepare() checks the input and turns each ticked box into a function holding its own copy of the
 * values, nextChunk() runs those functions on a few records per timer turn, and finish() refreshes
 * the library and reports. next_ carries the place from one turn to the next, and processing_ bars
 * a second run until finish() ends or prepare() refuses. The selection and the identities noted at
 * load time belong to edit1 and are matched by position.
 */
#include "editor/MultiTrackSave.h"

#include <QCheckBox>
#include <QTimer>
#include <cmath>

#include "controls/Timer.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "editor/EditorHost.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorSaveValues.h"
#include "editor/EditorTimes.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "tools/wait1.h"

namespace {

encodedecode::DialogService& dialogs() { return Seam<encodedecode::DialogService>::get(); }

void reportLine(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

}  // namespace

// The editor is also the Qt parent, so it deletes this object when it is destroyed itself.
MultiTrackSave::MultiTrackSave(edit1& editor) : QObject(&editor), e_(editor) {}

// The index is a place in the editor's selection, not in records_. Both the unique ID and the path
// must still match, because a record number alone may stand for another track after the library
// changed. A place with no load-time entry counts as changed, so that record is skipped.
bool MultiTrackSave::unchangedSinceLoad(std::size_t index) const {
    if (index >= e_.loadedMany_.size()) return false;
    const auto& was = e_.loadedMany_[index];
    zuDb& db = zuDbMod::zuData();
    return db.UniqueID(was.record, 0) == was.uniqueID && db.filepath(was.record, 0) == was.path;
}

void MultiTrackSave::start() {
    if (processing_) {
        // The wait window is put away for the message and brought back after it, since the earlier
        // run is still going.
        dialogs().hideme();
        e_.show();
        dialogs().OKDialogSheet(
            &e_, QStringLiteral(
                     "I'm busy saving your last multi-select edit. Try again in a moment..."));
        dialogs().showme(true);
        return;
    }
    processing_ = true;
    e_.fadeOut();
    dialogs().showme(true);
    written_ = 0;
    next_ = 0;
    skipped_.clear();
    done_.clear();
    records_.clear();
    positions_.clear();
    const std::int64_t count = zuDbMod::zuData().recordCount();
    for (std::size_t i = 0; i < e_.theList.size(); ++i) {
        const std::int64_t r = e_.theList[i];
        if (r < 1 || r > count) continue;  // beyond the library: dropped
        records_.push_back(r);
        // Dropped entries shift the later ones, so the original place is kept for
        // unchangedSinceLoad(): with a selection of 5, 0, 9, records_ holds 5, 9 and positions_
        // holds 0, 2.
        positions_.push_back(i);
    }
    if (!prepare()) {
        // finish() does not run after a refusal, so the flag has to be cleared here or the next
        // Save would be told that one is still running.
        processing_ = false;
        return;
    }
    // The first chunk waits for the event loop, which lets the wait window paint. With this object
    // as the timer's context, Qt drops the call if the object is destroyed first.
    QTimer::singleShot(0, this, [this] { nextChunk(); });
}

bool MultiTrackSave::prepare() {
    writes_.clear();
    categoriesTicked_ = false;
    edit1& e = e_;
    // This must come before valuesOf(), which reads the pitch from the field: "0.05%" is then
    // saved as "0.0%" for every record.
    if (std::fabs(editornumbers::leadingNumber(e.pitch->text())) < 0.1 && e.mPitch->isChecked())
        e.pitch->setText(QStringLiteral("0.0%"));
    const editorsave::Values v = editorsave::valuesOf(e);

    // The intro is checked once, before any record is written: its text alone decides.
    const QString introText = e.intro->text();
    if (e.mIntro->isChecked()) {
        // The stored intro is left empty here because only the outcome matters, and that depends
        // on the typed text alone.
        const editortimes::IntroCheck check = editortimes::checkIntro(introText, QString());
        if (check.outcome != editortimes::IntroCheck::Outcome::Ok) {
            dialogs().hideme();
            e.show();
            if (check.outcome == editortimes::IntroCheck::Outcome::MinutesForm) {
                dialogs().OKDialogSheet(&e, TR::TRInvalidIntroTime_FormatAs_00_0_());
            } else {
                dialogs().OKDialogSheet(
                    &e,
                    TR::TRTheIntroTimeWasResetToTheMaximumOf999Seconds_TheIntroTimeMarksWhenTheVocalsStart_());
                e.intro->setText(check.text);
            }
            // A corrected intro stays in the field for the operator to see; nothing is written
            // until Save is pressed again.
            return false;
        }
    }

    // Each write captures its values by copy, so changes made in the editor between two chunks
    // cannot give later records other values than earlier ones. The order of the calls below is
    // the order in which the fields of a record are written.
    auto when = [&](QCheckBox* box, Write write) {
        if (box->isChecked()) writes_.push_back(std::move(write));
    };
    when(e.mArtist1, [v](zuDb& db, std::int64_t r) { db.artist(r, 0, v.artist); });
    when(e.mArtist2, [v](zuDb& db, std::int64_t r) { db.artistLast(r, 0, v.artistLast); });
    when(e.mAlbum, [v](zuDb& db, std::int64_t r) { db.album(r, 0, v.album); });
    when(e.mCatList, [v](zuDb& db, std::int64_t r) { db.categories(r, 0, v.categories); });
    categoriesTicked_ = e.mCatList->isChecked();
    when(e.mYear, [v](zuDb& db, std::int64_t r) { db.year(r, 0, v.year); });
    when(e.mNotes, [v](zuDb& db, std::int64_t r) { db.notes(r, 0, v.notes); });
    when(e.mVocalist, [v](zuDb& db, std::int64_t r) { db.vocalist(r, 0, v.vocalist); });
    when(e.mSetVol, [v](zuDb& db, std::int64_t r) { db.volumeLevel(r, 0, v.volumeLevel); });
    when(e.mPitch, [v](zuDb& db, std::int64_t r) { db.pitchOffset(r, 0, v.pitch); });
    when(e.mBPM, [v](zuDb& db, std::int64_t r) { db.bpm(r, 0, v.bpm); });
    // The typed text is captured, not a finished one, because the result can differ per record: a
    // bare "0" becomes empty where it equals the record's own intro.
    when(e.mIntro, [introText](zuDb& db, std::int64_t r) {
        db.introTime(r, 0, editortimes::checkIntro(introText, db.introTime(r, 0)).text);
    });
    const QString shownSegue = e.segtime()->text();
    const bool native = e.nativeLength->isChecked();
    when(e.mSegTime, [shownSegue, native](zuDb& db, std::int64_t r) {
        if (editortimes::isAutoWord(shownSegue) || (shownSegue.isEmpty() && !native)) {
            // Each record's own length; one that cannot be measured (a stream, a missing
            // file) keeps its segue.
            const double length = db.lengthNativeSeconds(QFileInfo(), r, 0);
            if (length > 0 && length != 999999)
                db.segueTime(r, 0, editortimes::displayTime(length));
            return;
        }
        // An "Auto" text has already returned above, so storedSegue() only has to turn the native
        // word into its fixed form here.
        db.segueTime(r, 0, editorsave::storedSegue(shownSegue));
    });
    when(e.mCuein, [v](zuDb& db, std::int64_t r) { db.cueinTime(r, 0, v.cuein); });
    when(e.mEndingType, [v](zuDb& db, std::int64_t r) { db.endingType(r, 0, v.endingType); });
    // One change box covers both options: the kind already combines the voice-over and
    // fade-override boxes, so ticking it replaces whichever kind the record had.
    when(e.mVoiceOver, [v](zuDb& db, std::int64_t r) { db.fadeOverride(r, 0, v.fadeKind); });
    when(e.mPlayCount, [v](zuDb& db, std::int64_t r) { db.playcount(r, 0, v.playcount); });
    when(e.mLastPlayed, [v](zuDb& db, std::int64_t r) { db.lastPlay(r, 0, v.lastPlayed); });
    when(e.mRestrictDatesEnabled, [v](zuDb& db, std::int64_t r) {
        if (v.dateRestricted) {
            db.restrictDateEnabled(r, 0, true);
            db.restrictDateStart(r, 0, v.dateStart);
            db.restrictDateStop(r, 0, v.dateStop);
        } else {
            // Turning the restriction off empties the flag and both dates, so no old range stays
            // behind in the record.
            db.restrictDateEnabled(r, 0, QString());
            db.restrictDateStart(r, 0, QString());
            db.restrictDateStop(r, 0, QString());
        }
    });
    when(e.mRestrictDaypartEnabled, [v](zuDb& db, std::int64_t r) {
        if (v.daypartRestricted) {
            db.restrictDaypartEnabled(r, 0, true);
            db.restrictDaypartStart(r, 0, v.daypartStart);
            db.restrictDaypartStop(r, 0, v.daypartStop);
        } else {
            db.restrictDaypartEnabled(r, 0, QString());
            db.restrictDaypartStart(r, 0, QString());
            db.restrictDaypartStop(r, 0, QString());
        }
    });
    when(e.mRelatedArtist,
         [v](zuDb& db, std::int64_t r) { db.relatedArtist(r, 0, v.relatedArtist); });
    when(e.mComposer, [v](zuDb& db, std::int64_t r) { db.composer(r, 0, v.composer); });
    when(e.mLyricist, [v](zuDb& db, std::int64_t r) { db.lyricist(r, 0, v.lyricist); });
    when(e.mPublisher, [v](zuDb& db, std::int64_t r) { db.publisher(r, 0, v.publisher); });
    when(e.mRecordID, [v](zuDb& db, std::int64_t r) { db.recordID(r, 0, v.recordID); });
    when(e.mHighestChart, [v](zuDb& db, std::int64_t r) { db.highestChart(r, 0, v.highestChart); });
    when(e.mPoplarity, [v](zuDb& db, std::int64_t r) { db.popularity(r, 0, v.popularity); });
    when(e.mEnergyMood, [v](zuDb& db, std::int64_t r) { db.energyMood(r, 0, v.energyMood); });
    when(e.mColor, [v](zuDb& db, std::int64_t r) {
        db.labelColor(r, 0, QVariant::fromValue(v.labelColour));
        db.labelColorCustom(r, 0, v.ownColour);
    });
    return true;
}

void MultiTrackSave::nextChunk() {
    QString problem;
    const bool finished = catchAll(
        "edit1.saveMultiSelect_click",
        [&] {
            zuDb& db = zuDbMod::zuData();
            const std::size_t last = records_.empty() ? 0 : records_.size() - 1;
            const std::size_t end = std::min(records_.size(), next_ + kChunk);
            if (next_ < records_.size()) {
                if (!dialogs().waitShown()) dialogs().showme(true);
                // The share is taken from the first record of the chunk: with 45 records the
                // chunks start at 0, 20 and 40 of 44, about 0, 45 and 91 percent. A single record
                // would divide by zero, so it shows as 1.
                const double share = last == 0 ? 1.0 : double(next_) / double(last);
                dialogs().updateProgress(TR::TRSavingTracks() + QStringLiteral(": ") +
                                         editornumbers::percentOfFraction(share));
                if (wait1::instance().cancelled()) {
                    // Cancel is seen only between chunks, so a chunk under way is completed.
                    // finish() compares with this same word to decide whether to clear the
                    // selection; change both together.
                    problem = QStringLiteral("cancelled");
                    return true;
                }
            }
            // The loop advances the member itself, so after an error next_ still points at the
            // record that failed. That is how the code below tells an error from a normal end.
            for (; next_ < end; ++next_) {
                const std::int64_t r = records_[next_];
                // Checked right before the write and not once in start(), because the library can
                // change while the event loop runs between chunks.
                if (!unchangedSinceLoad(positions_[next_])) {
                    skipped_.push_back(r);
                    continue;
                }
                for (const Write& write : writes_) write(db, r);
                ++written_;
                done_.push_back(r);
                db.updateTags(r, true, 0);  // every record's tag, also with no box ticked
            }
            return next_ >= records_.size();
        },
        true);
    if (!finished && problem.isEmpty()) {
        QTimer::singleShot(0, this, [this] { nextChunk(); });
        return;
    }
    // An error part-way ends the run here, with what was written kept and told.
    if (problem.isEmpty() && next_ < records_.size())
        problem = QStringLiteral("an error stopped it");
    // Reached once per run, whether it was completed, cancelled or stopped by an error.
    finish(problem);
}

void MultiTrackSave::finish(const QString& problem) {
    catchAll("edit1.saveMultiSelect_click", [&] {
        zuDb& db = zuDbMod::zuData();
        // The tags were queued record by record in nextChunk(); the writer is started once, and
        // only when at least one was queued.
        if (!done_.empty()) db.updateTagsStart();
        dialogs().showme(false);
        // The category lists can only have changed if that field was ticked and a record was
        // really written.
        if (categoriesTicked_ && written_ > 0) {
            db.shoeboxRefreshAll();
            db.updateCatLists();
        }
        db.sortDatabase(-1);
        db.libraryChanged(true);
        Seam<EditorHost>::get().recordsSaved(done_);
        dialogs().hideme();
        e_.EditVU->setMode(Timer::Off);
        // The whole run counts as one save towards the automatic library save, however many
        // records it wrote.
        editorsave::advanceAutoSave(db);
        if (!problem.isEmpty() || !skipped_.empty()) {
            // A run without trouble leaves no line. Otherwise it reads like "Multi-track edit: 38
            // of 40 tracks were written", followed by the reason or the skipped record numbers.
            QString line = QStringLiteral("Multi-track edit: %1 of %2 tracks were written")
                               .arg(written_)
                               .arg(records_.size());
            if (!problem.isEmpty()) line += QStringLiteral(" (") + problem + u')';
            if (!skipped_.empty()) {
                QStringList numbers;
                for (std::int64_t r : skipped_) numbers << QString::number(r);
                line += QStringLiteral(
                            "; records changed in the library meanwhile and left "
                            "alone: ") +
                        numbers.join(QStringLiteral(", "));
            }
            reportLine(line + u'.');
        }
        // A save that ran to its end, or was cancelled, leaves the editor with no selection;
        // one an error stopped keeps it, so that Save can be pressed again.
        if (problem.isEmpty() || problem == QLatin1String("cancelled")) e_.theList.clear();
    });
    // Placed after the guarded block, so an error caught in there still frees the flag and a later
    // save can start.
    processing_ = false;
}
