#pragma once
// Decodes one audio file with FFmpeg into interleaved float stereo at the engine's rate.
// A mono file feeds both channels at full level; more channels are mixed down. FFmpeg
// honours the files' gapless data (encoder delay and padding), so nothing in the file is
// ever changed to play it. A seek hands out what a straight decode from the start hands out
// at that frame: the decoder starts again a little before it (a lossy codec's output settles
// only after a few frames: an MP3 frame's data begins in the frames before it, and each
// frame overlaps the one before), and what comes before the frame is dropped, placed by the
// decoded frames' timestamps. Not thread-safe: one thread uses an open decoder at a time.
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;
struct AVCodec;

class AudioDecoder {
  public:
    static constexpr int kOutputChannels = 2;

    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Whether the conversion from `inRate` to `outRate` interpolates between its filter's
    // phases (only where the rates' ratio does not fall on them exactly).
    static bool resamplerInterpolates(int inRate, int outRate);
    // Sets the conversion's filter on a resampler not yet initialised.
    static void setResamplerQuality(SwrContext* swr, int inRate, int outRate);

    // A file with pictures and no sound opens as silence as long as its pictures (a movie
    // player's silent clip); without this, such a file does not open. Set before open().
    void setSilenceForPictures(bool on) { silenceForPictures_ = on; }

    // Opens the file's best audio stream. Blocking I/O is given up after `timeoutMs`
    // (and whenever `cancel` becomes true), so a dead volume cannot hold the caller.
    bool open(const QString& path, int outputRate, int timeoutMs = 15000,
              const std::atomic<bool>* cancel = nullptr);
    bool isOpen() const { return codec_ != nullptr || silentFrames_ >= 0; }
    // Opened as the silence of a file without sound.
    bool silent() const { return silentFrames_ >= 0; }
    QString errorText() const { return error_; }

    int sourceChannels() const { return sourceChannels_; }
    int sourceRate() const { return sourceRate_; }
    int outputRate() const { return outputRate_; }
    // Length in seconds: where the decoded sound ends, when it ends a little short of the
    // length the file states (an MP3's encoder padding) or more than a second short (a file
    // whose data stops early, cut short in a copy); else the stated length (0 when unknown).
    double duration() const { return duration_; }
    // The length the file states, which its data falls short of where it was cut short. A
    // length estimated from the bit rate (an MP3 without its length frame) states nothing: a
    // whole file of a varying bit rate may end tens of seconds before it, uncut.
    double statedDuration() const { return statedDuration_; }
    bool lengthFromBitRate() const { return lengthFromBitRate_; }
    // Its data ends more than a second before the length it states.
    bool cutShort() const;
    // The container's overall estimate, a second view of the length (0 when unknown).
    double containerDuration() const { return containerDuration_; }
    // The picture size of the file's first video stream as its container states it (a
    // movie's sound is opened through the same container); 0 by 0 without video. Attached
    // cover pictures are not video.
    QSize pictureSize() const { return pictureSize_; }

    // Writes up to maxFrames stereo frames; returns the count, 0 at the end, -1 on error.
    int read(float* out, int maxFrames);
    // Moves to an output frame: read() then returns what a straight decode from the file's
    // start returns from that frame on.
    bool seek(std::int64_t frame);
    // Output frame of the next frame that read() returns.
    std::int64_t position() const { return position_; }

    // Applies a new I/O time limit from now (each blocking step gets this long).
    void armTimeout(int timeoutMs);

  private:
    // The file's pictures as silence of their length; false when it has no pictures of a
    // known length either.
    bool openSilence();
    int readSilence(float* out, int maxFrames);
    // Where a straight decode's frames lie in the stream: the first decoded frame's time,
    // and the earliest packet's, read once at the open.
    void readStart();
    bool rewind();
    // How far before a seek's frame the codec starts again (source samples).
    void choosePreRoll();
    // A seek's restart point: a source sample and the output frame it begins, on the
    // resampler's grid (where its phases repeat) so that the output's phases are the
    // straight decode's, far enough before `frame` for the resampler to settle.
    struct Restart {
        std::int64_t source = 0;
        std::int64_t output = 0;
    };
    Restart restartBefore(std::int64_t frame) const;
    Restart restartFrom(std::int64_t source) const;  // the first grid point from `source`
    bool seekStreamTo(std::int64_t source);
    bool resetDecoding(bool fromStart);
    bool openCodec();
    // The next decoded frame into frame_: 1 a frame, 0 the end of the stream, -1 an error.
    int receive();
    // After a seek, the first decoded frame that carries its time, into frame_; `source` is
    // set to its first sample. 1, 0 or -1 as for receive().
    int receivePlaced(std::int64_t& source);
    std::int64_t sourceSampleAt(std::int64_t timestamp) const;
    bool decodeMore();
    // What receive() gave: the frame taken (or the end of the stream), false on an error.
    bool takeReceived(int got);
    bool take(AVFrame* frame);
    bool convert(AVFrame* frame, int skip);
    static int interruptCallback(void* opaque);

    AVFormatContext* format_ = nullptr;
    const AVCodec* decoder_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int stream_ = -1;
    int sourceChannels_ = 0;
    int sourceRate_ = 0;
    int outputRate_ = 48000;
    int convertChannels_ = 2;  // 1 for mono sources, duplicated on output
    double duration_ = 0;
    double statedDuration_ = 0;
    bool lengthFromBitRate_ = false;
    double containerDuration_ = 0;
    QSize pictureSize_;
    bool silenceForPictures_ = false;
    std::int64_t silentFrames_ = -1;  // the length of the silence; -1: the file has sound
    bool eof_ = false;
    bool flushed_ = false;
    std::int64_t position_ = 0;
    std::int64_t dropUntil_ = -1;  // after a seek: output frames before this are dropped
    // The stream's time of a straight decode's first sample, and the earliest time a packet
    // of it carries (a codec's priming packets come before that sample); in the stream's
    // time base. Without timestamps (timed_ false) a seek trusts the stream's landing.
    std::int64_t originTs_ = 0;
    std::int64_t firstPacketTs_ = 0;
    bool timed_ = false;
    std::int64_t preRoll_ = 0;  // source samples decoded and dropped before a restart
    // The resampler's grid: this many source samples give this many output frames (0: its
    // phases repeat too far apart to restart on them).
    std::int64_t gridSource_ = 0;
    std::int64_t gridOutput_ = 0;
    std::int64_t nextSource_ = 0;     // source sample of the next decoded sample
    std::int64_t restartSource_ = 0;  // source samples before this are not converted
    std::vector<float> pending_;      // converted stereo frames not yet handed out
    std::size_t pendingOffset_ = 0;
    std::vector<float> convertBuf_;
    std::vector<const std::uint8_t*> skipPlanes_;  // a frame's planes from a sample on
    QString error_;
    std::int64_t deadlineNs_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
};
