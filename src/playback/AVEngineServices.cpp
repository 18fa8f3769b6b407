/*
 * Answers the player host from stored settings and the audio engine when no windows are there to
 * ask. The output names come from settings, and the row methods look those names up in the device
 * list. That list and the ID list walk the same engine devices in the same order, so a row found
 * in one indexes the other. Nothing is cached here: each call reads again. Stream, length, video
 * and FLAC questions pass to free functions that need no object.
 */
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
    // An output that was never set counts as no device, even if the engine lists one with an empty
    // name.
    if (name.isEmpty()) return -1;
    // The match is exact and case-sensitive; when two devices share a name, the first row wins.
    return rows.indexOf(name);
}

}  // namespace

AVEngineServices::~AVEngineServices() = default;

QString AVEngineServices::sameAsCurrentSongCode() { return QStringLiteral("sameAsCurrentSong"); }
QString AVEngineServices::sameAsNextSongCode() { return QStringLiteral("sameAsNextSong"); }

bool AVEngineServicesDefaults::MP3PatchEnabled() {
    // Any text other than exactly "1", including an empty setting, means off.
    return encodedecode::resRead(SettingsIds::Mp3FixAtStartup) == QLatin1String("1");
}
// While this is false, getDivertOutputProxyKey maps the current song to the play output and the
// next song to the cue output without consulting the deck channels.
bool AVEngineServicesDefaults::discreteoutput() { return false; }
QString AVEngineServicesDefaults::outprogram() {
    return encodedecode::resRead(SettingsIds::PlaylistOutputDevice);
}
QString AVEngineServicesDefaults::outcue() {
    return encodedecode::resRead(SettingsIds::CueOutputDevice);
}
QString AVEngineServicesDefaults::outHotKeys() {
    return encodedecode::resRead(SettingsIds::HotKeyOutputDevice);
}
std::int64_t AVEngineServicesDefaults::deckCurrentChannel() { return -1; }
std::int64_t AVEngineServicesDefaults::deckNextChannel() { return -1; }
std::int64_t AVEngineServicesDefaults::controllerLeftChannel() { return 4; }
std::int64_t AVEngineServicesDefaults::controllerRightChannel() { return 1; }

QStringList AVEngineServicesDefaults::plistOutPopRows() {
    QStringList rows;
    for (const AudioDeviceInfo& d : AudioEngine::instance().outputDevices()) rows << d.name;
    return rows;
}
std::int64_t AVEngineServicesDefaults::plistOutPopIndex() {
    return deviceRow(plistOutPopRows(), outprogram());
}
std::int64_t AVEngineServicesDefaults::cueOutPopIndex() {
    return deviceRow(plistOutPopRows(), outcue());
}
std::int64_t AVEngineServicesDefaults::hotkeyOutPopIndex() {
    const QString hot = outHotKeys();
    // The two "Same as" rows come before the devices in this list, so they are tested before any
    // device name is looked up.
    if (hot == sameAsCurrentSongCode() || hot == TR::TRSameAsCurrentSong()) return 0;
    if (hot == sameAsNextSongCode() || hot == TR::TRSameAsNextSong()) return 1;
    const std::int64_t row = deviceRow(plistOutPopRows(), hot);
    // Device rows shift by two: device 3 becomes row 5, and getDivertOutputProxyKey subtracts 2
    // again. A missing device must stay -1, since adding 2 would give 1, the next-song row.
    return row < 0 ? -1 : row + 2;
}
std::int64_t AVEngineServicesDefaults::plistOutPopChanIndex() {
    // Empty or non-numeric text converts to 0, the first row.
    return encodedecode::resRead(SettingsIds::PlaylistOutputChannel).toLongLong();
}
std::int64_t AVEngineServicesDefaults::cueOutPopChanIndex() {
    return encodedecode::resRead(SettingsIds::CueOutputChannel).toLongLong();
}
std::vector<std::int64_t> AVEngineServicesDefaults::outDeviceIDs() {
    std::vector<std::int64_t> ids;
    // Sorting or filtering here but not in plistOutPopRows would pair a name with another device's
    // ID.
    for (const AudioDeviceInfo& d : AudioEngine::instance().outputDevices()) ids.push_back(d.id);
    return ids;
}

MyPlayer* AVEngineServicesDefaults::editorPlayer() { return nullptr; }
void AVEngineServicesDefaults::reapplyTrebleKnobs() {}
void AVEngineServicesDefaults::mixerPanClick(bool) {}
void AVEngineServicesDefaults::redrawDeckWaves() {}
bool AVEngineServicesDefaults::videoAlwaysOnChecked() { return false; }
bool AVEngineServicesDefaults::hideMenubarWhenFullChecked() { return false; }
bool AVEngineServicesDefaults::playlistStarted() { return false; }
void AVEngineServicesDefaults::checkVideoModeMenu(std::int64_t) {}
// The namespace qualifier matters: a bare debugLog would find this method and recurse without end.
void AVEngineServicesDefaults::debugLog(const QString& text) { avengineservices::debugLog(text); }

bool AVEngineServicesDefaults::isStreamingURL(const QString& text) {
    return avengineservices::isStreamingURL(text);
}
QString AVEngineServicesDefaults::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url) {
    return url;
}

double AVEngineServicesDefaults::lengthNativeSeconds(const QFileInfo& file, std::int64_t record) {
    return avengineservices::lengthNativeSeconds(file, record);
}
bool AVEngineServicesDefaults::isVideo(std::int64_t record) {
    return avengineservices::isVideo(record);
}
int AVEngineServicesDefaults::FLACSampleRate(const QFileInfo& file) {
    return avengineservices::FLACSampleRate(file);
}

namespace avengineservices {

void debugLog(const QString& text) { qDebug().noquote() << text; }

bool isStreamingURL(const QString& text) {
    // Surrounding blanks would otherwise defeat the prefix tests; " RSS:x" counts as a stream.
    const QString t = text.trimmed();
    return streamurl::isStreamUrl(t) || t.startsWith(QLatin1String("feed:"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("rss:"), Qt::CaseInsensitive);
}

double lengthNativeSeconds(const QFileInfo& file, std::int64_t record) {
    // Record 0 stands for no library entry, so such a file is probed even when a library is
    // loaded.
    if (zuDbMod::hasZuData() && record != 0)
        return zuDbMod::zuData().lengthNativeSeconds(file, record, 0);
    const auto facts = platform::media::probe(file.absoluteFilePath());
    // -1 marks a file that could not be opened, distinct from a length of 0.
    return facts.opened ? facts.durationSeconds : -1;
}

bool isVideo(std::int64_t record) { return zuDbMod::zuData().isVideo(record, 0); }

int FLACSampleRate(const QFileInfo& file) {
    return ReadTagsMod::FLACSampleRate(file.absoluteFilePath());
}

}  // namespace avengineservices
