#pragma once
// The coming-up page "ComingUp.html" (or "ComingUp." and the template's extension) in the
// Logs folder: the next tracks of the on-air playlist, up to 20 of its first 100 positions,
// written 3 s after the upcoming rows last changed (a burst of changes gives one write). Each
// write first saves the playlist backup. Values are HTML-escaped as on the other pages.
#include <QString>
#include <QTimer>

#include "logging/playlog/CoverExport.h"

class zuDbData;

class ComingUpPage {
  public:
    ComingUpPage();

    // The user's template (empty: the built-in page); read afresh at every write.
    QString templateComingUp;

    // The upcoming rows changed: the write follows 3 s after the last call.
    void arm();
    // The write itself (the timer's action).
    void write();
    bool armed() const { return delay_.isActive(); }

    static constexpr int kDelayMs = 3000;
    static constexpr int kMaxListed = 20;
    static constexpr int kMaxPositions = 100;

  private:
    void writePage();

    QTimer delay_;
    bool written_ = false;
    // A picture the page named was not written: the page is made again without it.
    CoverExport::Watch watch_{Logging::coverExport(), [this] {
                                  if (written_) writePage();
                              }};
};
