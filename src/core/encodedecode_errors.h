#pragma once
// The one sink for unexpected errors: every catch-all hands its exception and its
// method name here. The first step (any thread) keeps one pending error line; a one-shot
// timer on the main thread then shows it in the shared alert and the error-report window,
// or only counts it when the user suppressed that line.
#include <QHash>
#include <QString>
#include <cstdint>
#include <exception>

namespace encodedecode {

// First step (any thread): builds the error line and, when nothing is pending, keeps it
// and arms the main-thread timer that shows it; while one error is pending every further
// one is dropped. `exception` may be null: then `name` is the whole line. End-of-application
// and end-of-thread exceptions are rethrown and nothing is recorded. Only the reporter's own
// timer passes fromTimer true (second step: show the pending error; main thread only).
void ReportError(const QString& name, const std::exception* exception, bool fromTimer = false);

// The action of the reporter's timer: the second step.
void ReportErrorTimer();

// Whether an error is pending (kept and not yet shown to its end). Any thread.
bool errorPending();

// The pending error dropped without being shown, so that a test's error never comes up in
// the program of the test that runs after it in the same process. Any thread.
void discardPendingErrorForTesting();

// The error line of an exception caught by the method `name`: the exception's class name
// without its namespace and with the first "Exception" removed ("Unknown <number>" when
// nothing is left, "NSExceptionMBS" for an error inside a platform service), ": " and the
// message when there is one, then " (name)". With no exception the line is `name`.
// Rethrows end-of-application and end-of-thread exceptions.
QString errorLine(const QString& name, const std::exception* exception);

// How often a suppressed error has occurred, as the warning line says it.
QString suppressedErrorCountText(std::int64_t count);

// The error lines shown or suppressed in this run: 1 shown in the error-report window,
// 2 suppressed by the user, 3 and more suppressed and seen again. Keys ignore letter case.
// Main thread only.
class IgnoredErrors {
  public:
    bool contains(const QString& line) const;
    std::int64_t value(const QString& line) const;  // 0 when absent
    void setValue(const QString& line, std::int64_t value);
    void clear();

  private:
    QHash<QString, std::int64_t> values_;
};

// Null until the reporter first shows or counts an error, then kept for the run.
IgnoredErrors* ignoredErrors();

}  // namespace encodedecode
