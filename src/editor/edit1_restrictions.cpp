// The play-date and daypart restrictions: each group on or off with its box, its pickers set
// to now by its button, its span shown beside them, and the first day kept on or before the
// last day.
#include <QCheckBox>
#include <QPushButton>
#include <array>

#include "core/CatchAll.h"
#include "editor/RestrictionSpans.h"
#include "editor/edit1.h"

// Each handler runs inside catchAll under its own name. The boxes are wired to toggled, which Qt
// also emits when code changes the check state, so restrictionEnabled runs then as well as on a
// click.
void edit1::connectRestrictions() {
    connect(restrictDateEnabled, &QCheckBox::toggled, this, [this] {
        catchAll("edit1.restrictDateEnabled.Action", [&] { restrictionEnabled(true); });
    });
    connect(restrictDaypartEnabled, &QCheckBox::toggled, this, [this] {
        catchAll("edit1.restrictDaypartEnabled.Action", [&] { restrictionEnabled(false); });
    });
    connect(restrictDateToday, &QPushButton::clicked, this,
            [this] { catchAll("edit1.restrictDateToday.Action", [&] { restrictionNow(true); }); });
    connect(restrictDaypartNow, &QPushButton::clicked, this, [this] {
        catchAll("edit1.restrictDaypartNow.Action", [&] { restrictionNow(false); });
    });
    const std::pair<EditorDatePicker*, bool> days[] = {{restrictDateStart, true},
                                                       {restrictDateStop, false}};
    for (auto [picker, start] : days) {
        // The init-capture copies the flag into the lambda: a structured binding can't be captured
        // by plain name before C++20, and the loop variable is gone when the signal arrives.
        connect(picker, &EditorDatePicker::Action, this, [this, start = start] {
            catchAll("edit1.restrictDate.Action", [&] { restrictDate_Changed(start, true); });
        });
        connect(picker, &EditorDatePicker::FocusLost, this, [this, start = start] {
            catchAll("edit1.restrictDate.FocusLost", [&] { restrictDate_Changed(start, false); });
        });
    }
    // Unlike the dates, the two daypart pickers never correct each other: a stop earlier than its
    // start stays as entered and goes to hourCount like that. Only Action is handled, not the loss
    // of focus.
    for (EditorDatePicker* picker : {restrictDaypartStart, restrictDaypartStop}) {
        connect(picker, &EditorDatePicker::Action, this, [this] {
            catchAll("edit1.restrictDaypart.Action", [&] {
                tick(mRestrictDaypartEnabled);
                restrictDaypartCalculateCount();
            });
        });
    }
}

void edit1::restrictionEnabled(bool dates) {
    setFocus();  // no control of the window keeps the focus
    QCheckBox* box = dates ? restrictDateEnabled : restrictDaypartEnabled;
    const bool on = box->isChecked();
    const std::array<QWidget*, 5> group =
        dates ? std::array<QWidget*, 5>{restrictDateStart, restrictDateStartLabel, restrictDateStop,
                                        restrictDateStopLabel, restrictDateToday}
              : std::array<QWidget*, 5>{restrictDaypartStart, restrictDaypartStartLabel,
                                        restrictDaypartStop, restrictDaypartStopLabel,
                                        restrictDaypartNow};
    for (QWidget* w : group) w->setEnabled(on);
    (dates ? restrictDatesCount : restrictDaypartCount)->setVisible(on);
    // The count is worked out even when the group goes off and its label is hidden, and tick runs
    // for both directions of the box.
    if (dates) {
        restrictDateCalculateCount();
        tick(mRestrictDatesEnabled);
    } else {
        restrictDaypartCalculateCount();
        tick(mRestrictDaypartEnabled);
    }
}

void edit1::restrictionNow(bool dates) {
    // The clock is read once for both pickers, so first and last day are equal even when midnight
    // passes between the two calls.
    const QDateTime now = QDateTime::currentDateTime();
    (dates ? restrictDateStart : restrictDaypartStart)->setDateValue(now);
    (dates ? restrictDateStop : restrictDaypartStop)->setDateValue(now);
    if (dates) {
        restrictDateCalculateCount();
    } else {
        restrictDaypartCalculateCount();
    }
}

// The picker that was edited (or lost the focus) wins: the other one follows it.
void edit1::restrictDate_Changed(bool startEdited, bool byOperator) {
    // Merely leaving a picker still corrects the order and the count, but doesn't tick.
    if (byOperator) tick(mRestrictDatesEnabled);
    const QDateTime start = restrictDateStart->dateValue();
    const QDateTime stop = restrictDateStop->dateValue();
    // With a start of 10 May and a stop of 5 May, editing the start moves the stop to 10 May,
    // while editing the stop moves the start to 5 May.
    if (restrictionspans::stopDayBeforeStartDay(start, stop)) {
        if (startEdited) {
            restrictDateStop->setDateValue(start);
        } else {
            restrictDateStart->setDateValue(stop);
        }
    }
    // Comes last because it reads the pickers again and so shows the corrected span.
    restrictDateCalculateCount();
}

void edit1::restrictDateCalculateCount() {
    restrictDatesCount->setText(
        restrictionspans::dayCount(restrictDateStart->dateValue(), restrictDateStop->dateValue()));
}

// Takes both times from the pickers, so it must run after they are set.
void edit1::restrictDaypartCalculateCount() {
    restrictDaypartCount->setText(restrictionspans::hourCount(restrictDaypartStart->dateValue(),
                                                              restrictDaypartStop->dateValue()));
}
