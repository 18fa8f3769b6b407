#pragma once
// The end-of-playback dispatcher of the AVAudioPlayer engines: the platform reports that one
// of the program's audio players played to its end, and the notice goes to every
// AVAudioPlayer element of the player host in index order; the element that owns the
// finished player reacts, the others ignore it. Main thread only.
#include <cstdint>

class AVEngine;

// What an AVAudioPlayer engine offers the dispatcher. `player` names the platform player
// that reached its end.
class AVAudioPlayerEndListener {
  public:
    virtual ~AVAudioPlayerEndListener();
    virtual void PlayerEndedEvent(const void* player) = 0;
};

class myAVFoundataion {
  public:
    explicit myAVFoundataion(AVEngine& host) : host_(host) {}

    // The platform's did-finish-playing notice; `successfully` is not used.
    void Event_audioPlayerDidFinishPlaying(const void* player, bool successfully);

    // The highest index of the host's AVAudioPlayer engines, -1 while not counted (or none).
    std::int64_t highestIndex() const { return highest_; }

  private:
    AVEngine& host_;
    std::int64_t highest_ = -1;
};
