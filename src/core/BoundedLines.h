#pragma once
// Texts that reach a window (the report window, an alert, the error report) come in part
// from outside: a playlist line, an events cell, a server's answer. A text edit lays out one
// line (one block without a break) in time that grows with the square of its length, on
// the main thread: a line of a megabyte holds the program for minutes. Every line of such a
// text is cut to a bounded length first. Any thread.
#include <QString>

namespace boundedlines {

// The longest line shown: room for a whole path (PATH_MAX is 4096 bytes) or address in a
// message, while a line of that length with no place to break is laid out in about 10 ms.
inline constexpr qsizetype kMaxLineChars = 4096;

// The text with every line (ended by LF or CR) longer than `maxChars` cut to its first
// `maxChars` characters followed by " … (N more characters)". Other lines, and the line
// ends, stay as they are. Linear in the text's length.
QString bounded(const QString& text, qsizetype maxChars = kMaxLineChars);

// The first `maxChars` characters of a text as one line, for quoting an input in a message:
// line ends and tabs shown as spaces, other control characters (a NUL of a damaged file) as
// U+FFFD, and "…" when it was cut.
QString excerpt(const QString& text, qsizetype maxChars);

}  // namespace boundedlines
