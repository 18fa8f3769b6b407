#pragma once
// The debug log window ("test window"): time-stamped diagnostic lines from anywhere in the
// program, also from worker threads, in a floating text area. A line is buffered under a lock
// and written on the main thread (at once from the main thread, through a queued call from
// any other), in the order of the calls; every write shows the window. After more than a
// second of quiet a pair of "  ...." lines separates the next line. Passwords in addresses
// are masked before a line is kept, and the text area keeps its last lines only, so a 24/7
// run does not grow it without end.
#include <QString>
#include <QTime>
#include <cstdint>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace debuglog {

// The number of lines the text area keeps.
inline constexpr int kKeptLines = 5000;

// Adds a line ("HH:MM:SS: text"; an empty text an empty line). Any thread.
void log(const QString& text);
inline void logline(const QString& text) { log(text); }
// Writes the buffered lines into the window (made and shown when needed). Main thread.
void logMe();

// The window and its text area; null until the first write made them (or after the window
// was closed).
QWidget* window();
QPlainTextEdit* EditField1();

// Tests: the tick count and the time of day the log reads (null: the real ones).
void setClockForTesting(std::function<std::int64_t()> ticks, std::function<QTime()> now);

}  // namespace debuglog
