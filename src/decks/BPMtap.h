#pragma once
// The tap tempo window "BPM Tapper": beats tapped by the operator become a tempo. Every tap
// after the first adds the one-beat tempo since the previous tap and, every n beats, the
// tempo over the last n beats (n = 2 to 5); the tempo is a trimmed mean of all of them.
//
// Two uses of the one window object: modal tapping (getbpm, the track editor's set-BPM
// button), which shows the window as a sheet until 17 taps (37 after "t"), Return, "y" or
// cancel; and real-time tapping (getBPMTapRealTime, a deck's Tap and the preview's), one
// tap a call with the window hidden, a pause of more than 5 s starting a new series.
//
// A tempo is a number above 1; anything else (no tap yet, one tap, cancelled) is none and
// its callers ignore it. Taps closer than 100 ms to the previous one (a doubled MIDI message,
// a bounce) are not counted, so no sample is ever infinite. Main thread only.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/SkinColor.h"

class QLabel;
class QPushButton;
namespace ZuButtonMod {
class ZuButton;
}

class BPMtap final : public QDialog, public SkinColor::actionNotificationReceiver {
  public:
    // The one instance, made (hidden) on first use; closing the window destroys it.
    static BPMtap& instance();
    static BPMtap* existing();

    // Modal tapping on a fresh series: the tempo, or -1 when cancelled or closed before a
    // tap (not a number after a single tap).
    static double getbpm(QWidget* parent);
    // One real-time tap: the tempo of the series so far (not a number before two taps).
    static double getBPMTapRealTime();

    void tap_click(bool closeWhenDone);
    double AverageBPM() const;
    void bpmreset_click();
    void bpmcancel_click();
    // A key of the window (its text as typed, Qt key and modifiers); every key is taken.
    bool Event_KeyDown(const QString& key, int code, Qt::KeyboardModifiers modifiers);
    // The theme changed: the window's background takes the bar colour.
    void PerformAction() override;

    // The trimmed mean of `samples` (sorted in place): of U + 1 samples, k = trunc(0.4 U)
    // are left out, trunc(k / 2) at the slow end and the rest at the fast end. Not a
    // number when there are none.
    static double trimmedMean(std::vector<double>& samples);

    // The series.
    std::vector<double> a;
    std::int64_t bpmcount = 0;
    double bpmtimer = 0;
    bool longtap = false;

    ZuButtonMod::ZuButton* tap() const { return tap_; }
    QLabel* StaticText1() const { return staticText1_; }
    QLabel* bpmdis() const { return bpmdis_; }
    QLabel* countdis() const { return countdis_; }
    QPushButton* bpmcancel() const { return bpmcancel_; }
    QPushButton* bpmreset() const { return bpmreset_; }

    // The microsecond counter the taps are timed with (nullptr restores the real one) and
    // the span starts and last real-time tap that outlive the window. For tests.
    static void setMicrosecondSourceForTesting(std::function<double()> source);
    static void resetForTesting();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    BPMtap();
    ~BPMtap() override;
    void showTempo();

    ZuButtonMod::ZuButton* tap_;
    QLabel* staticText1_;
    QLabel* bpmdis_;
    QLabel* countdis_;
    QPushButton* bpmcancel_;
    QPushButton* bpmreset_;
    std::unique_ptr<SkinColor::ColorReceiverScope> colours_;
};
