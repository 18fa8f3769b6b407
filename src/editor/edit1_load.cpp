// Loading the editor: one record with every field filled from the library, or a selection of
// several with the values they share and a change box beside every field. Each value goes in
// through its control's own setter, so that the fields' handlers follow as on an edit (the
// sliders, the segue field's form, the restriction groups), in the order the loads fix. What
// would rewrite a loaded value on its own is skipped while a load runs (the chapter cycle box
// unticked for a new record, the native-length box cleared): the fields show what the record
// stores. The record counts as loaded only once every field is in.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <cmath>

#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuListModel.h"
#include "controls/ZuMonoLabel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_windowplacement.h"
#include "editor/EditorHost.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorTimes.h"
#include "editor/edit1.h"
#include "library/getSongFile_helpers.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/system/HeldKeys.h"

namespace {

EditorHost& host() { return Seam<EditorHost>::get(); }

QString trimmedEnd(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The row of a stored word among a menu's words (row 0 for any other text).
int rowOfWord(const QString& stored, std::initializer_list<const char*> words) {
    int row = 1;
    for (const char* word : words) {
        if (same(stored, QLatin1String(word))) return row;
        ++row;
    }
    return 0;
}

const std::initializer_list<const char*> kVocalists = {"Male", "Female", "Duet", "Instrumental"};
const std::initializer_list<const char*> kEndings = {"Fade", "Cold", "Sustain"};

// A rating menu's row from a stored text: its leading number's whole part, within the rows.
int ratingRow(const QString& stored, int rows) {
    const double n = editornumbers::leadingNumber(stored);
    return std::clamp(static_cast<int>(std::trunc(n)), 0, rows - 1);
}

// A stored restriction date (its text form), or none when it cannot be read.
QDateTime storedDate(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QDateTime) return stored.toDateTime();
    const QString t = stored.toString().trimmed();
    for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
        if (d.isValid()) return d;
    }
    return {};
}

bool storedOn(const QVariant& stored) {
    return stored.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// The notes with their line breaks as the area keeps them.
QString notesText(QString stored) {
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(u'\r', u'\n');
    return stored;
}

zuDbData::Color ownColour(zuDb& db, zuDbData::Index record) {
    return db.labelColorCustom(record, 0) ? zuDbData::toColor(db.labelColor(record, 0, false)) : 0;
}

}  // namespace

// ---- One record ----

void edit1::dialog(std::int64_t record, ZuListModel* list) {
    catchAll("edit1.dialog", [&] {
        if (runPendingButton()) return;
        if (record < 1 && !list) {
            hide();
            return;
        }
        if (list) {
            if (list->selCount > 1) {
                dialogMultiSelect(list);
                return;
            }
            record = list->selectedRecord;
        }
        theList.clear();
        resizeForVideo(record);
        editFile = QFileInfo();
        zuDb& db = zuDbMod::zuData();
        if (!db.filepath(record, 0).contains(QStringLiteral("://"))) {
            editFile = db.getSongFile(record, 0, true);
            if (getsongfile::isCancelEditDialog(editFile)) {
                hide();
                return;
            }
        }
        if (db.title(record, 0).isEmpty() && db.filepath(record, 0).isEmpty()) {
            hide();
            return;
        }
        if (record == RecordNumber && isVisible()) {
            nextTab();
            show();
            return;
        }
        hide();            // never seen half filled
        RecordNumber = 0;  // until the load is whole
        try {
            loadRecord(record);
        } catch (...) {
            loading_ = false;
            RecordNumber = 0;  // a half-filled editor is never saved
            throw;
        }
        if (platform::HeldKeys::optionKey()) previewToggle();
        showModally();
    });
}

