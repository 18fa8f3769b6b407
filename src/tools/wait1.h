#pragma once
// The shared wait window: a small progress window with an optional Cancel button, shown
// without blocking while long work runs. One instance, made on first use; main thread.
#include <QDateTime>
#include <QDialog>

class QLabel;
class QPushButton;

class wait1 final : public QDialog {
  public:
    static wait1& instance();

    // Shows the window (taller, with Cancel, when asked), clears its text and records the
    // time, from which its fade-in is delayed.
    void showme(bool withCancel);
    // Hides the window and clears its shown flag and shown-at time.
    void hideme();

    void setText(const QString& text);
    bool shown() const { return shown_; }
    QDateTime shownAt() const { return shownAt_; }
    bool cancelled() const { return cancelled_; }

  private:
    wait1();
    QLabel* label_;
    QPushButton* cancel_;
    bool shown_ = false;
    bool cancelled_ = false;
    QDateTime shownAt_;
};
