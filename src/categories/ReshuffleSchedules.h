#pragma once
// The reshuffle schedules as the rotation settings window shows and chooses them: the twenty
// stored texts with their shown texts, the 23 rows of the "Change To:" pop-up (two
// separators) with the stored text of each, and the Last Date cell.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace categories {

// The twenty stored schedule texts, in the order a stored text is matched.
const QStringList& storedSchedules();
// The shown text of the first stored text equal to `stored` ignoring case; "" when none.
QString shownSchedule(const QString& stored);

// The pop-up's rows 0..22: 3 and 13 are separators (stored and shown "").
constexpr int kPopupRows = 23;
bool popupSeparator(int row);
QString popupShown(int row);
QString popupStored(int row);
// The first row whose shown text equals `cell` ignoring case; -1 when none.
int popupRowForShown(const QString& cell);

// The stored last-reshuffle time as a date-time (null when empty); throws RuntimeException
// for a text that is not a date.
QDateTime lastReshuffle(const QString& stamp);
// The Last Date cell: the date in the short format, or "n/a" for a null date.
QString lastDateCell(const QDate& date);

}  // namespace categories
