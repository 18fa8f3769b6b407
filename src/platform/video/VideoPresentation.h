#pragma once
// What the video window asks of the desktop while it presents a video: the presentation
// mode of the system's menu bar and dock, keeping the display awake, and hiding the mouse
// pointer. Linux desktops give applications no say over their panels, so the mode is only
// kept; the display is kept awake through the desktop's screensaver service on the session
// bus (org.freedesktop.ScreenSaver), when there is one. The pointer is hidden until the
// mouse next moves. Reached through Seam<platform::VideoPresentation>; the desktop's
// presentation below is its default, and the program installs one of its own at start-up;
// tests install a double. Main thread only.

#include <memory>

#include "platform/Seam.h"

class QObject;

namespace platform {

class VideoPresentation {
  public:
    virtual ~VideoPresentation();

    // 0 normal, 1 dock suppressed, 3 menu bar and dock hidden.
    virtual void setSystemUIMode(int mode) = 0;
    virtual int systemUIMode() const = 0;
    // While true, neither the system nor the display should sleep when idle.
    virtual void setPresentingVideo(bool presenting) = 0;
    virtual bool presentingVideo() const = 0;
    // Hides the mouse pointer until the mouse moves.
    virtual void obscureCursor() = 0;
};

// The desktop's presentation: the mode kept, the screensaver service asked, the pointer
// blanked until the mouse moves.
class VideoPresentationDefaults : public VideoPresentation {
  public:
    VideoPresentationDefaults();
    ~VideoPresentationDefaults() override;

    void setSystemUIMode(int mode) override;
    int systemUIMode() const override { return mode_; }
    void setPresentingVideo(bool presenting) override;
    bool presentingVideo() const override { return presenting_; }
    void obscureCursor() override;

  private:
    int mode_ = 0;
    bool presenting_ = false;
    // The screensaver service's cookie while an inhibit is held (0 for none).
    unsigned int inhibitCookie_ = 0;
    // Counts requests, so that a late inhibit answer after the presentation ended is undone.
    unsigned int inhibitGeneration_ = 0;
    // Receives the bus answers; going with this object, it drops answers still on the way.
    // (The bus releases a held inhibit itself when the program ends.)
    std::unique_ptr<QObject> answers_;
};

}  // namespace platform

template <>
struct SeamDefault<platform::VideoPresentation> {
    using type = platform::VideoPresentationDefaults;
};
