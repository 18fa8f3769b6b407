#pragma once
// What the video window asks of the desktop while it presents a video: the presentation
// mode of the system's menu bar and dock, keeping the display awake, and hiding the mouse
// pointer. Linux desktops give applications no say over their panels, so the mode is only
// kept; the display is kept awake through the desktop's screensaver service on the session
// bus (org.freedesktop.ScreenSaver), when there is one. The pointer is hidden until the
// mouse next moves. Reached through Seam<platform::VideoPresentation>, whose default is this
// class itself; tests install a double. Main thread only.

#include <memory>

class QObject;

namespace platform {

class VideoPresentation {
  public:
    VideoPresentation();
    virtual ~VideoPresentation();

    // 0 normal, 1 dock suppressed, 3 menu bar and dock hidden.
    virtual void setSystemUIMode(int mode);
    virtual int systemUIMode() const { return mode_; }
    // While true, neither the system nor the display should sleep when idle.
    virtual void setPresentingVideo(bool presenting);
    virtual bool presentingVideo() const { return presenting_; }
    // Hides the mouse pointer until the mouse moves.
    virtual void obscureCursor();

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
