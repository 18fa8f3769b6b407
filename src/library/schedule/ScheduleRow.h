#pragma once
// One row of a playlist schedule: five text cells, nothing else. The kind of a row follows
// from its cells: a Rotation cell other than "n/a" makes a category row; otherwise a track
// line in the hidden cell makes a track row; otherwise the entry text is itself a line of the
// schedule file (":BREAK", a stream address, any other directive).
#include <QString>
#include <vector>

struct ScheduleRow {
    enum class Kind { Category, Track, Literal };

    QString number;    // "#": the row's position from 1, rewritten by every refresh
    QString text;      // the category name, "title / artist", ":BREAK", an address, a directive
    QString rotation;  // "n/a" on every row that is not a category row
    QString time;      // the track's length or the category's average length
    QString line;      // the track's playlist line (track rows only)

    static bool notApplicable(const QString& cell) {
        return cell.compare(QLatin1String("n/a"), Qt::CaseInsensitive) == 0;
    }
    Kind kind() const {
        if (!notApplicable(rotation)) return Kind::Category;
        return line.isEmpty() ? Kind::Literal : Kind::Track;
    }

    static ScheduleRow category(const QString& name, const QString& rotation = {}) {
        return {QStringLiteral("0"), name, rotation, {}, {}};
    }
    static ScheduleRow track(const QString& text, const QString& line) {
        return {QStringLiteral("0"), text, QStringLiteral("n/a"), {}, line};
    }
    static ScheduleRow literal(const QString& text) {
        return {QStringLiteral("0"), text, QStringLiteral("n/a"), {}, {}};
    }
};

using ScheduleRows = std::vector<ScheduleRow>;
