/*
 * Turns what the editor shows into plain stored values. valuesOf() copies the controls into one
 * Values object, using the word tables and storedSegue() to replace translated or special texts by
 * fixed ones, and changes neither the editor nor the library. advanceAutoSave() stands apart: it
 * expects one call per completed save and keeps its count in zuDb, not here.
 */
#include "editor/EditorSaveValues.h"

#include <QCheckBox>
#include <QComboBox>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorTimes.h"
#include "editor/FadeOverrideKind.h"
#include "editor/edit1.h"
#include "library/zuDb.h"

namespace editorsave {

// Qt gives row -1 for a menu with no selection, so the range check yields a null text instead of
// reading outside the table. The words must stay in the menu's row order.
QString vocalistWord(int row) {
    static const char* const kWords[] = {"", "Male", "Female", "Duet", "Instrumental"};
    return row >= 0 && row < 5 ? QString::fromLatin1(kWords[row]) : QString();
}

QString endingWord(int row) {
    static const char* const kWords[] = {"", "Fade", "Cold", "Sustain"};
    return row >= 0 && row < 4 ? QString::fromLatin1(kWords[row]) : QString();
}

QString storedSegue(const QString& shown) {
    if (editortimes::isAutoWord(shown)) return QStringLiteral("00:00.00");
    if (editortimes::isNativeWord(shown) || shown.compare(TR::TRNative(), Qt::CaseInsensitive) == 0)
        return editortimes::kNative;  // the word every reader knows, whatever the language
    return shown;
}

QString trimmedEnd(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

Values valuesOf(const edit1& e) {
    Values v;
    v.title = e.title1->text();
    v.artist = e.artist1->text();
    v.artistLast = e.artist2->text();
    v.intro = e.intro->text();
    v.segue = storedSegue(e.segtime()->text());
    v.categories = e.catlist->text();
    v.cuein = e.cuein->text();
    v.pitch = e.pitch->text();
    v.album = e.album->text();
    v.year = e.year->text();
    v.bpm = e.bpm->text();
    v.volumeLevel = editornumbers::storedVolumeLevel(editornumbers::leadingNumber(e.volumeText()));
    v.playcount = e.playcount->text();
    v.lastPlayed = e.lastplayed->text();
    v.notes = e.notes->text();
    v.labelColour = e.trackColorStore;
    v.ownColour = e.UseColor->isChecked();
    v.vocalist = vocalistWord(e.vocalist->currentIndex());
    v.endingType = endingWord(e.endingType->currentIndex());
    v.dateRestricted = e.restrictDateEnabled->isChecked();
    v.dateStart = e.restrictDateStart->dateValue();
    v.dateStop = e.restrictDateStop->dateValue();
    v.daypartRestricted = e.restrictDaypartEnabled->isChecked();
    v.daypartStart = e.restrictDaypartStart->dateValue();
    v.daypartStop = e.restrictDaypartStop->dateValue();
    v.relatedArtist = e.relatedArtist->text();
    v.composer = e.composer->text();
    v.lyricist = e.lyricist->text();
    v.publisher = e.publisher->text();
    v.recordID = e.recordID->text();
    v.highestChart = e.highestChart->text();
    // The row itself: a translated row text never ends up in the record.
    v.popularity = QString::number(std::max(0, e.popularity->currentIndex()));
    // Row -1, a menu with nothing selected, is stored as "0".
    v.energyMood = QString::number(std::max(0, e.energyMood->currentIndex()));
    // Any caption but the plain override's counts as backtime, whatever its letter case; kindOf()
    // looks at it only when the fade-override box is ticked and the voice-over box is not.
    const bool backtime =
        e.fadeOverride->text().compare(TR::TRSegueFade_Override(), Qt::CaseInsensitive) != 0;
    v.fadeKind =
        fadeoverride::kindOf(e.fadeOverride->isChecked(), backtime, e.voiceOver->isChecked());
    for (int row = 0; row < e.chapters->topLevelItemCount(); ++row)
        v.chapters << e.chapters->cell(row, 1);
    v.chapterCycle = e.chapterCycleAsTrack->isChecked();
    v.chapterCue = e.chapterCuePos;
    return v;
}

void advanceAutoSave(zuDb& db) {
    if (encodedecode::resRead(SettingsIds::AutoSaveLibrary) != QLatin1String("1")) {
        // A save made while the setting is off drops a partial count, so switching it on again
        // waits for a full twenty saves.
        db.autoSaveLibraryCounter = 0;
        return;
    }
    // Counting starts at 1: the first save makes it 2 and the twentieth 21, which writes the file
    // and starts the next twenty at 1.
    if (db.autoSaveLibraryCounter <= 0) db.autoSaveLibraryCounter = 1;
    if (++db.autoSaveLibraryCounter == 21) {
        db.autoSaveLibraryCounter = 1;
        db.saveDatabase();
    }
}

}  // namespace editorsave
