#include "playback/AVEngineServices.h"

#include <QDebug>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "library/tags/FLACMetadata.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/audio/AudioEngine.h"
#include "platform/media/MediaProbe.h"
#include "platform/stream/StreamUrl.h"

namespace {

// The row of the device of that name in the device list, -1 when it is not listed.
std::int64_t deviceRow(const QStringList& rows, const QString& name) {
    if (name.isEmpty()) return -1;
    return rows.indexOf(name);
}

}  // namespace

AVEngineServices::~AVEngineServices() = default;

QString AVEngineServices::sameAsCurrentSongCode() { return QStringLiteral("sameAsCurrentSong"); }
QString AVEngineServices::sameAsNextSongCode() { return QStringLiteral("sameAsNextSong"); }

bool AVEngineServices::MP3PatchEnabled() {
    return encodedecode::resRead(SettingsIds::Mp3FixAtStartup) == QLatin1String("1");
}
bool AVEngineServices::discreteoutput() { return false; }
QString AVEngineServices::outprogram() {
    return encodedecode::resRead(SettingsIds::PlaylistOutputDevice);
}
QString AVEngineServices::outcue() { return encodedecode::resRead(SettingsIds::CueOutputDevice); }
QString AVEngineServices::outHotKeys() {
    return encodedecode::resRead(SettingsIds::HotKeyOutputDevice);
}
std::int64_t AVEngineServices::deckCurrentChannel() { return -1; }
std::int64_t AVEngineServices::deckNextChannel() { return -1; }
std::int64_t AVEngineServices::controllerLeftChannel() { return 4; }
std::int64_t AVEngineServices::controllerRightChannel() { return 1; }

QStringList AVEngineServices::plistOutPopRows() {
    QStringList rows;
    for (const AudioDeviceInfo& d : AudioEngine::instance().outputDevices()) rows << d.name;
    return rows;
}
std::int64_t AVEngineServices::plistOutPopIndex() {
    return deviceRow(plistOutPopRows(), outprogram());
}
std::int64_t AVEngineServices::cueOutPopIndex() { return deviceRow(plistOutPopRows(), outcue()); }
std::int64_t AVEngineServices::hotkeyOutPopIndex() {
    const QString hot = outHotKeys();
    if (hot == sameAsCurrentSongCode() || hot == TR::TRSameAsCurrentSong()) return 0;
    if (hot == sameAsNextSongCode() || hot == TR::TRSameAsNextSong()) return 1;
    const std::int64_t row = deviceRow(plistOutPopRows(), hot);
    return row < 0 ? -1 : row + 2;
}
std::int64_t AVEngineServices::plistOutPopChanIndex() {
    return encodedecode::resRead(SettingsIds::PlaylistOutputChannel).toLongLong();
}
std::int64_t AVEngineServices::cueOutPopChanIndex() {
    return encodedecode::resRead(SettingsIds::CueOutputChannel).toLongLong();
}
std::vector<std::int64_t> AVEngineServices::outDeviceIDs() {
    std::vector<std::int64_t> ids;
    for (const AudioDeviceInfo& d : AudioEngine::instance().outputDevices()) ids.push_back(d.id);
    return ids;
}

MyPlayer* AVEngineServices::editorPlayer() { return nullptr; }
void AVEngineServices::reapplyTrebleKnobs() {}
void AVEngineServices::mixerPanClick(bool) {}
void AVEngineServices::redrawDeckWaves() {}
bool AVEngineServices::videoAlwaysOnChecked() { return false; }
bool AVEngineServices::hideMenubarWhenFullChecked() { return false; }
bool AVEngineServices::playlistStarted() { return false; }
void AVEngineServices::checkVideoModeMenu(std::int64_t) {}
void AVEngineServices::debugLog(const QString& text) { qDebug().noquote() << text; }

bool AVEngineServices::isStreamingURL(const QString& text) {
    const QString t = text.trimmed();
    return streamurl::isStreamUrl(t) || t.startsWith(QLatin1String("feed:"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("rss:"), Qt::CaseInsensitive);
}
QString AVEngineServices::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url) {
    return url;
}

double AVEngineServices::lengthNativeSeconds(const QFileInfo& file, std::int64_t record) {
    if (zuDbMod::hasZuData() && record != 0)
        return zuDbMod::zuData().lengthNativeSeconds(file, record, 0);
    const auto facts = platform::media::probe(file.absoluteFilePath());
    return facts.opened ? facts.durationSeconds : -1;
}
bool AVEngineServices::isVideo(std::int64_t record) { return zuDbMod::zuData().isVideo(record, 0); }
int AVEngineServices::FLACSampleRate(const QFileInfo& file) {
    return ReadTagsMod::FLACSampleRate(file.absoluteFilePath());
}
