#pragma once
// Text put inside a script: a play-log page's <script> block or a web page the players drive.
#include <QString>

namespace scripttext {

// The text as the inside of a quoted script string, single or double: every character
// arrives unchanged, none ends the string or the line, and "<" and ">" never close the
// enclosing <script> element.
QString escaped(const QString& text);

// The text as a single-quoted script string literal.
QString quoted(const QString& text);

}  // namespace scripttext
