#pragma once
// The video-window side of the player host: the one window that shows the visible player's
// pictures, windowed or full screen. The player host derives from it and answers which
// player serves an index.
#include <QWidget>
#include <cstdint>

class MyPlayer;

class AVEngineWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AVEngineWindow(QWidget* parent = nullptr);
    ~AVEngineWindow() override;

    // The player that serves a player index now.
    virtual MyPlayer* player(std::int64_t index) = 0;
};
