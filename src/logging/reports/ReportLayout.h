#pragma once
// The stored Custom layout of the report options window: one text of lines joined by a
// carriage return. Line 1 holds ten "1"/"0" flags (the option check boxes in a fixed order),
// line 2 the date/time format's row, and each further line one field-list row as five parts
// joined by "|,|": row tag, "#" text, "True"/"False" for the tick, field name and width.
// Nothing in the format is escaped, so texts are cleaned of CR, LF and "|,|" before they
// enter the list (cleanLayoutText).
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace reports {

// The ten option check boxes, in the order of the stored flags.
enum LayoutFlag : int {
    FlagUseASCII = 0,
    FlagUseCRLF,
    FlagUseUPPERCASE,
    FlagUseDateTimeFormat,
    FlagUseRelativeStartTimes,
    FlagUseHHMMSS,
    FlagFilterEvents,
    FlagFilterCategories,
    FlagFilterColumns,
    FlagAggregateTracks,
};
inline constexpr int kLayoutFlags = 10;
using LayoutFlags = std::array<bool, kLayoutFlags>;

// One row of the field list as the window shows it.
struct LayoutRow {
    QString tag;  // the field number as text (a log column, or a free-text row from 19 on)
    QString number;
    bool ticked = false;
    QString name;
    QString width;
};

struct CustomLayout {
    LayoutFlags flags{};
    int dateTimeFormat = 0;
    QList<LayoutRow> rows;
};

QString layoutText(const CustomLayout& layout);

// What a stored text gives back for a list of `rowCount` rows: the flags only when line 1
// has at least ten characters ("1" ticks), the date format read from line 2's leading
// number (0 without one), the rows only when every one of them reads as five parts with a
// tag (otherwise the list falls back to the default one).
struct RestoredLayout {
    std::optional<LayoutFlags> flags;
    int dateTimeFormat = 0;
    std::optional<QList<LayoutRow>> rows;
};
RestoredLayout readLayoutText(const QString& text, qsizetype rowCount);

// A name or width made storable: line ends become spaces and "|,|" loses its comma.
QString cleanLayoutText(QString text);

}  // namespace reports
