#pragma once
// The window that lays the title page over the video: frameless, translucent, above the
// video window, never taking the keyboard or the mouse (clicks go through to the video).
// Its only content is the page view, which follows its size. It needs a compositing window
// manager to be see-through; its opacity starts at 0 for the fade. Main thread only.
#include <QWidget>

class TitleOverlayWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TitleOverlayWindow(QWidget* content, const QString& title);
};
