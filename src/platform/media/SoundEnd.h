#pragma once
// Where the sound of a file's audio stream ends, as a straight decode hands it out. A
// container's stated length of an MP3 counts the encoder's delay and padding, which the
// decoder drops (FFmpeg honours the LAME header): the sound ends some tens of milliseconds
// before that length, and a length taken from the container put a track's end, and the segue
// placed by it, after its last sample. A file cut short in a copy (its header, a Xing frame,
// a FLAC STREAMINFO, an MP4 index, an AIFF COMM chunk, still giving the whole length) has its
// sound end where its data stops, often far before the stated length.
#include <cstdint>

struct AVFormatContext;

namespace platform::media {

// A stream whose data ends further than this before the length it states was cut short: the
// length that counts is where its sound ends. Within it, the stated length stands (bar an
// MP3's, below): an encoder's padding, a last frame's rounding.
constexpr double kCutShortSeconds = 1.0;

// Whether a stream stated as `stated` seconds whose sound ends after `played` was cut short.
inline bool cutShort(double stated, double played) {
    return played > 0 && stated - played > kCutShortSeconds;
}

// Whether the data of a stream the open found `length` seconds long, which stopped decoding at
// `stopped` while it was read (a read error, or its end: the file changed since the open), now
// ends there. Its very start counts: a file that gives nothing from where it was started ends
// where it was started, not at the length its open found.
inline bool stoppedShort(double length, double stopped) {
    return stopped >= 0 && length - stopped > kCutShortSeconds;
}

// The length in seconds the file's header states for the stream: `read`, the container's
// reading, but for a WAV file of PCM the length its data chunk's size gives (the container
// reads a WAV file by its size on disk, which a cut takes from it). Leaves the file's reading
// where it was.
double statedSeconds(AVFormatContext* format, int stream, double read);

// Whether the stream's length is an estimate from its bit rate (an MP3 without its length
// frame): a whole file of a varying bit rate may end tens of seconds before it. Sound whose
// every second takes the same bytes (PCM) is measured exactly by its size.
bool lengthEstimated(const AVFormatContext* format, int stream);

// Whether the sound's end is read from the file's last packets (soundEndTimestamp): for a
// stream of a known stated length, but in an Ogg file, which states none (its length is read
// from its last page, where its data ends).
bool measuresSoundEnd(const AVFormatContext* format, int stream, double statedSeconds);

// The end of the last frame the stream's codec decodes from the file's last packets, in the
// stream's time base (the drops its packets tell the codec, an MP3's padding, taken off);
// AV_NOPTS_VALUE when they cannot be read or are not read. `statedSeconds` is the length the file
// states; where the file holds no packet near that end (its data stops early and its container
// cannot seek to where it stops), the last stretch that holds packets is found first. The codec
// errors a play stops at end the reading there too, so the end is where a play of the file ends.
// Leaves the demuxer wherever that reading ended.
std::int64_t soundEndTimestamp(AVFormatContext* format, int stream, double statedSeconds);

// The length to report for a stream stated as `stated` seconds whose sound runs from
// timestamp `origin` to `end`: where its sound ends when it was cut short, and for an MP3
// also where it ends a little short (the encoder's padding); the stated length otherwise
// (other codecs' decodes may run on into their last frame's padding, past the stated end).
double soundLength(double stated, AVFormatContext* format, int stream, std::int64_t origin,
                   std::int64_t end);

}  // namespace platform::media
