#pragma once
// One row of the log list: the 19 cells of one daily play log line and the moment of the
// play or event. The cells hold the fields as the line gave them (the Date, Time and Length
// cells are turned into display texts by displayCell), so a year of rows is read without
// formatting a date per line. A row whose line has no readable date carries no moment and
// stays out of ranges and reports.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace logwindow {

enum LogColumn : int {
    ColDate = 0,
    ColTime,
    ColTitle,
    ColArtist,
    ColAlbum,
    ColYear,
    ColCategories,
    ColNotes,
    ColLength,
    ColPlays,
    ColRelatedArtist,
    ColComposer,
    ColLyricist,
    ColPublisher,
    ColRecordID,
    ColPath,
    ColUniqueID,
    ColBPM,
    ColColor,
};
inline constexpr int kLogColumns = 19;

struct LogRow {
    QStringList cells;       // kLogColumns entries or fewer (short lines), as read
    qint64 when = 0;         // seconds since the epoch, local time; valid when dated
    bool dated = false;

    QString cell(int column) const { return column < cells.size() ? cells[column] : QString(); }
    bool isEvent() const { return cell(ColTitle).startsWith(QLatin1String("> ")); }
    QDateTime moment() const { return QDateTime::fromSecsSinceEpoch(when); }
};

// The localized headings of the 19 columns, in column order.
QStringList columnHeadings();

// Converts the fields of one line in place (Date, Time and Length into display texts) and
// returns the line's moment; nullopt when the line has fewer than two fields or its date
// does not read (the Time field is still converted when it can be).
std::optional<QDateTime> FormatLogDataAndReturnDate(QStringList& fields);

// The moment of a line's Date and Time fields without touching them; nullopt as above.
std::optional<QDateTime> lineMoment(const QString& dateField, const QString& timeField);

// One line of a daily log as a row (the cells as read, the moment in `when`).
LogRow rowFromLine(const QString& line);

// The display text of a cell: Date in the locale's short date form, Time in its long time
// form, "native" lengths as the localized "Native"; other cells as read.
QString displayCell(const LogRow& row, int column);
// All cells as displayCell gives them, padded to kLogColumns.
QStringList displayCells(const LogRow& row);

}  // namespace logwindow
