#pragma once
// What the video window asks of the desktop while it presents a video besides keeping the
// machine and the display awake (the video reason of the system activities): the presentation
// mode of the system's menu bar and dock, and hiding the mouse pointer. Linux desktops give
// applications no say over their panels, so the mode is only kept. The pointer is hidden until
// the mouse next moves. Reached through Seam<platform::VideoPresentation>; the desktop's
// presentation below is its default, and the program installs one of its own at start-up;
// tests install a double. Main thread only.

#include "platform/Seam.h"

namespace platform {

class VideoPresentation {
  public:
    virtual ~VideoPresentation();

    // 0 normal, 1 dock suppressed, 3 menu bar and dock hidden.
    virtual void setSystemUIMode(int mode) = 0;
    virtual int systemUIMode() const = 0;
    // Hides the mouse pointer until the mouse moves.
    virtual void obscureCursor() = 0;
};

// The desktop's presentation: the mode kept, the pointer blanked until the mouse moves.
class VideoPresentationDefaults : public VideoPresentation {
  public:
    void setSystemUIMode(int mode) override;
    int systemUIMode() const override { return mode_; }
    void obscureCursor() override;

  private:
    int mode_ = 0;
};

}  // namespace platform

template <>
struct SeamDefault<platform::VideoPresentation> {
    using type = platform::VideoPresentationDefaults;
};
