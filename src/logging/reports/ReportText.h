#pragma once
// The text steps of report values: fixed widths, the ASCII form, the clean form of a value
// in each kind of file, and durations as HH:MM:SS.
#include <QString>
#include <QStringList>

namespace reports {

// `text` filled with spaces on the right or cut to `width` characters.
QString LSet(const QString& text, int width);

// An ASCII form: accents dropped, ligatures and special letters spelt out ("ß" gives "ss",
// "æ" gives "ae"), typographic quotes and dashes as their plain forms, "?" for the rest.
QString toAscii(const QString& text);

// A value for a CSV field (RFC 4180): on one line of plain text (plaintext::oneLine, a tab
// kept inside the quotes), quotes doubled (the caller puts the field in quotes).
QString csvValue(const QString& text);
// A value for tab, pipe, other delimited and fixed-width files: on one line of plain text, TAB
// as a space, and each of the layout's separators too ("|", ";", ...), so fields and lines
// never shift; a character that separates nothing stands as it is.
QString plainValue(const QString& text, const QStringList& separators = {});

// Whole seconds as HH:MM:SS (hours grow past two digits after 99 hours).
QString hhmmss(qint64 seconds);

// True when the "/"-separated `categories` hold one of the names of `filter` (whole names,
// letter case ignored).
bool inExcludeCategoryList(const QString& categories, const QString& filter);

}  // namespace reports
