#pragma once
// Lenient reading of dates met in texts the program does not control: typed dates,
// play logs, imported library files, transfer listings. Stateless; any thread.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace encodedecode {

// Reads a date: compact ("20240315", "20240315101500", "20240315T101500"), SQL
// ("2024-03-15"), three numeric parts in any order the user's locale and the values allow
// ("1/5/2023", "2023.13.1", "7-4-24"), else what the locale's own date forms accept. Years
// of two digits end up between 1981 and 2080. On true `date` holds the date (local time,
// the time of day it carries is not meaningful unless the text held one); on false it
// may have been overwritten. Never throws on bad text.
bool ZuParseDate(const QString& text, QDateTime& date);
// The same for bytes of undeclared encoding: UTF-8 when valid, else read as Mac Roman.
bool ZuParseDate(const QByteArray& bytes, QDateTime& date);
// Literals are UTF-8 texts.
inline bool ZuParseDate(const char* text, QDateTime& date) {
    return ZuParseDate(QString::fromUtf8(text), date);
}

// Reads "time, date" as the events list writes it ("15:30, 2024-03-15", "3:15 PM, 05-01")
// or a time alone ("15:30" is today). nullopt when the text does not begin with a digit or
// holds neither ":" nor ".". Failure: reported, nullopt.
std::optional<QDateTime> parseTimeDate(const QString& text);

// Repairs the date-time text of an imported library file into SQL form
// ("5/1/2023 13:04" gives "2023-05-01 13:04:00"). Texts that already look right (19
// characters, two "-" or two ":") and texts without a readable time come back unchanged;
// an unreadable date gives the empty text.
QString ZuParseBadSQLDateTime(const QString& text);

}  // namespace encodedecode
