#pragma once
// The printed text of one track field of a record, by the field's place in the track print
// window (0 Title ... 26 Location), and the texts of the rows that hold no track.
#include <QLocale>
#include <QString>
#include <QStringList>

#include "library/zuDbData.h"

namespace trackcells {

inline constexpr int kFieldCount = 27;

// The caption of the field's box and of its printed column.
QString caption(int field);

// The field's text for a record. A restriction that cannot be read as dates or times prints
// as it is stored.
QString cell(const zuDbData& db, zuDbData::Index record, int field, const QLocale& locale);

// The cells of one list row: a break or marker row has one cell, else one per field.
QStringList rowCells(const zuDbData& db, zuDbData::Index record, const std::vector<int>& fields,
                     const QLocale& locale);

}  // namespace trackcells