void edit1::loadRecord(std::int64_t record) {
    zuDb& db = zuDbMod::zuData();
    loading_ = true;
    RecordNumber = record;  // the fields' handlers tell the modes apart by it
    openedKey_.clear();     // a record loaded afresh is opened afresh by the preview

    // Transport and file facts.
    setPlayButtons(host().eplay() > 0);
    movestart->pdf = host().eplay() > 0 ? QStringLiteral("iStop") : QStringLiteral("iPlay");
    movestart->update();
    const double length = db.lengthNativeSeconds(editFile, record, 0);
    {
        const QSignalBlocker quiet(CurrentPos);  // a new range never moves the player
        CurrentPos->setMaximum(
            std::max(0, static_cast<int>(std::trunc(100 * std::max(0.0, length)))));
    }
    if (host().eplay() == 0) CurrentPos->setValue(0, true);

    samplerate->setText(TR::TRn_a());
    if (const QString s = db.samplerate(record, 0, editFile, true, false); !s.isEmpty())
        samplerate->setText(s);
    bitrate->setText(TR::TRn_a());
    if (const QString b = db.bitrate(record, 0, editFile, true, false); !b.isEmpty())
        bitrate->setText(b);
    const bool fileHere = !encodedecode::isNone(editFile) && editFile.exists();
    size->setText(fileHere ? editornumbers::megabytes(editFile.size()) : TR::TRn_a());

    artist1->setText(db.artist(record, 0));
    artist2->setText(db.artistLast(record, 0));
    // The times as minutes and seconds, the form of their fields: a stored time with hours
    // cut to the fields' length would show, and play, as about a minute.
    SegTimeStore = trimmedEnd(zuDbData::minutesTimeText(db.segueTime(record, 0), 9));
    // Fade override and voice-over, then the segue, then native length.
    fadeOverride->setEnabled(true);
    fadeOverride->setText(TR::TRSegueFade_Override());
    const std::int64_t kind = db.fadeOverride(record, 0);
    if (kind != 0) {
        if (db.isVoiceOver(record, 0)) {
            voiceOver->setChecked(true);
            fadeOverride->setEnabled(false);
        } else {
            voiceOver->setChecked(false);
        }
        fadeOverride->setChecked(true);
        if (kind == 3) fadeOverride->setText(TR::TRFadeOverride() + QStringLiteral(" (Backtime)"));
    } else {
        fadeOverride->setChecked(false);
        voiceOver->setChecked(false);
    }
    segtimeSet(SegTimeStore);
    nativeLength->setChecked(editortimes::isNativeWord(SegTimeStore));
    intro->setText(db.introTime(record, 0));
    if (intro->text() == QLatin1String(":00")) intro->clear();
    cueinSet(trimmedEnd(zuDbData::minutesTimeText(db.cueinTime(record, 0), 8)));
    pitch->setText(db.pitchOffset(record, 0));
    volset->setText(editornumbers::percentOfFraction(double(db.volumeLevel(record, 0)) / 255.0));
    catlist->setText(db.categories(record, 0));
    title1->setText(db.title(record, 0));
    title1->setEnabled(true);
    showSingleRecordControls(true);
    setWindowTitle(db.title(record, 0));
    album->setText(db.album(record, 0));
    year->setText(db.year(record, 0));
    bpm->setText(db.bpm(record, 0));
    thepath->setText(fileHere || !encodedecode::isNone(editFile)
                         ? editorLocationText(editFile.absoluteFilePath())
                         : db.filepathDisplayed(record, 0));
    notes->setText(notesText(db.notes(record, 0)));
    playcount->setText(db.playcount(record, 0));
    lastplayed->setText(db.lastPlay(record, 0));
    loadPopups(db.vocalist(record, 0), db.endingType(record, 0));

    const QDateTime now = QDateTime::currentDateTime();
    restrictDateEnabled->setChecked(storedOn(db.restrictDateEnabled(record, 0)));
    auto dateOr = [](const QVariant& stored, const QDateTime& fallback) {
        const QDateTime d = storedDate(stored);
        return d.isValid() ? d : fallback;
    };
    restrictDateStart->setDateValue(dateOr(db.restrictDateStart(record, 0), now));
    restrictDateStop->setDateValue(dateOr(db.restrictDateStop(record, 0), now));
    restrictDateCalculateCount();
    restrictDaypartEnabled->setChecked(storedOn(db.restrictDaypartEnabled(record, 0)));
    const QDateTime todayMidnight(now.date(), QTime(0, 0));
    restrictDaypartStart->setDateValue(dateOr(db.restrictDaypartStart(record, 0), todayMidnight));
    restrictDaypartStop->setDateValue(dateOr(db.restrictDaypartStop(record, 0), todayMidnight));
    restrictDaypartCalculateCount();
    // The groups follow their boxes from the first display on, changed or not.
    restrictionEnabled(true);
    restrictionEnabled(false);

    relatedArtist->setText(db.relatedArtist(record, 0));
    composer->setText(db.composer(record, 0));
    lyricist->setText(db.lyricist(record, 0));
    publisher->setText(db.publisher(record, 0));
    recordID->setText(db.recordID(record, 0));
    highestChart->setText(db.highestChart(record, 0));
    UseColor->setChecked(db.labelColorCustom(record, 0));
    trackColorStore = ownColour(db, record);
    showSwatch(trackColorStore);
    popularity->setCurrentIndex(ratingRow(db.popularity(record, 0), popularity->count()));
    energyMood->setCurrentIndex(ratingRow(db.energyMood(record, 0), energyMood->count()));
    loadChapters(record);

    // Caret and scrolling.
    for (EditorField* f : {artist1, artist2, album, catlist}) f->setCursorPosition(0);
    notes->verticalScrollBar()->setValue(0);
    focusOnShownPage(title1);
    title1->selectAllFromStart();

    editnext->setEnabled(host().sourceListHasNextRow());
    showhistorybutt->setEnabled(host().hasPlayHistory());
    for (QWidget* w :
         std::initializer_list<QWidget*>{setbpm, imark, cuemark, segmark, introcheck, cuecheck,
                                         endSmall, introArrows, cueinarrows, segtimeArrows})
        w->show();

    loaded_ = {record, db.UniqueID(record, 0), db.filepath(record, 0)};
    loadedValues_ = editorsave::valuesOf(*this);
    loadedMany_.clear();
    loading_ = false;
}

