#pragma once
// What the player host reads and does in the windows above it: the main window's switches
// and output names, its decks, the preferences window's output lists, the track editor's
// preview player, the mixer, the menus and the diagnostic log, plus the stream-address
// services of the transfers module. The program installs its implementation at start-up
// through `Seam<AVEngineServices>`; until then AVEngineServicesDefaults serves: switches and
// output names from the numbered settings, the device lists from the audio engine, no
// editor, mixer or menus.
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/Seam.h"

class MyPlayer;

class AVEngineServices {
  public:
    virtual ~AVEngineServices();

    // Language-neutral codes of the two "Same as" rows of the hot keys output. The main
    // window keeps one of these (or a device name) as its hot keys output; the localized
    // row texts are also understood, for values stored by older versions.
    static QString sameAsCurrentSongCode();
    static QString sameAsNextSongCode();

    // form1.MP3PatchEnabled (default: setting 3371 reads "1").
    virtual bool MP3PatchEnabled() = 0;
    // form1.discreteoutput (default false).
    virtual bool discreteoutput() = 0;
    // form1.outprogram, outcue, outHotKeys (default: settings 3070, 3071, 3072).
    virtual QString outprogram() = 0;
    virtual QString outcue() = 0;
    virtual QString outHotKeys() = 0;
    // The player index (Channel) of form1.DeckCurrent, DeckNext, ControllerLeft and
    // ControllerRight; -1 when that deck does not exist. Defaults: -1, -1, 4, 1.
    virtual std::int64_t deckCurrentChannel() = 0;
    virtual std::int64_t deckNextChannel() = 0;
    virtual std::int64_t controllerLeftChannel() = 0;
    virtual std::int64_t controllerRightChannel() = 0;

    // The preferences window's output lists (zaRorur): the device rows of plistOutPop (the
    // same devices, in the same order, as outDeviceIDs), the selected row of plistOutPop,
    // cueOutPop and hotkeyOutPop (-1: none), the selected channel pair rows of
    // plistOutPopChan and cueOutPopChan, and the device IDs by row.
    // Defaults: the audio engine's output devices; the rows of the devices named by the
    // output names above; the channel rows from settings 3202 and 3203.
    virtual QStringList plistOutPopRows() = 0;
    virtual std::int64_t plistOutPopIndex() = 0;
    virtual std::int64_t cueOutPopIndex() = 0;
    virtual std::int64_t hotkeyOutPopIndex() = 0;
    virtual std::int64_t plistOutPopChanIndex() = 0;
    virtual std::int64_t cueOutPopChanIndex() = 0;
    virtual std::vector<std::int64_t> outDeviceIDs() = 0;

    // edit1.mp, the track editor's preview player; the editor is made when there is none yet
    // (the defaults: null, no editor).
    virtual MyPlayer* editorPlayer() = 0;
    // Assigns the mixer's right and then left treble knob its own value, which sends each
    // deck's equaliser to its player again (default: nothing).
    virtual void reapplyTrebleKnobs() = 0;
    // Mixer.pan_click(fire) on the main window's mixer, and the redraw of the decks'
    // waveforms (CurPos and loopWave of the current and the next deck); default: nothing.
    virtual void mixerPanClick(bool fire) = 0;
    virtual void redrawDeckWaves() = 0;
    // The Video menu's check items VideoAlwaysOn and VideoHideMenubarWhenFull, and
    // form1.playlistStarted (default false).
    virtual bool videoAlwaysOnChecked() = 0;
    virtual bool hideMenubarWhenFullChecked() = 0;
    virtual bool playlistStarted() = 0;
    // Checks the Video menu's open-mode item for the mode (1 always on, 2 always off, 3 with
    // a video track) and unchecks the two others (default: nothing).
    virtual void checkVideoModeMenu(std::int64_t vidshow) = 0;
    // debug.debug.log (default: the program's debug output).
    virtual void debugLog(const QString& text) = 0;

    // encodedecode.isStreamingURL and GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput. The
    // defaults take http, https, icy, feed and rss addresses as streams and resolve nothing.
    virtual bool isStreamingURL(const QString& text) = 0;
    virtual QString GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url) = 0;

    // zuDbData.lengthNativeSeconds(file, record, 0) (without a library: the file's own
    // probed length), zuDbData.isVideo(record, 0), ReadTagsMod.FLACSampleRate(file).
    virtual double lengthNativeSeconds(const QFileInfo& file, std::int64_t record) = 0;
    virtual bool isVideo(std::int64_t record) = 0;
    virtual int FLACSampleRate(const QFileInfo& file) = 0;
};

namespace avengineservices {
// What the player host knows of streams and media files without the windows above it, as
// the defaults answer and the program's implementation too: the program's debug output,
// http, https, icy, feed and rss addresses taken as streams, and the library's (or, for no
// record or no library, the file's own probed) length, video flag and FLAC sample rate.
void debugLog(const QString& text);
bool isStreamingURL(const QString& text);
double lengthNativeSeconds(const QFileInfo& file, std::int64_t record);
bool isVideo(std::int64_t record);
int FLACSampleRate(const QFileInfo& file);
}  // namespace avengineservices

// No windows: switches and output names from the numbered settings, the device lists from
// the audio engine, no editor, mixer or menus, no stream address resolved.
class AVEngineServicesDefaults : public AVEngineServices {
  public:
    bool MP3PatchEnabled() override;
    bool discreteoutput() override;
    QString outprogram() override;
    QString outcue() override;
    QString outHotKeys() override;
    std::int64_t deckCurrentChannel() override;
    std::int64_t deckNextChannel() override;
    std::int64_t controllerLeftChannel() override;
    std::int64_t controllerRightChannel() override;

    QStringList plistOutPopRows() override;
    std::int64_t plistOutPopIndex() override;
    std::int64_t cueOutPopIndex() override;
    std::int64_t hotkeyOutPopIndex() override;
    std::int64_t plistOutPopChanIndex() override;
    std::int64_t cueOutPopChanIndex() override;
    std::vector<std::int64_t> outDeviceIDs() override;

    MyPlayer* editorPlayer() override;
    void reapplyTrebleKnobs() override;
    void mixerPanClick(bool fire) override;
    void redrawDeckWaves() override;
    bool videoAlwaysOnChecked() override;
    bool hideMenubarWhenFullChecked() override;
    bool playlistStarted() override;
    void checkVideoModeMenu(std::int64_t vidshow) override;
    void debugLog(const QString& text) override;

    bool isStreamingURL(const QString& text) override;
    QString GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url) override;

    double lengthNativeSeconds(const QFileInfo& file, std::int64_t record) override;
    bool isVideo(std::int64_t record) override;
    int FLACSampleRate(const QFileInfo& file) override;
};
template <>
struct SeamDefault<AVEngineServices> {
    using type = AVEngineServicesDefaults;
};
