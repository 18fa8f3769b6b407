#pragma once
// The texts of an event row in their one written form: the trigger cell (when the event
// fires), the action cell (what it does) and the options cell (how it treats the playing
// track and other events). The editor composes them here and the engine reads them back
// here, so both sides agree on every piece. The pieces are fixed English in every language;
// only the label behind an option glyph is localized.
//
// Times and dates are written locale-free ("HH:mm" or "HH:mm:ss", "yyyy-MM-dd", "MM-dd"), so
// a file reads the same on every machine; the due test still reads the older locale forms.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace events::rowtext {

// ---- Trigger cells ----
inline const QString kWhenPlaylistEnds = QStringLiteral("When Playlist ends");
inline const QString kAtStartup = QStringLiteral("At Startup");

// ":MM Past the hour", or ":MM:SS Past the hour" when the seconds are not 0.
QString pastTheHour(int minutes, int seconds);
// "Every N min." and "Every N segues", N as typed.
QString everyMinutes(const QString& n);
QString everySegues(const QString& n);
// "Before Category: C" or "After Category: C".
QString categoryTrigger(bool before, const QString& category);
QString portTrigger(const QString& code);

// The time field's forms: the time alone, on weekdays (bit n for Qt's day n, 1 = Monday,
// written "Sun" to "Sat" joined by "/"), on one date, or on one day of every year.
QString timeText(const QTime& time);
QString timeOnWeekdays(const QTime& time, int weekdayBits);
QString timeOnDate(const QTime& time, const QDate& date);
QString timeEveryYear(const QTime& time, int month, int day);

// ---- Action cells ----
inline const QString kInsertBreak = QStringLiteral("Insert Break");

// "Insert Track: " title " " artist; the record's stable key goes in a hidden column.
QString insertTrack(const QString& title, const QString& artistFull);
QString insertUrl(const QString& url);
// The pre-download suffix " [M]" ("[0]": no fetch ahead).
QString withPredownload(const QString& action, int minutes);
QString insertCategory(const QString& category);
QString adjustVolume(const QString& level);
// "Import " source, or "Import to Category “G” from " source.
QString importFiles(const QString& category, const QString& source);
QString importFolderSource(const QString& folderPath);
// The media folder scan or library of our own media folder: "Music Scan" / "Music Library".
QString importMediaSource(bool scan);
// mic: "On", "Off" or "Toggle".
QString micPlayThru(const QString& mic, bool startPlaylist);
QString netLogging(bool on);
QString rules(bool on);
QString switchEvents(const QString& name);

// ---- Options cell ----
QString optionsCellFor(bool interrupt, bool prioritize, bool block, bool resume);

// ---- Readers ----
// The address of an "Insert URL: " action (up to the first " ["), empty for other actions.
QString insertUrlAddress(const QString& action);
// The minutes of the pre-download suffix; nullopt when the action has none.
std::optional<int> predownloadMinutes(const QString& action);
// The level of an "Adjust Volume: " action, 0 to 100; nullopt when it names no such number
// (an event without a level must not ramp the output to silence).
std::optional<double> adjustVolumeLevel(const QString& action);
// The category of an "Import to Category “G” from" action, empty when there is none.
QString importCategory(const QString& action);

// True when an Event cell begins with an action this program runs or knows (the playlist
// rows by their " Playlist: " after "Open", "Insert", "Start Ambient" or an older "Load").
bool knownAction(const QString& action);

// A text that would break its row of the events file, one row a line with its cells between
// tabs: one that holds a tab or a line break.
bool breaksRowLine(const QString& text);

// The text with the password of any address in it masked ("ftp://dj:***@host/"), for the
// list, the logs and the report window.
QString maskCredentials(const QString& text);

// The number at the start of a text (after blanks), 0 when it begins with none.
double leadingNumber(const QString& text, bool* found = nullptr);

}  // namespace events::rowtext
