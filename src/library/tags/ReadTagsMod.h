#pragma once
// The tag reader's front end: reads the metadata of one media file into a TagFields of the
// caller's own, by the path of the file's kind, and cleans the result (title and artist from
// the file name, year and tempo sanity, text encoding, lengths).
//
// Paths by kind (extension, or "mp3" for the Mac file types "Mp3 " and "MPG3"):
//   "mp3", "aif", "aiff", "aifc"  ID3 path (ID3Tag.h)
//   "m4a", "m4p", "mp4", "m4v"    MP4 reader
//   "flac"                        FLAC reader, then the metadata reader when it finds nothing
//   "wav"                         WAV chunk reader, then the side-car XML reader
//   anything else                 metadata reader (libavformat)
// Every format reader has the shape `bool readXxx(const QString& path, TagFields& out)`:
// it fills `out`, reports its own failures and never throws.
#include <QString>
#include <optional>

#include "library/tags/TagFields.h"

class QByteArrayView;

namespace ReadTagsMod {

// Reads the tags of the file at `path` into `out` (emptied first). False when the path is
// empty or names no file, and when a failure of the front end's own steps was reported;
// True for every other file, whether or not it holds any tag.
bool readTags(const QString& path, TagFields& out);

// The quick read made at every cue while Sound Check is on: empties `out` (sampleRate is
// left alone) and sets only soundCheck, from an MP3's ID3 tag or an MP4 file's "NORM" item.
// False when the file is missing or a failure was reported.
bool readTagsSoundCheckOnly(const QString& path, TagFields& out);

// The deck level for a Sound Check text (ID3 "iTunNORM" comment or MP4 "NORM" item): the
// second blank-separated field read as hexadecimal, turned into a level on the volume scale,
// where 255 is no change (a very loud ratio of 1 gives 1433, a silent one 0). No value (no
// second field, not a hexadecimal number, a ratio of 0) gives 255: the track's own level.
int convertSoundCheckToAbsoluteVolume(QByteArrayView text);

// The level for the Sound Check text of a read result; 255 when it holds none.
int soundCheckAsAbsolute(const TagFields& tags);

// The kind of a file: its extension as stored, or "mp3" for the Mac file types "Mp3 " and
// "MPG3". Compare it without regard to letter case.
QString fileKind(const QString& path);

// Settings the front end reads. Both may be set from any thread; the main window's Open sets
// both from their numbered settings before the library loads.
// Remove a leading track number from a title taken from the file name: true until set, then
// true unless setting 3387 (which holds the opposite) reads "True".
bool trimTrackNumbersFromFilename();
void setTrimTrackNumbersFromFilename(bool on);
// The file-name format: 1 title then artist; 0, 2 and anything else artist then title.
// 0 until set, then the whole number of setting 3087.
int nameFormatMode();
void setNameFormatMode(int mode);

// Steps 4 to 8 of the front end on a result a path has filled: title from the file name,
// year and tempo sanity, text encoding, lengths. Public for the readers' tests.
void cleanFields(const QString& path, TagFields& tags);

// The module's face, for callers written against one shared set of fields: readTags(path)
// reads into it and tagFields() gives a copy of the last result (albumArtFormat keeps the
// format of an earlier file when this one had no picture). Calls are serialised.
bool readTags(const QString& path);
TagFields tagFields();

}  // namespace ReadTagsMod
