#pragma once
// The fallback tag reader for kinds without a reader of their own (Ogg, Opus, WMA, ...) and
// for MP3, AIFF and FLAC files whose own tags could not be read: the container's metadata
// as libavformat reads it, in process.
#include <QString>

namespace ReadTagsMod {

struct TagFields;

// Sets title, artist (the first of several), album, year, tempo, genre (named by parseGenre),
// comment, composer, lyricist and copyright from the file's metadata; every value found
// replaces the field.
// True when the file's metadata was read, whether or not it held any of these; False when
// libavformat cannot open the file.
bool MDLSOpenFile(const QString& path, TagFields& out);

// The sample rate of the file's first audio stream in Hz, 0 when none is known.
int mediaSampleRate(const QString& path);

}  // namespace ReadTagsMod
