#pragma once
// The now-playing title overlay of the main window. Made as a child of the window by
// `attach` during the opening; the options window "Overlay Options" is made, hidden, at
// the first reference (Video > Overlay Options..., or the video window asking whether the
// overlay is on). While it lives it serves the overlay the playing track, the cover view,
// the play log and the player host's video window, answers the menu command, and stores
// the options at quit. Main thread.
#include <QObject>
#include <memory>

#include "media/titles/VideoTitlesHost.h"

class form1;
class VideoTitleOptions;

class FormVideoTitles final : public QObject, public VideoTitlesHost {
    Q_OBJECT

  public:
    static FormVideoTitles& attach(form1& window);
    static FormVideoTitles* of(const form1& window);
    ~FormVideoTitles() override;

    // The options window, made at the first call.
    VideoTitleOptions& options();
    bool made() const { return options_ != nullptr; }

    // What the video window asks for.
    bool overlayOn();
    bool overlayExists() const;
    void showOverlay();
    void setOverlayVisible(bool visible);

    // VideoTitlesHost
    std::int64_t currentPlayingRecord() override;
    TrackTexts trackTexts(std::int64_t record) override;
    bool coverShown() override;
    bool playLogWritePending() override;
    QString nowPlayingPicture(std::int64_t record) override;
    bool excludedFromLogging(std::int64_t record) override;
    QWidget* videoWindow() override;
    bool videoShowing() override;

  private:
    explicit FormVideoTitles(form1& window);
    void registerCommands();

    form1& w_;
    std::unique_ptr<VideoTitleOptions> options_;
};
