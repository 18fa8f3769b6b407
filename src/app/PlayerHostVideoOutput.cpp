/*
 * Forwards each video output call to the player host, which is fetched anew per call instead of
 * being kept. Starting and stopping first look up the player by index and do nothing when there is
 * none. The remaining calls pass their arguments on unchanged.
 */
#include "app/PlayerHostVideoOutput.h"

#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

std::int64_t PlayerHostVideoOutput::vidshow() { return avengine::host().vidshow; }
void PlayerHostVideoOutput::setVidshow(std::int64_t mode) { avengine::host().vidshow = mode; }
std::int64_t PlayerHostVideoOutput::lastPlayerVisible() {
    return avengine::host().lastPlayerVisible;
}
void PlayerHostVideoOutput::ChangeVidSize(std::int64_t mode, std::int64_t width,
                                          std::int64_t height) {
    avengine::host().ChangeVidSize(mode, width, height);
}
void PlayerHostVideoOutput::showMe() { avengine::host().showMe(); }
void PlayerHostVideoOutput::hideMe() { avengine::host().hideMe(); }
void PlayerHostVideoOutput::showMenuBar(bool show) { avengine::host().showMenuBar(show); }
void PlayerHostVideoOutput::showPlayerView(std::int64_t index) {
    avengine::host().showPlayerView(index);
}
void PlayerHostVideoOutput::playPlayer(std::int64_t index) {
    // The host may have no player at this index, so the pointer is tested before use; stopPlayer
    // does the same.
    if (MyPlayer* player = avengine::host().player(index)) player->Play();
}
void PlayerHostVideoOutput::stopPlayer(std::int64_t index) {
    if (MyPlayer* player = avengine::host().player(index)) player->Stop();
}
bool PlayerHostVideoOutput::playerHasVideo(std::int64_t index) {
    return avengine::host().playerHasVideo(index);
}
void PlayerHostVideoOutput::closeWindow() { avengine::host().close(); }
