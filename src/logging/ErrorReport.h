#pragma once
// The error-report window: the report of one unexpected error, with Send, Cancel and (for
// a line already seen in this run) Suppress. One instance, made on first use; main thread.
#include <QDialog>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class ErrorReport final : public QDialog {
  public:
    static ErrorReport& instance();

    // Fills the report and shows it modally; returns when the window is hidden. Offers
    // Suppress only when the line is already in encodedecode::ignoredErrors, then sets the
    // line's value there to 1. The lines "Crash Report" and "Spin Report" show the last
    // run's report (`stackText`) under the window's crash wording, with no Suppress.
    void Dialog(const QString& line, const QString& stackText, std::int64_t secondsSinceLaunch);

    // The report text of the last Dialog.
    QString reportText() const;
    // The reply to Suppress: value 2 for the line, then the window hides.
    void suppress();

    // The report as the window fills it.
    static QString buildReport(const QString& line, const QString& stackText,
                               std::int64_t secondsSinceLaunch);
    static bool isLastRunsReport(const QString& line);

  private:
    ErrorReport();
    QString line_;
    QLabel* heading_;
    QPlainTextEdit* text_;
    QPushButton* suppress_;
};
