/*
 * Lets the user choose two moments and leaves them in StartDate and EndDate. A preset only fills
 * the pickers, through presetChanged(); ok() reads the pickers alone, so preset and typed dates
 * leave by the same path. Cancel, Escape and closing the window all end in cancel(), which empties
 * both results.
 */
#include "logging/logwindow/LogRangeDialog.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>

#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "logging/logwindow/LogRangePresets.h"

namespace logwindow {

namespace {

QDateTimeEdit* picker(QWidget* parent, int top) {
    auto* edit = new QDateTimeEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    edit->setGeometry(124, top, 168, 23);
    return edit;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& at, bool right) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

LogRangeDialog::LogRangeDialog(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::WindowModal);
    setFixedSize(375, 200);
    auto* title = label(this, QStringLiteral("Select a range of logs to view:"),
                        QRect(20, 14, 407, 20), false);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    presets_ = new QComboBox(this);
    presets_->addItems(rangePresetNames());
    presets_->setGeometry(124, 46, 168, 20);
    // Made in their tab order: the presets, OK, Cancel, then the two dates (each control's
    // inner parts follow it in the focus chain as they are made with it).
    auto* okButton = new ZuPushButton(TR::TROK(), this);
    okButton->setGeometry(275, 160, 80, 20);
    okButton->setDefault(true);
    auto* cancelButton = new ZuPushButton(TR::TRCancel(), this);
    cancelButton->setGeometry(183, 160, 80, 20);
    label(this, QStringLiteral("from"), QRect(20, 80, 92, 20), true);
    fromDate_ = picker(this, 78);
    label(this, QStringLiteral("to"), QRect(20, 115, 92, 20), true);
    toDate_ = picker(this, 113);

    // The combo box already stands at index 0 and its signal is not connected yet, so the pickers
    // get their first range here. With today at 7 March that is 5 March 00:00 to 7 March 23:59.
    const DateRange custom = presetRange(0, today());
    fromDate_->setDateTime(custom.start);
    toDate_->setDateTime(custom.end);
    connect(presets_, &QComboBox::currentIndexChanged, this, [this](int index) {
        catchAll("LogRangeDialog.presets.Change", [&] { presetChanged(index); });
    });
    connect(okButton, &ZuPushButton::MouseUp, this,
            [this] { catchAll("LogRangeDialog.PushButton1.Action", [&] { ok(); }); });
    connect(cancelButton, &ZuPushButton::MouseUp, this,
            [this] { catchAll("LogRangeDialog.PushButton2.Action", [&] { cancel(); }); });
}

// Going back to Custom Range does not restore dates typed earlier: it unlocks the pickers and sets
// them to the three-day range again.
void LogRangeDialog::presetChanged(int index) {
    const bool custom = index == 0;
    fromDate_->setEnabled(custom);
    toDate_->setEnabled(custom);
    const DateRange range = presetRange(index, today());
    fromDate_->setDateTime(range.start);
    toDate_->setDateTime(range.end);
}

void LogRangeDialog::ok() {
    // Both results must be set before accept(), whose signals can lead straight to a reader. The
    // pickers show no seconds, so an end of 14:30 becomes 14:30:59 and takes in that whole minute.
    StartDate = fromDate_->dateTime();
    EndDate = withLastSecond(toDate_->dateTime());
    accept();
}

void LogRangeDialog::cancel() {
    StartDate.reset();
    EndDate.reset();
    // Qualified because a plain reject() is the override below, which would call cancel() again
    // without end.
    QDialog::reject();
}

void LogRangeDialog::reject() {
    catchAll("LogRangeDialog.PushButton2.Action", [&] { cancel(); });
}

void LogRangeDialog::keyPressEvent(QKeyEvent* event) {
    // Taken before QDialog sees the key, so ok() runs directly and not through a click on the
    // default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        catchAll("LogRangeDialog.PushButton1.Action", [&] { ok(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace logwindow
