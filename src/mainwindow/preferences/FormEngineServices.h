#pragma once
// What the player host reads and does in the main window, installed by the window's outputs
// while they live: the outputs (OutputHostServices), the MP3 switch, the playlist's state,
// the mixer's crossfader, the decks' waveforms and the Video menu's marks, and the player
// host's own answers on streams and media files. Three stay the defaults until what they
// reach is built: the track editor's preview player (none), the mixer's equaliser (nothing
// to send again) and the stream-address resolver of the transfers (the address unchanged).
#include "preferences/outputs/OutputHostServices.h"

class form1;

class FormEngineServices final : public OutputHostServices {
  public:
    FormEngineServices(form1& window, OutputRoutingHost& host, OutputDevicesPage& page)
        : OutputHostServices(host, page), w_(window) {}

    bool MP3PatchEnabled() override;
    void mixerPanClick(bool fire) override;
    void reapplyTrebleKnobs() override;
    void redrawDeckWaves() override;
    bool videoAlwaysOnChecked() override;
    bool hideMenubarWhenFullChecked() override;
    bool playlistStarted() override;
    void checkVideoModeMenu(std::int64_t vidshow) override;
    void debugLog(const QString& text) override;
    bool isStreamingURL(const QString& text) override;
    double lengthNativeSeconds(const QFileInfo& file, std::int64_t record) override;
    bool isVideo(std::int64_t record) override;
    int FLACSampleRate(const QFileInfo& file) override;

  private:
    form1& w_;
};
