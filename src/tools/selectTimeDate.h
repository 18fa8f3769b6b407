#pragma once
// The date and time picker: a time of day with either weekdays (or every day) or one date,
// optionally every year, composed into an event's time text ("09:30, Mon/Wed/Fri",
// "09:30, 2026-12-25", "09:30, 12-25"). The text is written locale-free by the event row
// grammar, so an events file means the same day and time on every machine. Each use starts
// from the defaults: Weekly, every day, 00:00:00, Every Year off.
#include <QDialog>
#include <array>

class QCalendarWidget;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolButton;

class selectTimeDate final : public QDialog {
  public:
    explicit selectTimeDate(QWidget* parent = nullptr);

    // Shows a fresh picker modally over `parent` and returns the chosen time text, or an
    // empty text when the operator cancelled.
    static QString dialog(QWidget* parent);
    // The time text the controls stand for now.
    QString result() const;

    // The rules of the controls: the option chosen enables its own controls (and always
    // clears Every Year); Every Day sets every weekday; a weekday brings Every Day in line.
    void OptionDay_Action();
    void OptionDate_Action();
    void Days_Action();
    void daysEvery_Action();

    QTimeEdit* TheTime() const { return time_; }
    QRadioButton* OptionDay() const { return optionDay_; }
    QRadioButton* OptionDate() const { return optionDate_; }
    // Sunday first, as the letters read.
    QToolButton* day(int index) const { return days_[static_cast<std::size_t>(index)]; }
    QToolButton* daysEvery() const { return daysEvery_; }
    QCalendarWidget* DateCalendar() const { return calendar_; }
    QCheckBox* everyYear() const { return everyYear_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    void buildControls();
    void applyOption(bool date);

    QTimeEdit* time_ = nullptr;
    QRadioButton* optionDay_ = nullptr;
    QRadioButton* optionDate_ = nullptr;
    std::array<QToolButton*, 7> days_{};
    QToolButton* daysEvery_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QCheckBox* everyYear_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
