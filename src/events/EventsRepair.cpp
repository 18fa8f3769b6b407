/*
 * Finds cells in which several categories are joined by a slash and narrows each to the one the
 * operator picks. scan() first collects the affected rows, then asks cell by cell through the
 * callback it is given, writing an answer into the row before it puts the next question.
 * askWithAlert() is such a callback, a modal message box whose result is a button index. The
 * button order (Skip, Cancel, then the candidates) ties the two together.
 */
#include "events/EventsRepair.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "controls/NoticeFit.h"
#include "core/TR.h"

namespace events {

namespace {

const QString kCategoryMark = QStringLiteral("Category: ");

// The texts are copies taken before the first question. They feed the prompts and candidates,
// while an answer goes into the live row.
struct Problem {
    std::size_t row;
    QString time, event;
    bool timeDamaged, eventDamaged;
};

}  // namespace

bool EventsRepair::damaged(const QString& cell) {
    return cell.contains(kCategoryMark, Qt::CaseInsensitive) && cell.contains(QLatin1Char('/'));
}

// The cell must contain the mark, as damaged() ensures. "Insert Category: A/B/C" gives C, B, A,
// while two names keep their order.
QStringList EventsRepair::candidates(const QString& cell) {
    const qsizetype at = cell.indexOf(kCategoryMark, 0, Qt::CaseInsensitive);
    QString names = cell.mid(at + kCategoryMark.size());
    const qsizetype second = names.indexOf(kCategoryMark, 0, Qt::CaseInsensitive);
    if (second >= 0) names.truncate(second);
    QStringList list = names.split(QLatin1Char('/'));
    if (list.size() >= 3) std::reverse(list.begin(), list.end());
    return list;
}

// Whatever follows the mark is replaced: "Insert Category: A/B" with B chosen becomes "Insert
// Category: B".
QString EventsRepair::repaired(const QString& cell, const QString& category) {
    const qsizetype at = cell.indexOf(kCategoryMark, 0, Qt::CaseInsensitive);
    return cell.left(at) + kCategoryMark + category;
}

void EventsRepair::scan(std::vector<EventRow>& rows, const RepairAsk& ask) {
    std::vector<Problem> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool t = damaged(rows[i].time), e = damaged(rows[i].event);
        if (t || e) problems.push_back({i, rows[i].time, rows[i].event, t, e});
    }
    // The count shown is of rows, so a row with both cells damaged shows the same number in both
    // questions.
    for (std::size_t n = 0; n < problems.size(); ++n) {
        const Problem& p = problems[n];
        const QString message =
            QStringLiteral(
                "An issue with your events requires attention (%1 of %2). The event "
                "below should only have one category selected\u2026")
                .arg(n + 1)
                .arg(problems.size());
        for (int column = 0; column < 2; ++column) {
            if (column == 0 ? !p.timeDamaged : !p.eventDamaged) continue;
            const bool both = p.timeDamaged && p.eventDamaged;
            QString prompt = QStringLiteral("\u26A0\uFE0F Please choose the correct category:");
            if (both && column == 0)
                prompt =
                    QStringLiteral(
                        "\u26A0\uFE0F First, choose the correct \u2018%1 Category\u2019 trigger:")
                        .arg(p.time.contains(QLatin1String("After"), Qt::CaseInsensitive)
                                 ? QStringLiteral("After")
                                 : QStringLiteral("Before"));
            else if (both)
                prompt = QStringLiteral(
                    "\u26A0\uFE0F Next, choose the correct \u2018Insert Category\u2019 action:");
            const QString cell = column == 0 ? p.time : p.event;
            const QStringList names = candidates(cell);
            RepairQuestion question{message,
                                    QStringLiteral("Event: ") + p.time + QLatin1Char('\n') +
                                        p.event + QStringLiteral("\n\n") + prompt,
                                    {QStringLiteral("\U0001F937\u2642\uFE0F ") + TR::TRSkip(),
                                     QStringLiteral("\u274C ") + TR::TRCancel()}};
            question.buttons += names;
            const int answer = ask(question);
            // Cells answered before this point keep their new text.
            if (answer < 0 || answer == kCancel) return;  // cancelled or timed out
            // Skip moves on to the row's other cell or the next row. The candidates follow Skip
            // and Cancel, so answer 2 is names[0].
            if (answer == kSkip || answer - 2 >= names.size()) continue;
            // The list can change while a question is open, because the alert runs its own event
            // loop.
            if (p.row >= rows.size()) return;
            QString& target = column == 0 ? rows[p.row].time : rows[p.row].event;
            target = repaired(target, names[answer - 2]);
        }
    }
}

int askWithAlert(const RepairQuestion& question) {
    QMessageBox alert(QMessageBox::Critical, QStringLiteral("Kelvara Events Repair"),
                      question.message);
    alert.setInformativeText(question.informative);
    std::vector<QPushButton*> buttons;
    for (const QString& title : question.buttons)
        buttons.push_back(alert.addButton(title, QMessageBox::ActionRole));
    // Escape counts as Cancel, so it ends the whole repair rather than skipping one cell.
    alert.setEscapeButton(buttons.size() > 1 ? buttons[1] : nullptr);
    noticefit::fitWhenShown(alert);
    // Unanswered, the alert closes after two minutes and the repair stops.
    QTimer::singleShot(120000, &alert, [&alert] { alert.done(-1); });
    alert.exec();
    // On a timeout no button was clicked, so the search finds nothing and scan() gets -1, which
    // stops it.
    const auto chosen = std::find(buttons.begin(), buttons.end(), alert.clickedButton());
    return chosen == buttons.end() ? -1 : int(chosen - buttons.begin());
}

}  // namespace events
