#pragma once
// Joins one day's music log and traffic log of an outside scheduling system ("|"-separated
// fields) into one playlist of the program: every line that carries a time becomes one row.
// The music rows stand in the music log's own order; the traffic lines, in theirs, are placed
// between them by time (times read as times, so 9:30:00 comes before 10:00:00; a log whose
// day runs past midnight counts on into the next day), a traffic line at the same time as a
// music line after it, and traffic left after the last music line at the end. Lines without
// a time key (headings, blank lines) are left out; a key that is no clock time still gives its
// row, after the line before it, and is named for the operator. The playlist is named
// after the weekday of the date in the log's file name (MMDDYY...).
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace logmerge {

// The eight rows of the encoding pop-up and the decoder name of each.
QStringList encodingRows();
QString decoderName(int row);
// Decodes a log's bytes in the row's encoding; a byte-order mark of UTF-8 is dropped.
QString decode(const QByteArray& bytes, int row);

// The time key read as seconds of the day: h:mm, h:mm:ss or h:mm:ss.ff, with an optional
// AM/PM; none for anything else.
std::optional<double> timeKeySeconds(const QString& key);

// A row of the playlist: the time key as the log has it, name, artist and length.
QString convertMusicLog(const QString& line);    // name, artist, length joined by tabs
QString convertTrafficLog(const QString& line);  // name, artist, length joined by tabs

struct Merged {
    QStringList rows;  // "key\tname\tartist\tlength", in playlist order
    int musicRows = 0;
    int trafficRows = 0;
    QStringList unreadTimes;  // rows whose key is no clock time, as "music 3: 6:00a"
};
Merged merge(const QString& musicText, const QString& trafficText);
// What the operator is told of the rows whose time could not be read; empty when none.
QString unreadTimesText(const QStringList& unread);
// The playlist file's text: the header line and the rows joined by line feeds.
QString playlistText(const Merged& merged);

// The date that a log file's name begins with (MMDDYY, the year 2000 and later); none when
// the name begins with no valid date.
std::optional<QDate> dateOfLogName(const QString& fileName);
// "1-Sunday" ... "7-Saturday" for the date's weekday.
QString weekdayPlaylistName(const QDate& date);

}  // namespace logmerge
