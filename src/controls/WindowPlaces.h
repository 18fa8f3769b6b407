#pragma once
// Where the program's windows open, the rule for every window it shows while it lives (the
// program holds one): a window shown again opens where it stood when it was hidden, not where
// its toolkit would centre it anew (each centring reads a frame the window manager had not
// drawn yet the first time, so the window crept down at every opening); and every window
// opens whole on its screen, frame and all. Main thread only.
#include <QObject>

class WindowPlaces final : public QObject {
  public:
    WindowPlaces();
    ~WindowPlaces() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
