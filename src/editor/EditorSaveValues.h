#pragma once
// What a save writes, read from the editor's controls in one go before anything is written:
// the texts as they stand, the stored words of the menus (English whatever the menus show),
// the volume as a level held within the slider's range, the segue's stored form ("native" for
// the native-length word in any language, "00:00.00" for a voice-over's "Auto"), the
// fade-override kind and the chapters. And the library's automatic save after editor saves.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "library/zuDbData.h"

class edit1;
class zuDb;

namespace editorsave {

struct Values {
    QString title, artist, artistLast, intro, segue, categories, cuein, pitch, album, year, bpm;
    std::int64_t volumeLevel = 255;
    QString playcount, lastPlayed, notes;
    zuDbData::Color labelColour = 0;
    bool ownColour = false;
    QString vocalist, endingType;
    bool dateRestricted = false;
    QDateTime dateStart, dateStop;
    bool daypartRestricted = false;
    QDateTime daypartStart, daypartStop;
    QString relatedArtist, composer, lyricist, publisher, recordID, highestChart;
    QString popularity, energyMood;  // the row's number, "0" to "5"
    std::int64_t fadeKind = 0;
    QStringList chapters;
    bool chapterCycle = false;
    int chapterCue = 0;

    bool operator==(const Values&) const = default;
};

Values valuesOf(const edit1& editor);

// The stored words of the two menus by row (row 0: the empty text).
QString vocalistWord(int row);
QString endingWord(int row);
// The stored form of the segue field's text.
QString storedSegue(const QString& shown);

QString trimmedEnd(QString text);

// After a completed editor save: while the library's auto-save is on (setting 3031) the
// counter advances, and every 20th save writes the library file.
void advanceAutoSave(zuDb& db);

}  // namespace editorsave
