#pragma once
// The categories the editor gives tracks: the ticks that the tracks' category texts start
// from, and each track's text after OK. Only ticks the operator changed are applied, so a
// track keeps every category the operator did not touch (also names no longer in the list).
// `rows` are the editor's row texts, row 0 the none row; category texts are names joined
// by "/".
#include <QString>
#include <QStringList>

#include "categories/CategoryTicks.h"

namespace categories {

// True when the "/"-joined text holds `name` as a whole name, ignoring case.
bool carries(const QString& text, const QString& name);

// Row r is On when every track carries its name, Mixed when some do; row 0 stays Off.
Ticks presetTicks(const QStringList& rows, const QStringList& trackTexts);

// The track's text after OK: rows turned On are added (in list order, after the track's own
// names), rows turned Off are removed, the rest stays. The none row turned On empties it.
QString appliedCategories(const QString& track, const QStringList& rows, const Ticks& before,
                          const Ticks& after);

}  // namespace categories
