#pragma once
// One row of the log list: the line of a daily play log and where its fields lie, with the
// moment of the play or event. The line stays in the file's UTF-8 bytes as read; cells are
// cut and decoded when asked for (the Date, Time and Length cells are turned into display
// texts by displayCell), so a year of rows is read without a string per field, a decoded
// copy of the files or a date format per line. A row whose line has no readable date
// carries no moment and stays out of ranges and reports.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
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
    // The UTF-8 text the line stands in (the whole file's bytes, shared by its rows, or the
    // line alone) and where the line lies in it, its line end excluded. Fields are cut by
    // TAB when asked for; fields past the 19th are not kept (the 19th ends at the TAB after
    // it).
    QByteArray text;
    int begin = 0;
    int end = 0;
    qint64 when = 0;  // seconds since the epoch: the line's moment, else the moment of reading
    int hour = 0;     // the hour of the Time field, else the hour of reading
    QDate day;        // the date and time of day of a dated line
    QTime time;
    bool dated = false;
    // The colour the log list drew the row's text in, remembered at its first painting and
    // kept until the rows are read again (0: not painted yet).
    mutable std::uint32_t textColourMemo = 0;

    // The cell's bytes as the line holds them; empty past the line's last field.
    QByteArrayView cellBytes(int column) const;
    QString cell(int column) const { return QString::fromUtf8(cellBytes(column)); }
    int fieldCount() const;
    QStringList cells() const;
    bool isEvent() const { return cellBytes(ColTitle).startsWith("> "); }
    QDateTime moment() const { return QDateTime(day, time); }
};

// The localized headings of the 19 columns, in column order.
QStringList columnHeadings();

// Converts the fields of one line in place (Date, Time and Length into display texts) and
// returns the line's moment; nullopt when the line has fewer than two fields or its date
// does not read (the Time field is still converted when it can be).
std::optional<QDateTime> FormatLogDataAndReturnDate(QStringList& fields);

// The moment of a line's Date and Time fields without touching them; nullopt as above.
std::optional<QDateTime> lineMoment(QStringView dateField, QStringView timeField);

// One line of a daily log as a row (the cells as read, the moment in `when`).
LogRow rowFromLine(const QString& line);
// Fills `row` (a fresh one) from the line of the UTF-8 `text` that starts at `begin`, up to
// its LF with a CR before it dropped, sharing the text; returns where the next line begins.
// The line's bytes are passed over once.
int readRowAt(const QByteArray& text, int begin, LogRow& row);

// The display text of a cell: Date in the locale's short date form, Time in its long time
// form, "native" lengths as the localized "Native"; other cells as read.
QString displayCell(const LogRow& row, int column);
// All cells as displayCell gives them, padded to kLogColumns.
QStringList displayCells(const LogRow& row);

}  // namespace logwindow
