#pragma once
// Where the sound of a file's audio stream ends, as a straight decode hands it out. A
// container's stated length of an MP3 counts the encoder's delay and padding, which the
// decoder drops (FFmpeg honours the LAME header): the sound ends some tens of milliseconds
// before that length, and a length taken from the container put a track's end, and the segue
// placed by it, after its last sample.
#include <cstdint>

struct AVFormatContext;

namespace platform::media {

// Whether the stream's sound is measured from its last packets: an MP3's, whose LAME header
// gives the encoder's padding and whose packets are timed to the sample. Other codecs' stated
// lengths are kept (their packets' times do not place the sound's end as exactly).
bool measuresSoundEnd(const AVFormatContext* format, int stream);

// The end of the stream's last packet less the samples its codec is told to drop there, in
// the stream's time base, read from the packets of the file's last seconds; AV_NOPTS_VALUE
// when they cannot be read. Leaves the demuxer wherever that reading ended.
std::int64_t soundEndTimestamp(AVFormatContext* format, int stream);

// The length to report for a stream stated as `stated` seconds whose sound runs from
// timestamp `origin` to `end`: the sound's own length where it ends a little short of the
// stated one (the encoder's padding); the stated length otherwise. A file whose data ends a
// second or more early (cut short in a copy) keeps its stated length, so that its player sees
// the sound stop before it and says so.
double soundLength(double stated, AVFormatContext* format, int stream, std::int64_t origin,
                   std::int64_t end);

}  // namespace platform::media
