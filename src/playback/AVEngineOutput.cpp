// Output routing: an output role into a device name, a channel pair and a device ID.
#include "core/TR.h"
#include "playback/AVEngine.h"
#include "playback/AVEngineServices.h"

namespace {

// The hot keys output follows a deck when it holds one of the two "Same as" rows: their
// language-neutral codes, or the row texts in the language the program runs in.
bool isSameAsCurrentSong(const QString& value) {
    return value == AVEngineServices::sameAsCurrentSongCode() || value == TR::TRSameAsCurrentSong();
}
bool isSameAsNextSong(const QString& value) {
    return value == AVEngineServices::sameAsNextSongCode() || value == TR::TRSameAsNextSong();
}

}  // namespace

void AVEngine::getDivertOutputProxyKey(QString& key, QString& deviceName, std::int64_t& channel,
                                       std::uint32_t& deviceID) {
    AVEngineServices& svc = Seam<AVEngineServices>::get();
    const QString play = QStringLiteral("outPlay");
    const QString cue = QStringLiteral("outCue");
    const QString hot = QStringLiteral("outHot");

    if (key == hot) {
        const QString hotKeys = svc.outHotKeys();
        if (isSameAsCurrentSong(hotKeys)) {
            key = play;
            if (svc.discreteoutput()) {
                const std::int64_t current = svc.deckCurrentChannel();
                if (current >= 0 && current == svc.controllerRightChannel()) key = cue;
            }
        } else if (isSameAsNextSong(hotKeys)) {
            key = cue;
            if (svc.discreteoutput()) {
                const std::int64_t next = svc.deckNextChannel();
                if (next >= 0 && next == svc.controllerLeftChannel()) key = play;
            }
        }
    }

    std::int64_t row = -1;
    if (key == play) {
        deviceName = svc.outprogram();
        row = svc.plistOutPopIndex();
        channel = svc.plistOutPopChanIndex();
    } else if (key == cue) {
        deviceName = svc.outcue();
        row = svc.cueOutPopIndex();
        channel = svc.cueOutPopChanIndex();
    } else if (key == hot) {
        deviceName = svc.outHotKeys();
        row = svc.hotkeyOutPopIndex() - 2;
        channel = 0;
    } else {
        deviceName = key;
        const QStringList rows = svc.plistOutPopRows();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i] == key) row = i;
        channel = 0;
    }
    // A device that is not listed takes the program output's device.
    if (row == -1) row = svc.plistOutPopIndex();
    const std::vector<std::int64_t> ids = svc.outDeviceIDs();
    if (row >= 0 && row < static_cast<std::int64_t>(ids.size()))
        deviceID = static_cast<std::uint32_t>(ids[static_cast<std::size_t>(row)]);
}
