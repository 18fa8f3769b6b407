#pragma once
// What the video window asks of the desktop while it presents a video: the presentation
// mode of the system's menu bar and dock, keeping the display awake, and hiding the mouse
// pointer. Linux desktops give applications no say over their panels, and the screensaver
// inhibit lives on D-Bus, which this build does not link, so the stand-in keeps the mode it
// was given and does nothing else there. The pointer is hidden until the mouse next moves.
// Main thread only.

namespace platform {

class VideoPresentation {
  public:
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
};

// The installed presentation service (a stand-in of the class above when none is).
VideoPresentation& videoPresentation();
// Installs one (not owned); nullptr goes back to the stand-in.
void setVideoPresentation(VideoPresentation* presentation);

}  // namespace platform
