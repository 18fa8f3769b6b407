#pragma once
// The problem report window: after an unexpected error (or a crash or hang of the last run)
// it asks what the operator was doing and how often it happens, and offers Send Report,
// Don't Send and, from an error's second report in a run, Suppress Error. Send Report asks
// before it sends a report without an action or an e-mail address, keeps the name and
// address for the next report, and posts the report to the report address in the
// background; nothing is sent without that click, and the report carries no password or
// token (they are masked out of its text). One instance for the run, hidden between
// reports; main thread.
#include <QDialog>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ErrorReport final : public QDialog {
  public:
    static ErrorReport& instance();

    // Fills the report and shows it modally; returns when the window is hidden. Offers
    // Suppress only when the line is already in encodedecode::ignoredErrors, then sets the
    // line's value there to 1. The lines "Crash Report" and "Spin Report" are the last run's
    // report (`details`, the system's text) under the crash wording.
    void Dialog(const QString& errorText, const QString& details, std::int64_t runSeconds);
    // As Dialog, without waiting (tests).
    void fill(const QString& errorText, const QString& details, std::int64_t runSeconds);

    // Send Report, Don't Send and Suppress Error.
    void sendReport();
    void suppress();
    // The form Send Report posts: the fields "report", "name" and "email", URL-encoded.
    QByteArray formBody() const;
    // The summary line: heading, action, frequency, name and address.
    QString summaryLine() const;

    // The report as the window holds it (error, heading, information and details).
    QString reportText() const;
    static bool isLastRunsReport(const QString& line);
    // The heading line: version, system and date.
    static QString headingLine(const QDate& today);
    static QString systemVersionText(double version);
    // "1.0 KB", "999 Bytes", "1.0 TB".
    static QString freeSpaceText(std::int64_t bytes);
    // Passwords, tokens and keys in a text (URL logins, "password=...") masked out.
    static QString masked(QString text);

    // Tests answer the missing-information question (true: Send Anyway).
    std::function<bool(const QString& missing)> confirmMissing;

    QLineEdit* infoName;
    QLineEdit* infoEmail;
    QPlainTextEdit* infoAction;
    QPlainTextEdit* infoFrequency;
    QPushButton* Send;
    QPushButton* Cancel;
    QPushButton* Suppress;
    QLabel* explanation;

    QString infoError, infoVersion, infoReport;

  private:
    ErrorReport();
    bool askSendAnyway(const QString& missing);
    void SendNow();
    QString errorKey_;  // the error's line as the suppressed-errors table keys it
};
