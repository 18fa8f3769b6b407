#pragma once
// The result of one tag read. Every read fills its own TagFields and hands it back to its
// caller, so reads on different threads never share a result.
//
// Text members are byte strings while the format readers work on them (raw tag bytes, or
// UTF-8 where a reader already decoded them); once ReadTagsMod::readTags has returned, every
// text member is UTF-8 (take it with QString::fromUtf8).
#include <QByteArray>
#include <QString>

namespace ReadTagsMod {

// The deck's level scale: 255 plays a track unchanged; the deck controls accept 0 to 510.
inline constexpr int kDeckLevelUnity = 255;
inline constexpr int kDeckLevelMin = 0;
inline constexpr int kDeckLevelMax = 510;

struct TagFields {
    QByteArray
        titleTag;  // at most 150 characters after readTags; from the file name when no tag has one
    QByteArray artistTag;     // at most 150 characters
    QByteArray albumTag;      // at most 150 characters
    QByteArray yearTag;       // at most 4 characters; empty when below 1000
    QByteArray genreTag;      // genre name, at most 150 characters
    QByteArray commentsTag;   // at most 384 characters plus "..."
    QByteArray composerTag;   // at most 150 characters
    QByteArray lyricistTag;   // at most 150 characters
    QByteArray publisherTag;  // publisher, label or copyright; at most 150 characters
    QByteArray recordIdTag;   // ISRC or another catalogue id; no length limit
    QByteArray bpmTag;        // decimal text; empty when below 5
    QByteArray introTag;      // ":" followed by seconds, as the WAV readers write it
    QByteArray segueTag;      // segue time text of the WAV chunk reader
    QByteArray
        volumeTag;  // deck level as decimal text (255 = unchanged, 0 to 510); at most 5 characters
    QByteArray soundCheck;   // the Sound Check text exactly as the tag holds it
    int sampleRate = 0;      // Hz; 0 unless the FLAC reader found one
    QByteArray albumArt;     // picture bytes (the artwork readers only; empty after readTags)
    QString albumArtFormat;  // MIME type of the last picture a reader met in this file

    // Empties every field readTags clears before it reads (all of them here: a fresh
    // result starts empty, and albumArtFormat belongs to this file only).
    void clear() { *this = TagFields{}; }
};

}  // namespace ReadTagsMod
