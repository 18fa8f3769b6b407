/*
 * Lets the operator choose a time with weekdays or a date and turns the choice into one text.
 * dialog builds a picker on the stack, runs it and reads result while the controls still exist.
 * The two option buttons go through applyOption, which enables one group of controls and disables
 * the other. Days_Action and daysEvery_Action keep the seven weekday buttons and the Every Day
 * button consistent, and result relies on that when it looks at Every Day first.
 */
#include "tools/selectTimeDate.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/events/EventRowTexts.h"

namespace {

// Qt's day number (1 = Monday ... 7 = Sunday) of the weekday letter at `index` (Sunday first).
int qtDayOf(int index) { return index == 0 ? 7 : index; }

QToolButton* segment(QWidget* parent, const QString& caption, const QRect& frame) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setCheckable(true);
    // Segments start checked, which gives the default of every day.
    button->setChecked(true);
    button->setGeometry(frame);
    return button;
}

QFont bold(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

selectTimeDate::selectTimeDate(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select Time/Date"));
    // With the hints customised, the title bar is asked for but no close button, leaving OK and
    // Cancel as the visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(322, 427);
    buildControls();
    // This needs the controls and the calendar's opacity effect, so it comes after buildControls.
    // False matches the Weekly button checked there.
    applyOption(false);
}

void selectTimeDate::buildControls() {
    optionDay_ = new QRadioButton(TR::TRWeekly(), this);
    optionDay_->setGeometry(20, 74, 79, 20);
    optionDay_->setFont(bold(font()));
    optionDay_->setChecked(true);
    optionDate_ = new QRadioButton(TR::TRSpecificDate(), this);
    optionDate_->setGeometry(20, 148, 145, 20);
    optionDate_->setFont(bold(font()));
    auto* options = new QButtonGroup(this);
    options->addButton(optionDay_);
    options->addButton(optionDate_);

    auto* timeLabel = new QLabel(TR::TRTime(), this);
    timeLabel->setGeometry(63, 19, 50, 20);
    timeLabel->setFont(bold(font()));
    timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(20, 54, 282, 8);

    cancel_ = new QPushButton(TR::TRCancel(), this);
    cancel_->setGeometry(130, 387, 80, 20);
    ok_ = new QPushButton(TR::TROK(), this);
    ok_->setGeometry(222, 387, 80, 20);
    ok_->setDefault(true);

    static const char* const kLetters[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i)
        days_[static_cast<std::size_t>(i)] =
            segment(this, QString::fromLatin1(kLetters[i]), QRect(39 + i * 22, 105, 22, 24));
    daysEvery_ = segment(this, TR::TREveryDay(), QRect(216, 105, 79, 24));

    time_ = new QTimeEdit(QTime(0, 0, 0), this);
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    time_->setGeometry(122, 19, 115, 23);
    // Qt's month calendar needs some 260 x 150 (more with a larger font) to show its month, year
    // and seven day columns whole; it stands centred under the options.
    calendar_ = new QCalendarWidget(this);
    const QSize least = calendar_->minimumSizeHint();
    // The larger of the fixed and the needed size is taken. At the least width of 262 the calendar
    // stands at x = (322 - 262) / 2 = 30.
    const int calendarWidth = std::max(262, least.width());
    calendar_->setGeometry((width() - calendarWidth) / 2, 179, calendarWidth,
                           std::max(150, least.height()));
    // The calendar owns the effect. applyOption casts it back to this type without a check, so it
    // must not be replaced by another kind of effect.
    calendar_->setGraphicsEffect(new QGraphicsOpacityEffect(calendar_));
    everyYear_ = new QCheckBox(TR::TREveryYear(), this);
    everyYear_->setGeometry(92, 339, 210, 20);

    setTabOrder(optionDay_, optionDate_);
    setTabOrder(optionDate_, cancel_);
    setTabOrder(cancel_, ok_);

    // The clicked signal comes from the operator's clicks and not from setChecked. The handlers
    // can therefore set each other's buttons without calling one another in a loop.
    connect(optionDay_, &QRadioButton::clicked, this, [this] {
        catchAll("selectTimeDate.OptionDay.Action", [this] { OptionDay_Action(); });
    });
    connect(optionDate_, &QRadioButton::clicked, this, [this] {
        catchAll("selectTimeDate.OptionDate.Action", [this] { OptionDate_Action(); });
    });
    for (QToolButton* d : days_)
        connect(d, &QToolButton::clicked, this,
                [this] { catchAll("selectTimeDate.Days.Action", [this] { Days_Action(); }); });
    connect(daysEvery_, &QToolButton::clicked, this, [this] {
        catchAll("selectTimeDate.daysEvery.Action", [this] { daysEvery_Action(); });
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void selectTimeDate::applyOption(bool date) {
    // Every Year is cleared on each call, even when the option already chosen is clicked again.
    everyYear_->setEnabled(date);
    everyYear_->setChecked(false);
    calendar_->setEnabled(date);
    static_cast<QGraphicsOpacityEffect*>(calendar_->graphicsEffect())->setOpacity(date ? 1.0 : 0.5);
    // Disabling leaves the weekday ticks as they are, so they are back in place when Weekly is
    // chosen again.
    for (QToolButton* d : days_) d->setEnabled(!date);
    daysEvery_->setEnabled(!date);
}

// A radio button is already checked when its click arrives, so this normally passes false, the
// weekly state.
void selectTimeDate::OptionDay_Action() { applyOption(!optionDay_->isChecked()); }

void selectTimeDate::OptionDate_Action() { applyOption(optionDate_->isChecked()); }

void selectTimeDate::Days_Action() {
    // Sunday serves as the sample: a day that differs from it means a mixed week, and Every Day
    // goes off.
    const bool first = days_[0]->isChecked();
    for (QToolButton* d : days_) {
        if (d->isChecked() == first) continue;
        daysEvery_->setChecked(false);
        return;
    }
    // With all seven ticked Every Day comes on. With none ticked it is left alone, having gone off
    // when the week first became mixed or by its own click.
    if (first) daysEvery_->setChecked(true);
}

void selectTimeDate::daysEvery_Action() {
    for (QToolButton* d : days_) d->setChecked(daysEvery_->isChecked());
}

QString selectTimeDate::result() const {
    namespace rt = events::rowtext;
    const QTime time = time_->time();
    // The chosen option decides which controls count; ticks left on the disabled weekday buttons
    // are ignored for a date.
    if (optionDate_->isChecked()) {
        const QDate date = calendar_->selectedDate();
        // For a yearly event just the month and day are passed on, and the year shown in the
        // calendar is dropped.
        return everyYear_->isChecked() ? rt::timeEveryYear(time, date.month(), date.day())
                                       : rt::timeOnDate(time, date);
    }
    // Every Day needs no day part, so the text is the time alone.
    if (daysEvery_->isChecked()) return rt::timeText(time);
    int bits = 0;
    for (int i = 0; i < 7; ++i)
        if (days_[static_cast<std::size_t>(i)]->isChecked()) bits |= 1 << qtDayOf(i);
    return rt::timeOnWeekdays(time, bits);
}

QString selectTimeDate::dialog(QWidget* parent) {
    selectTimeDate picker(parent);
    // No day before today can be chosen.
    picker.calendar_->setMinimumDate(QDate::currentDate());
    picker.time_->setFocus(Qt::OtherFocusReason);
    // Cancel gives an empty text, which callers must tell apart from a chosen time.
    if (picker.exec() != QDialog::Accepted) return {};
    return picker.result();
}
