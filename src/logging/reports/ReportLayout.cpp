/*
 * Writes the Custom layout as one text and reads it back, tolerating damage: flags, date format
 * and rows are judged separately, so a bad row list still leaves the other two usable.
 */
#include "logging/reports/ReportLayout.h"

#include <QStringList>

namespace reports {

namespace {

const QString kPartSeparator = QStringLiteral("|,|");

// The first custom field of the default list gives "19|,|20|,|False|,|Custom 1|,|0".
QString rowLine(const LayoutRow& row) {
    return QStringList{row.tag, row.number,
                       row.ticked ? QStringLiteral("True") : QStringLiteral("False"), row.name,
                       row.width}
        .join(kPartSeparator);
}

std::optional<LayoutRow> readRow(const QString& line) {
    const QStringList parts = line.split(kPartSeparator);
    // Name, width and "#" may be empty; the tag may not, since it says which field the row is.
    if (parts.size() != 5 || parts[0].isEmpty()) return std::nullopt;
    return LayoutRow{parts[0], parts[1],
                     parts[2].compare(QLatin1String("True"), Qt::CaseInsensitive) == 0, parts[3],
                     parts[4]};
}

int leadingNumber(const QString& text) {
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit()) ++digits;
    return digits == 0 ? 0 : text.left(digits).toInt();
}

}  // namespace

QString layoutText(const CustomLayout& layout) {
    QString flags;
    for (bool on : layout.flags) flags += on ? u'1' : u'0';
    QStringList lines{flags, QString::number(layout.dateTimeFormat)};
    for (const LayoutRow& row : layout.rows) lines.append(rowLine(row));
    return lines.join(u'\r');
}

RestoredLayout readLayoutText(const QString& text, qsizetype rowCount) {
    RestoredLayout restored;
    const QStringList lines = text.split(u'\r');
    // split returns at least one line even for an empty text, so lines[0] exists.
    if (lines[0].size() >= kLayoutFlags) {
        LayoutFlags flags{};
        for (int f = 0; f < kLayoutFlags; ++f) flags[f] = lines[0][f] == u'1';
        restored.flags = flags;
    }
    if (lines.size() > 1) restored.dateTimeFormat = leadingNumber(lines[1]);
    // Two lines precede the rows, so 29 rows need 31 lines; surplus lines are ignored.
    if (lines.size() < rowCount + 2) return restored;
    QList<LayoutRow> rows;
    for (qsizetype r = 0; r < rowCount; ++r) {
        const std::optional<LayoutRow> row = readRow(lines[r + 2]);
        // One unreadable row drops them all, as restored.rows is set only after the loop.
        if (!row) return restored;
        rows.append(*row);
    }
    restored.rows = rows;
    return restored;
}

QString cleanLayoutText(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.replace(kPartSeparator, QStringLiteral("| |"));
}

}  // namespace reports
