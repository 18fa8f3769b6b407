#pragma once
// A deck's scrolling level strip in the mixer, standing in for the level view until that
// exists: it keeps the settings the mixer and the main window give it (the linked player
// index, colour, drawing direction) and paints its frame only.
#include <QColor>
#include <QWidget>
#include <cstdint>

class MyPlayer;

class MixerWaveStrip : public QWidget {
    Q_OBJECT
  public:
    explicit MixerWaveStrip(QWidget* parent = nullptr);

    // Binds the strip to a deck's player (its index is copied into `channel`).
    void linkPlayer(std::int64_t playerIndex, MyPlayer* player);
    // The main loop's per-tick update; nothing to draw yet.
    void Update() {}
    // Moves the scrub position (milliseconds, taken from the linked player's position first)
    // by `milliseconds`, not below 0, and the player with it: a controller's jog wheel scrubs
    // a standing deck through here.
    void Scrub(double milliseconds);
    double scrubPosition() const { return scrubPosition_; }

    std::int64_t channel = 0;
    QColor waveColor = QColor(0, 0, 0);
    bool drawReverse = false;  // level lines drawn from the left edge toward the right
    bool TabStop = true;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MyPlayer* player_ = nullptr;
    double scrubPosition_ = 0;  // milliseconds
};
