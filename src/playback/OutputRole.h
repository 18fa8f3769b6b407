#pragma once
// Output roles as the engines take them. A caller names a role ("outPlay", "outCue",
// "outHot" or a device name); the player host turns it into a device and channel pair.
// An engine that plays (Play, SetRate) before anyone chose its output routes itself to the
// default role first and, after its own command, has the mixer re-apply the crossfader for
// the new output.
#include <QString>
#include <cstdint>

class MyPlayer;

namespace outputrole {

struct Resolved {
    QString role;  // as the host rewrote it (a following sound-effects output)
    QString deviceName;
    std::int64_t channel = 0;
    std::uint32_t deviceID = 0;
};

// The host's device for a role and channel pair.
Resolved resolve(const QString& role, std::int64_t channel);

// Tells the audio engine the channels that the program, cue and hot keys outputs route to on
// their devices, so that a device's stream opens with all of them (and a second output never
// has to reopen it while the first plays). The engines that play in this process call it
// whenever they route.
void reserveRoutedChannels();

// The first-use routing of Play and SetRate: routes the player to the default role when
// outputSet is false; finish() then, after the call's own command, refreshes the mixer.
class FirstUse {
  public:
    FirstUse(MyPlayer& player, bool outputSet);
    bool routed() const { return routed_; }
    void finish() const;

  private:
    bool routed_ = false;
};

}  // namespace outputrole
