#pragma once
// What the player host reads and does in the main window, installed by the window's outputs
// while they live: the outputs (OutputHostServices), the MP3 switch, the playlist's state,
// the mixer's crossfader, the decks' waveforms and the Video menu's marks, and the player
// host's own answers on streams and media files, the transfers' stream heuristic and
// feed/playlist resolver, the mixer's equaliser sent again, and the track editor's movie
// player, which serves slot 5 while the host runs it on its movie engine.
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
    QString GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url) override;
    double lengthNativeSeconds(const QFileInfo& file, std::int64_t record) override;
    bool isVideo(std::int64_t record) override;
    MyPlayer* editorPlayer() override;
    int FLACSampleRate(const QFileInfo& file) override;

  private:
    form1& w_;
};
