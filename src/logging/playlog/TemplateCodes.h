#pragma once
// The code language of the now-playing, recently-played and coming-up templates:
// "<!--Kelvara Name-->" for the playing track, "<!--Kelvara Name N-->" for row N of a list,
// found without regard to letter case. Values go into HTML pages escaped (as JavaScript
// string text inside a script element), so a title can neither break the page nor run in
// it; only the Artwork code inserts markup, built by this program.
#include <QString>
#include <cstdint>

class zuDbData;

namespace playlog {

enum class CodeEscaping { Html, None };

// The whole code text for a name and row (row < 0: a plain code).
QString codeText(const QString& name, std::int64_t row);

// Replaces every occurrence of `code` with `value`, escaped for its place.
QString replaceCode(const QString& text, const QString& code, const QString& value,
                    CodeEscaping escaping);

// The value escaped for HTML text and attributes (scripttext::escaped for a script string).
QString htmlEscaped(const QString& value);

// A record's value as a page takes it: on one line of plain text (plaintext::oneLine), a tab
// kept only in an HTML page, where it is a blank like any other; unescaped, for replaceCode.
QString pageValue(const QString& value, CodeEscaping escaping);
// The same value escaped for the page's text: HTML-escaped in an HTML page.
QString pageText(const QString& value, CodeEscaping escaping);

// Whether `position` lies inside a <script> element of `text`.
bool insideScript(const QString& text, qsizetype position);

// A real number as plain decimal text, to the millisecond, without trailing zeros (215,
// 215.5).
QString plainNumber(double value);

}  // namespace playlog

namespace Logging {

// Expands every field and artwork code of `text` for the record (library order) and row.
QString replaceKelvaraCodes(const QString& text, const zuDbData& db, std::int64_t record,
                            std::int64_t row,
                            playlog::CodeEscaping escaping = playlog::CodeEscaping::Html);

}  // namespace Logging
