#pragma once
// Where a player's sound is heard. A device keeps its sound queued for a while before it plays
// it, so the frame a player has just given is heard that much later: the audio thread notes,
// for each block of sound a player gives its device, when the block goes out (its callback's
// moment on the program's steady clock plus what the stream keeps queued) and the frames of the
// track it runs from and to; any thread asks which frame of the track is heard at a moment.
// Blocks in which the player gives no sound (paused, stopped, waiting for its decoder) are not
// noted, so a player that stands is heard where it stands once its last block has gone out.
// A player that sounds again after standing, or jumps, begins a new run of blocks: what it gave
// before is no longer asked for (it is heard from where it stood or jumped to).
//
// Lock-free: the audio thread never waits, and a reader that the writer overtakes reads again.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/audio/AudioBackend.h"

class HeardPlace {
  public:
    using Steady = AudioStream::Steady;

    // Audio thread: a block of `frames` frames at `rate` frames a second goes out at `at`,
    // running from track frame `from` to track frame `to`.
    void gave(Steady at, int frames, int rate, std::int64_t from, std::int64_t to);
    // Audio thread: the next block given begins a new run of sound (after a stand or a jump).
    void soundsAgain() { runStart_.store(written_.load(std::memory_order_relaxed)); }
    // Any thread: the track frame heard at `now`; none when every block noted has gone out by
    // then (the player is heard where it stands), or none was noted since it sounded again.
    std::optional<double> heardAt(Steady now) const;

  private:
    // A device's queue holds 200 ms or so, a few dozen blocks: the history holds far more.
    static constexpr std::uint64_t kBlocks = 256;
    struct Block {
        // 2n + 1 while block n is written, 2n + 2 once it is whole.
        std::atomic<std::uint64_t> version{0};
        std::atomic<std::int64_t> at{0}, end{0};  // steady clock counts
        std::atomic<std::int64_t> from{0}, to{0};
    };
    struct Read {
        std::int64_t at, end, from, to;
    };
    // Block n as written, none when it is being written or was written over.
    std::optional<Read> read(std::uint64_t n) const;

    std::array<Block, kBlocks> blocks_{};
    std::atomic<std::uint64_t> written_{0};   // blocks noted so far
    std::atomic<std::uint64_t> runStart_{0};  // the first block of the latest run of sound
};