void edit1::loadPopups(const QString& vocalistText, const QString& endingText) {
    vocalist->setCurrentIndex(rowOfWord(vocalistText, kVocalists));
    endingType->setCurrentIndex(rowOfWord(endingText, kEndings));
}

// The per-track controls shown for one record and hidden for several; the change boxes the
// other way round (shown by the multi-track load only once its fields are filled).
void edit1::showSingleRecordControls(bool single) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{showhistorybutt, showFile, setFile, movestart, moveback,
                                         moveforward, playend, currenttime, CurrentPos, VUMeter})
        w->setVisible(single);
    if (single) {
        for (QCheckBox* box : changeBoxes_) box->hide();
    }
    swapta->setVisible(single);
}

void edit1::loadChapters(std::int64_t record) {
    zuDb& db = zuDbMod::zuData();
    chapters->clear();
    for (const QString& start : db.chapters(record, 0)) chapters->addRow(QString(), start);
    chaptersSort();
    chapterCycleAsTrack->setEnabled(chapters->topLevelItemCount() > 1);
    chapterCycleAsTrack->setChecked(db.chapterCycle(record, 0, 0));
    chapterCuePos = static_cast<int>(std::max<std::int64_t>(0, db.chapterCue(record, 0, 0)));
    chapters_Change();
}

void edit1::showModally() {
    encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, false);
    if (runModal) runModal(*this);
    // The run has ended once the window is hidden again (a run that only shows the window,
    // as the tests make, has not).
    if (!isVisible()) endOfModalRun();
}

// ---- A selection of several ----

