/*
 * Forwards each call of the strip's deck interface to one Controler held by reference, which must
 * therefore outlive this object; the adapter keeps no other state.
 */
#pragma once
// A deck controller as its level strip sees it.
#include "media/levelstrip/WaveViewerHost.h"

class Controler;

class ControlerStripDeck final : public WaveViewerDeck {
  public:
    explicit ControlerStripDeck(Controler& deck) : deck_(deck) {}

    bool playing() override;
    std::int64_t channel() override;
    bool isLeftController() override;
    void setCueMark(double seconds) override;
    void focusSelectionBox() override;
    void dropNow(const QMimeData& data) override;

  private:
    Controler& deck_;
};
