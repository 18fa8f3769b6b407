#pragma once
// Decodes one audio file with FFmpeg into interleaved float stereo at the engine's rate.
// A mono file feeds both channels at full level; more channels are mixed down. FFmpeg
// honours the files' gapless data (encoder delay and padding), so nothing in the file is
// ever changed to play it. Not thread-safe: one thread uses an open decoder at a time.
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
    // Length in seconds as the file states it (0 when unknown).
    double duration() const { return duration_; }
    // The container's overall estimate, a second view of the length (0 when unknown).
    double containerDuration() const { return containerDuration_; }
    // The picture size of the file's first video stream as its container states it (a
    // movie's sound is opened through the same container); 0 by 0 without video. Attached
    // cover pictures are not video.
    QSize pictureSize() const { return pictureSize_; }

    // Writes up to maxFrames stereo frames; returns the count, 0 at the end, -1 on error.
    int read(float* out, int maxFrames);
    // Moves to an exact output frame (sample-accurate: decodes from before it and drops).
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
    bool decodeMore();
    bool convert(AVFrame* frame);
    static int interruptCallback(void* opaque);

    AVFormatContext* format_ = nullptr;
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
    double containerDuration_ = 0;
    QSize pictureSize_;
    bool silenceForPictures_ = false;
    std::int64_t silentFrames_ = -1;  // the length of the silence; -1: the file has sound
    bool eof_ = false;
    bool flushed_ = false;
    std::int64_t position_ = 0;
    std::int64_t dropUntil_ = -1;  // after a seek: output frames before this are dropped
    std::vector<float> pending_;   // converted stereo frames not yet handed out
    std::size_t pendingOffset_ = 0;
    std::vector<float> convertBuf_;
    QString error_;
    std::int64_t deadlineNs_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
};
