#pragma once
// The shared wait window: tells the operator that a long operation runs on the main thread,
// with an optional Cancel button. `showme` only arms it; the main loop's ShowDelayCheck shows
// it once the wait has lasted more than 71 ticks, so short operations never flash a window.
// While the program starts up its progress texts go to the splash window instead, and while
// an import runs its percentages go to the import progress window. One instance, made on
// first use; main thread only (the progress operations ignore calls from other threads).
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "controls/SkinColor.h"

class QLabel;
class ZuPushButton;

class wait1 final : public QWidget, public SkinColor::actionNotificationReceiver {
  public:
    static wait1& instance();
    // The system's appearance: the window on the desktop's window colour, both labels in the
    // default label colour.
    void PerformAction() override;

    // Arms a wait (Cancel offered when asked): clears cancel; 100 points high, 160 with
    // Cancel, also when a wait is already armed or shown.
    void showme(bool withCancel);
    void ShowMeWithCancel() { showme(true); }
    // Ends the wait at once, without a fade.
    void hideme();
    // The wait now armed ends by `ended` when another wait takes the window over (showme
    // before hideme): its Cancel would be gone, and its window hidden by the other's end.
    void endWhenTakenOver(std::function<void()> ended) { takenOver_ = std::move(ended); }
    // True once Cancel was released since the last showme; with letEventsRun, pending events
    // run first (the click itself is answered by the next call).
    bool cancelPressed(bool letEventsRun);
    void updateProgress(const QString& message);
    void updateProgressTask(const QString& task);
    // From the main loop: shows an armed wait that has lasted more than 71 ticks.
    void ShowDelayCheck();

    QLabel* StaticText1() const { return staticText1_; }
    QLabel* imptext() const { return imptext_; }
    ZuPushButton* waitcancel() const { return waitcancel_; }

    bool cancel = false;
    // When Cancel was last released.
    std::chrono::steady_clock::time_point cancelledAt;
    bool isActive = false;
    QString lastTask;
    std::int64_t showDelayTicks = 0;

    // The message line as the library's progress reports set it directly.
    void setText(const QString& text);
    bool shown() const { return isActive; }
    bool cancelled() const { return cancel; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    wait1();
    void centreOnScreen();

    QLabel* staticText1_;
    QLabel* imptext_;
    ZuPushButton* waitcancel_;
    std::function<void()> takenOver_;
};
