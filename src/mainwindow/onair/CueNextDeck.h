/*
 * Turns the CueDeck calls of the step machine into operations on one Controler, keeping no cueing
 * state of its own.
 */
#pragma once
// A deck control of the window as the cueing sees it.
#include "mainwindow/onair/CueNextPorts.h"

class Controler;

namespace onair {

class CueNextDeck final : public CueDeck {
  public:
    explicit CueNextDeck(Controler& deck) : deck_(deck) {}
    Controler& control() { return deck_; }

    std::int64_t dbRecord() override;
    void setDbRecord(std::int64_t record) override;
    std::int64_t channel() override;
    double length() override;
    void setLength(double seconds) override;
    double lengthSegueTime() override;
    void setLengthSegueTimeOverride(double seconds) override;
    void setCueMark(double seconds) override;
    // False also when the deck has no pitch lock control.
    bool pitchLock() override;
    void updateTrackDisplay() override;
    void clearLoop() override;
    // Does nothing while the deck has no host, whereas clearLoop still resets the loop points
    // then.
    void cueToMark() override;
    void showCued() override;
    void showEmpty() override;
    void applyPitch() override;
    void redrawForCue() override;
    void play() override;

  private:
    // Not owned: the control must outlive this adapter.
    Controler& deck_;
};

}  // namespace onair
