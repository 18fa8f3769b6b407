#pragma once
// The stereo level meter of the main window: two segmented bars with a colour gradient. The
// meter owns no timer: its owner sets `channel` (the player index) and calls Update(false)
// once per tick. An update reads the player's levels, scales them by the deck's gain, moves
// the shown levels towards them by at most 25 a pass (VuMeterModel) and, when a shown level
// changed, redraws the bars into a picture that painting copies; at most one pass runs per
// 20 ms.
//
// The audio-unit engine meters one level for both channels: for it the meter puts a small
// random difference between the two bars, so that they move as a stereo signal's do. Any
// other player's two levels are shown as they are.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/VuMeterModel.h"

class MyPlayer;

class Zuvu : public QWidget {
    Q_OBJECT
  public:
    explicit Zuvu(QWidget* parent = nullptr);

    // Redraws when a shown level changed, or in any case with force (but never twice
    // within 20 ms while the picture is current).
    void Update(bool force);

    std::int64_t channel = 0;  // the player index shown
    bool mode = false;         // the owner's layout uses the meter
    int myLeft = 0;            // the left edge the owner's layout gave the meter
    int meterIndex = 0;        // 1 for the meter of the next deck (its automatic gain)
    std::int64_t lastDrawTime = 0;
    std::int64_t lastPaintTime = 0;

    // The shown levels and what the picture shows.
    int markL = 0, markR = 0;
    const QImage& picture() const { return p_; }

    // Where the meter reads what it shows: the player of an index (default: the player
    // host's, none while there is no host), the gain inputs of the main window for a player
    // index and meter (default: unity gain), and a microsecond clock (default: steady).
    std::function<MyPlayer*(std::int64_t channel)> playerSource;
    std::function<vumeter::GainInputs(std::int64_t channel, int meterIndex)> gainSource;
    std::function<std::int64_t()> microseconds;

  signals:
    void Open();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void redraw();

    QImage p_;
    double drawTimer_ = 0;
    int mLx_ = 0, mRx_ = 0;
    bool opened_ = false;
};