void edit1::dialogMultiSelect(ZuListModel* list) {
    catchAll("edit1.dialogMultiSelect", [&] {
        if (runPendingButton()) return;
        theList.clear();
        for (int row = 1; row <= list->listCount; ++row) {
            const std::int64_t record = list->rowRecord(row);
            if (list->Selected(row) && record > 0) theList.push_back(record);
        }
        if (theList.empty()) {
            hide();
            return;
        }
        zuDb& db = zuDbMod::zuData();
        const std::vector<std::int64_t>& records = theList;
        const QString n = QString::number(records.size());
        resizeForVideo(-1);
        setWindowTitle(u'(' + n + QStringLiteral(" Selected Tracks)"));
        title1->setText(u'(' + n + QStringLiteral(" Tracks Selected)"));
        title1->setEnabled(false);
        swapta->hide();
        for (QLabel* l : {samplerate, bitrate, size, thepath}) l->setText(TR::TRn_a());
        RecordNumber = 0;
        editFile = QFileInfo();
        SegTimeStore.clear();
        openedKey_.clear();
        loading_ = true;
        struct EndLoad {
            bool& flag;
            ~EndLoad() { flag = false; }
        } endLoad{loading_};

        // The shared-value rule: the first record's value, unless another differs.
        auto sharedText = [&](EditorField* field,
                              QString (zuDbData::*get)(zuDbData::Index, std::int64_t) const,
                              const QString& neutral) {
            field->setText((db.*get)(records.front(), 0));
            for (std::size_t i = 1; i < records.size(); ++i) {
                if (!same(field->text(), (db.*get)(records[i], 0))) {
                    field->setText(neutral);
                    return;
                }
            }
        };
        auto sharedStored = [&](auto get) {
            QString v = get(records.front());
            for (std::size_t i = 1; i < records.size() && !v.isEmpty(); ++i)
                if (!same(v, get(records[i]))) v.clear();
            return v;
        };

        sharedText(artist1, &zuDbData::artist, QString());
        sharedText(artist2, &zuDbData::artistLast, QString());
        SegTimeStore = sharedStored(
            [&](std::int64_t r) { return zuDbData::minutesTimeText(db.segueTime(r, 0)); });
        segtimeSet(SegTimeStore);
        nativeLength->setChecked(same(segtime()->text(), TR::TRNative()));
        sharedText(intro, &zuDbData::introTime, QString());
        if (intro->text() == QLatin1String(":00")) intro->clear();
        cueinSet(sharedStored(
            [&](std::int64_t r) { return zuDbData::minutesTimeText(db.cueinTime(r, 0)); }));
        sharedText(pitch, &zuDbData::pitchOffset, QStringLiteral("0.0%"));
        {
            const double v = double(db.volumeLevel(records.front(), 0)) / 255.0;
            volset->setText(editornumbers::percentOfFraction(v));
            for (std::size_t i = 1; i < records.size(); ++i) {
                if (double(db.volumeLevel(records[i], 0)) / 255.0 != v) {
                    volset->setText(QStringLiteral("100%"));
                    break;
                }
            }
        }
        catlist->setText(sharedStored([&](std::int64_t r) { return db.categories(r, 0); }));
        sharedText(album, &zuDbData::album, QString());
        sharedText(year, &zuDbData::year, QString());
        sharedText(bpm, &zuDbData::bpm, QString());
        notes->setText(sharedStored([&](std::int64_t r) { return notesText(db.notes(r, 0)); }));
        sharedText(playcount, &zuDbData::playcount, QString());
        sharedText(lastplayed, &zuDbData::lastPlay, QString());
        loadPopups(sharedStored([&](std::int64_t r) { return db.vocalist(r, 0); }),
                   sharedStored([&](std::int64_t r) { return db.endingType(r, 0); }));

        // The restrictions: a box ticked only when every record has it on; a picker shows
        // the shared day (or time of day), else now.
        const QDateTime now = QDateTime::currentDateTime();
        auto sharedDate = [&](auto get, const char* form, bool timeOfDay) {
            const QDateTime first = storedDate(get(records.front()));
            if (!first.isValid()) return now;
            const QString key = first.toString(QString::fromLatin1(form));
            for (std::size_t i = 1; i < records.size(); ++i) {
                const QDateTime d = storedDate(get(records[i]));
                if (!d.isValid() || d.toString(QString::fromLatin1(form)) != key) return now;
            }
            return timeOfDay ? QDateTime(now.date(), first.time()) : first;
        };
        restrictDateEnabled->setChecked(storedOn(
            sharedStored([&](std::int64_t r) { return db.restrictDateEnabled(r, 0).toString(); })));
        restrictDateStart->setDateValue(sharedDate(
            [&](std::int64_t r) { return db.restrictDateStart(r, 0); }, "yyyy-MM-dd", false));
        restrictDateStop->setDateValue(sharedDate(
            [&](std::int64_t r) { return db.restrictDateStop(r, 0); }, "yyyy-MM-dd", false));
        restrictDateCalculateCount();
        restrictDaypartEnabled->setChecked(storedOn(sharedStored(
            [&](std::int64_t r) { return db.restrictDaypartEnabled(r, 0).toString(); })));
        restrictDaypartStart->setDateValue(sharedDate(
            [&](std::int64_t r) { return db.restrictDaypartStart(r, 0); }, "HH:mm:ss", true));
        restrictDaypartStop->setDateValue(sharedDate(
            [&](std::int64_t r) { return db.restrictDaypartStop(r, 0); }, "HH:mm:ss", true));
        restrictDaypartCalculateCount();
        restrictionEnabled(true);
        restrictionEnabled(false);

        sharedText(relatedArtist, &zuDbData::relatedArtist, QString());
        sharedText(composer, &zuDbData::composer, QString());
        sharedText(lyricist, &zuDbData::lyricist, QString());
        sharedText(publisher, &zuDbData::publisher, QString());
        sharedText(recordID, &zuDbData::recordID, QString());
        sharedText(highestChart, &zuDbData::highestChart, QString());
        using Getter = QString (zuDbData::*)(zuDbData::Index, std::int64_t) const;
        const std::pair<QComboBox*, Getter> ratings[] = {{popularity, &zuDbData::popularity},
                                                         {energyMood, &zuDbData::energyMood}};
        for (auto [menu, get] : ratings) {
            menu->setCurrentIndex(ratingRow((db.*get)(records.front(), 0), menu->count()));
            for (std::size_t i = 1; i < records.size(); ++i) {
                if (menu->currentIndex() !=
                    editornumbers::leadingNumber((db.*get)(records[i], 0))) {
                    menu->setCurrentIndex(0);
                    break;
                }
            }
        }

        // Fade override and voice-over, each decided over the whole selection.
        std::int64_t kind = db.fadeOverride(records.front(), 0);
        bool voice = db.isVoiceOver(records.front(), 0);
        for (std::size_t i = 1; i < records.size(); ++i) {
            if (db.fadeOverride(records[i], 0) != db.fadeOverride(records.front(), 0)) kind = 0;
            if (db.isVoiceOver(records[i], 0) != db.isVoiceOver(records.front(), 0)) voice = false;
        }
        fadeOverride->setEnabled(true);
        fadeOverride->setText(TR::TRSegueFade_Override());
        if (kind != 0) {
            if (voice) {
                voiceOver->setChecked(true);
                fadeOverride->setEnabled(false);
            } else {
                voiceOver->setChecked(false);
            }
            fadeOverride->setChecked(true);
            if (kind == 3)
                fadeOverride->setText(TR::TRFadeOverride() + QStringLiteral(" (Backtime)"));
        } else {
            fadeOverride->setChecked(false);
            voiceOver->setChecked(false);
        }

        UseColor->setChecked(db.labelColorCustom(records.front(), 0));
        for (std::size_t i = 1; i < records.size(); ++i) {
            if (UseColor->isChecked() != db.labelColorCustom(records[i], 0)) {
                UseColor->setChecked(false);
                break;
            }
        }
        // The colour each record shows (its own, else its label's or category's), shared by
        // all or none.
        const auto shownColour = [&](std::int64_t r) {
            return zuDbData::toColor(db.labelColor(r, 0, false));
        };
        trackColorStore = shownColour(records.front());
        for (std::size_t i = 1; i < records.size(); ++i)
            if (shownColour(records[i]) != trackColorStore) trackColorStore = 0;
        showSwatch(trackColorStore);

        showSingleRecordControls(false);
        // Only now, with every field filled, the change boxes appear, all clear.
        for (QCheckBox* box : changeBoxes_) box->show();
        for (QCheckBox* box : changeBoxes_) box->setChecked(false);

        for (EditorField* f : {artist1, artist2, album, catlist}) f->setCursorPosition(0);
        notes->verticalScrollBar()->setValue(0);
        title1->selectAllFromStart();
        focusOnShownPage(artist1);
        editnext->setEnabled(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{setbpm, imark, cuemark, segmark, introcheck, cuecheck,
                                             endSmall, introArrows, cueinarrows, segtimeArrows})
            w->hide();

        loadedMany_.clear();
        for (std::int64_t r : records)
            loadedMany_.push_back({r, db.UniqueID(r, 0), db.filepath(r, 0)});
        loaded_ = {};
        loading_ = false;
        showModally();
    });
}
