/*
 * Lists the sound cards' playback devices and compares two such lists to tell whether a named
 * output has gone or has newly come. The caller keeps the earlier list; stillThere and cameSince
 * take the card and device numbers from the name through hardwareOf and look them up in the lists.
 * Where the name or the lists do not settle it, both answer that nothing changed.
 */
#include "platform/audio/AlsaPlaybackDevices.h"

#include <alsa/asoundlib.h>

#include <QRegularExpression>
#include <algorithm>

namespace alsadevices {

std::vector<PlaybackDevice> playbackDevices() {
    std::vector<PlaybackDevice> found;
    snd_ctl_card_info_t* info = nullptr;
    snd_pcm_info_t* pcm = nullptr;
    if (snd_ctl_card_info_malloc(&info) < 0) return found;
    if (snd_pcm_info_malloc(&pcm) < 0) {
        snd_ctl_card_info_free(info);
        return found;
    }
    // -1 asks for the first card, and ALSA sets it back to -1 after the last one.
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0) {
        snd_ctl_t* ctl = nullptr;
        const QByteArray name = "hw:" + QByteArray::number(card);
        if (snd_ctl_open(&ctl, name.constData(), 0) < 0) continue;
        const QString cardName = snd_ctl_card_info(ctl, info) >= 0
                                     ? QString::fromUtf8(snd_ctl_card_info_get_name(info))
                                     : QString();
        int device = -1;
        while (snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0) {
            snd_pcm_info_set_device(pcm, unsigned(device));
            snd_pcm_info_set_subdevice(pcm, 0);
            snd_pcm_info_set_stream(pcm, SND_PCM_STREAM_PLAYBACK);
            // The query fails for a device without a playback stream, which keeps capture-only
            // devices out.
            if (snd_ctl_pcm_info(ctl, pcm) >= 0) found.push_back({card, device, cardName});
        }
        snd_ctl_close(ctl);
    }
    snd_pcm_info_free(pcm);
    snd_ctl_card_info_free(info);
    return found;
}

bool hardwareOf(const QString& deviceName, int& card, int& device) {
    // Anchored at the end: "USB Audio: Desk (hw:1,0)" gives card 1, device 0. Without a match the
    // caller's numbers stay untouched.
    static const QRegularExpression hardware(QStringLiteral("\\(hw:(\\d+),(\\d+)\\)\\s*$"));
    const QRegularExpressionMatch m = hardware.match(deviceName.trimmed());
    if (!m.hasMatch()) return false;
    card = m.captured(1).toInt();
    device = m.captured(2).toInt();
    return true;
}

namespace {

bool contains(const std::vector<PlaybackDevice>& devices, const PlaybackDevice& d) {
    return std::find(devices.begin(), devices.end(), d) != devices.end();
}

}  // namespace

bool stillThere(const QString& deviceName, const std::vector<PlaybackDevice>& listed,
                const std::vector<PlaybackDevice>& now) {
    int card = 0, device = 0;
    if (!hardwareOf(deviceName, card, device)) return true;
    const auto at = std::find_if(listed.begin(), listed.end(), [&](const PlaybackDevice& d) {
        return d.card == card && d.device == device;
    });
    // The card name counts too: if 1,0 was listed as "USB Audio" and is now "Webcam", the old
    // output is gone.
    return at == listed.end() || contains(now, *at);
}

bool cameSince(const QString& deviceName, const std::vector<PlaybackDevice>& listed,
               const std::vector<PlaybackDevice>& now) {
    int card = 0, device = 0;
    if (!hardwareOf(deviceName, card, device)) return false;
    for (const PlaybackDevice& d : now)
        if (d.card == card && d.device == device)
            return !contains(listed, d) && !d.cardName.isEmpty() &&
                   deviceName.startsWith(d.cardName + QStringLiteral(": "), Qt::CaseInsensitive);
    return false;
}

}  // namespace alsadevices
