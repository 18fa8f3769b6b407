/*
 * Adapts the player host to the VideoOutput interface, so that the video modes need not know the
 * playback engine. It holds no state of its own: modes and visibility are read from and written to
 * the host.
 */
#pragma once
// The video modes' output on the program's player host (made on first use).
#include "app/VideoModes.h"

class PlayerHostVideoOutput final : public VideoOutput {
  public:
    std::int64_t vidshow() override;
    void setVidshow(std::int64_t mode) override;
    std::int64_t lastPlayerVisible() override;
    void ChangeVidSize(std::int64_t mode, std::int64_t width, std::int64_t height) override;
    void showMe() override;
    void hideMe() override;
    void showMenuBar(bool show) override;
    void showPlayerView(std::int64_t index) override;
    void playPlayer(std::int64_t index) override;
    void stopPlayer(std::int64_t index) override;
    bool playerHasVideo(std::int64_t index) override;
    void closeWindow() override;
};
