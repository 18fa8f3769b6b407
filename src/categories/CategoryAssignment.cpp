#include "categories/CategoryAssignment.h"

namespace categories {

namespace {

QStringList namesOf(const QString& text) { return text.split(u'/', Qt::SkipEmptyParts); }

Tick at(const Ticks& ticks, qsizetype row) {
    return row < static_cast<qsizetype>(ticks.size()) ? ticks[static_cast<size_t>(row)] : Tick::Off;
}

}  // namespace

bool carries(const QString& text, const QString& name) {
    return !name.isEmpty() &&
           (u'/' + text + u'/').contains(u'/' + name + u'/', Qt::CaseInsensitive);
}

Ticks presetTicks(const QStringList& rows, const QStringList& trackTexts) {
    Ticks ticks(static_cast<size_t>(rows.size()), Tick::Off);
    for (qsizetype r = 1; r < rows.size(); ++r) {
        qsizetype carriers = 0;
        for (const QString& text : trackTexts) carriers += carries(text, rows[r]) ? 1 : 0;
        if (carriers == 0) continue;
        ticks[static_cast<size_t>(r)] = carriers == trackTexts.size() ? Tick::On : Tick::Mixed;
    }
    return ticks;
}

QString appliedCategories(const QString& track, const QStringList& rows, const Ticks& before,
                          const Ticks& after) {
    if (at(after, 0) == Tick::On && at(before, 0) != Tick::On) return {};
    QStringList names = namesOf(track);
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const Tick now = at(after, r);
        if (now == at(before, r) || now == Tick::Mixed) continue;
        const QString& name = rows[r];
        if (now == Tick::Off) {
            names.removeIf(
                [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        } else if (!carries(names.join(u'/'), name)) {
            names.append(name);
        }
    }
    return names.join(u'/');
}

}  // namespace categories
