#pragma once
// What the video window reaches of the main window: its MP3 switch and current deck, the
// segue (so that the video window's keys segue like the main window's), the menus' items and
// the sound-effect hot keys, the now-playing title overlay, and whether the ambient video
// playlist runs.
#include "playback/VideoWindowServices.h"

class form1;

class FormVideoWindowServices final : public VideoWindowServices {
  public:
    explicit FormVideoWindowServices(form1& window);
    ~FormVideoWindowServices() override;
    FormVideoWindowServices(const FormVideoWindowServices&) = delete;
    FormVideoWindowServices& operator=(const FormVideoWindowServices&) = delete;

    bool MP3PatchEnabled() override;
    std::optional<std::int64_t> currentDeckChannel() override;
    bool disableCommandSpaceSegue() override;
    void segway_click() override;
    std::optional<std::int64_t> hotkeyRecord(const QString& key) override;
    void playSoundEffect(std::int64_t record) override;
    bool menuItemChecked(const QString& name) override;
    QString menuItemText(const QString& name) override;
    void enableMenuItem(const QString& name) override;
    bool titleOverlayOn() override;
    bool titleOverlayExists() override;
    void ShowNowPlayingOverlay() override;
    void setTitleOverlayVisible(bool visible) override;
    bool ambientPlaylistRunning() override;

  private:
    form1& w_;
};
