#pragma once
// The sheet in which the operator picks the first and the last moment of a range of logs:
// nine presets and two date-and-time pickers. Kept for the program's life and only hidden,
// so the last choice stays. Main thread only.
#include <QDateTime>
#include <QDialog>
#include <optional>

#include "platform/TimeSource.h"

class QComboBox;
class QDateTimeEdit;

namespace logwindow {

class LogRangeDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit LogRangeDialog(QWidget* parent = nullptr);

    // Set by OK (the end's seconds set to 59); empty after Cancel.
    std::optional<QDateTime> StartDate, EndDate;

    // The day the presets count from (today unless a test sets it).
    void setToday(const QDate& today) { today_ = today; }

    QComboBox* presets() const { return presets_; }
    QDateTimeEdit* fromDate() const { return fromDate_; }
    QDateTimeEdit* toDate() const { return toDate_; }
    void ok();
    void cancel();

  protected:
    // Escape is Cancel; Return and Enter are OK, unless the focused control takes them.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void presetChanged(int index);
    QDate today() const { return today_.isValid() ? today_ : platform::currentDate(); }

    QComboBox* presets_ = nullptr;
    QDateTimeEdit* fromDate_ = nullptr;
    QDateTimeEdit* toDate_ = nullptr;
    QDate today_;
};

}  // namespace logwindow
