/*
 * Adapts a Controler to the TransitionDeck interface, so that the transition code can work on
 * decks without knowing the control behind them.
 */
#pragma once
// A deck control as the track transition sees it.
#include "mainwindow/transitions/TrackTransitionDeck.h"

class Controler;

// Holds no deck state of its own: reads and writes go to the control at once, so changes made
// elsewhere to the same Controler are seen here too.
class ControlerDeck final : public TransitionDeck {
  public:
    explicit ControlerDeck(Controler& deck) : deck_(deck) {}
    // Gives window code the control behind the adapter; it is modifiable even through a const
    // ControlerDeck, since constness does not reach through the reference.
    Controler& controler() const { return deck_; }

    std::int64_t dbRecord() const override;
    void setDbRecord(std::int64_t record) override;
    std::int64_t channel() const override;
    void setChannel(std::int64_t index) override;
    double cueMark() const override;
    void setCueMark(double seconds) override;
    double length() const override;
    double soundEndWhenCut() const override;
    double lengthSegueTime() const override;
    void setLengthSegueTimeOverride(double seconds) override;
    bool playing() const override;
    void setPlaying(bool on) override;
    Content content() const override;
    void setContent(const Content& content) override;
    void resetLoopButton() override;
    Lamps lamps() const override;
    void setLamps(const Lamps& lamps) override;
    void play() override;
    void cueToMark() override;
    void showPosition() override;
    void empty() override;
    void showPlayerRate() override;
    void showPitch() override;
    void redrawClock() override;
    void updateTrackDisplay() override;
    void redrawWaves() override;
    void takeFocus() override;
    void setCentisecondClock(bool on) override;
    void showBreakNotice(const QString& notice) override;

  private:
    // Not owned: the control must outlive this adapter, and an adapter stays bound to the same
    // control for life.
    Controler& deck_;
};
