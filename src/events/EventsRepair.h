#pragma once
// The repair of a loaded events list: a category trigger (Time cell) or an Insert Category
// action (Event cell) must name one category, but the category chooser can write several
// joined by "/". For each such cell the operator is asked which category is meant (or to
// skip the cell, or to stop the repair), and the cell keeps that one. The rows in memory
// change; the next save writes them.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "library/events/EventRow.h"

namespace events {

struct RepairQuestion {
    QString message;      // which problem of how many
    QString informative;  // the row and the prompt
    QStringList buttons;  // Skip, Cancel, then the candidates
};

// The answer: the index of the button pressed, or below 0 when the alert timed out.
using RepairAsk = std::function<int(const RepairQuestion&)>;

class EventsRepair {
  public:
    static constexpr int kSkip = 0;
    static constexpr int kCancel = 1;

    // Whether a cell names several categories.
    static bool damaged(const QString& cell);
    // The categories a damaged cell names, as the buttons offer them.
    static QStringList candidates(const QString& cell);
    // The cell naming only the chosen category.
    static QString repaired(const QString& cell, const QString& category);

    // Asks about every damaged cell in list order and rewrites the answered ones.
    static void scan(std::vector<EventRow>& rows, const RepairAsk& ask);
};

// The program's alert: critical, titled "Kelvara Events Repair", closed after 120 s.
int askWithAlert(const RepairQuestion& question);

}  // namespace events
