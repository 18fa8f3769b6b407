#pragma once
// The main window's side of the global track times: the live settings the cueing and the
// transition read (the start-up's copy of them), and the limit applied to both decks.
#include "preferences/outputs/GlobalTrackTimesRows.h"

class form1;

class FormTrackTimes final : public GlobalTrackTimesHost {
  public:
    explicit FormTrackTimes(form1& window) : w_(window) {}
    void setEndTime(bool on, const QString& text) override;
    void setStartTime(bool on, const QString& text) override;
    void applyLimit(bool on, double seconds) override;

  private:
    form1& w_;
};
