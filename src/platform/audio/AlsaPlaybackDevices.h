#pragma once
// The sound cards' playback devices as ALSA's control interface lists them, read without
// opening any of them, so that a stream that plays is never disturbed: the hardware outputs
// that PortAudio lists as "<card name>: <device name> (hw:C,D)". Capture devices (a
// microphone) are not among them.
#include <QString>
#include <vector>

namespace alsadevices {

struct PlaybackDevice {
    int card = 0;
    int device = 0;
    QString cardName;
    bool operator==(const PlaybackDevice&) const = default;
};

// The playback devices now, by card and device (none without sound cards).
std::vector<PlaybackDevice> playbackDevices();

// The card and device a device name ends with ("USB Audio: Desk (hw:1,0)"); false for the
// name of no card (a plug-in such as "pulse" or "default").
bool hardwareOf(const QString& deviceName, int& card, int& device);

// Whether the device of that name, listed when the playback devices were `listed`, is still
// there among those `now`: a plug-in always is, and so is a card's output ALSA did not tell of.
bool stillThere(const QString& deviceName, const std::vector<PlaybackDevice>& listed,
                const std::vector<PlaybackDevice>& now);

// Whether the card output of that name is among the playback devices `now` but was not among
// those `listed`: the same card and device, under the card name the name begins with
// ("<card name>: "), since another card at the same place is named after itself.
bool cameSince(const QString& deviceName, const std::vector<PlaybackDevice>& listed,
               const std::vector<PlaybackDevice>& now);

}  // namespace alsadevices
