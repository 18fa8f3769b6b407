/*
 * Asks the operator for a master volume level and hands it back as an event's action text. The
 * constructor builds and wires the controls; dialog() empties the stored text, runs the modal loop
 * and returns what the handlers left there. Slider and field drive each other through their change
 * signals, and each echo dies out because it brings no new value. Continue stores a text, while
 * Cancel and closeForGood() empty it before they reject.
 */
#include "events/editor/AdjustVolumeDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "controls/CancelKeys.h"
#include "controls/ZuSlider.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/editor/EditorWindowLook.h"
#include "library/events/EventRowTexts.h"
#include "platform/Seam.h"

AdjustVolumeDialog::AdjustVolumeDialog(QWidget* parent) : QDialog(parent) {
    eventeditor::fixedDialog(*this, TR::TRAddEvent_col_SetMasterVolume(), QSize(300, 127));
    StaticText1_ =
        eventeditor::label(*this, TR::TRSetMasterVolumeLevel_col(), QRect(20, 13, 250, 20));
    Slider1_ = new ZuSlider(this);
    Slider1_->setGeometry(20, 46, 198, 16);
    Slider1_->setRange(0, 300);
    Slider1_->setValue(300);
    Slider1_->setSingleStep(1);
    Slider1_->setPageStep(20);
    EditField1_ = eventeditor::field(*this, QRect(230, 36, 50, 22));
    // Agrees with the slider's 300, and is set before the signals are connected, so no handler
    // runs during the build.
    EditField1_->setText(QStringLiteral("100%"));
    PushButton1_ = eventeditor::button(*this, TR::TRContinue(), QRect(200, 87, 80, 20));
    PushButton1_->setDefault(true);
    PushButton2_ = eventeditor::button(*this, TR::TRCancel(), QRect(108, 87, 80, 20));
    // File > Close Window takes the same route as Ctrl+., so the owner sees closedForGood() and
    // drops the window.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        closeForGood();
        return true;
    });
    // Every change of the slider's value, a click on its track as well as a drag.
    connect(Slider1_, &QSlider::valueChanged, this, [this](int value) {
        catchAll("addEventAdjustVolume.Slider1.ValueChanged",
                 [this, value] { Slider1_ValueChanged(value); });
    });
    connect(EditField1_, &QLineEdit::textChanged, this, [this] {
        catchAll("addEventAdjustVolume.EditField1.TextChange", [this] { EditField1_TextChange(); });
    });
    connect(PushButton1_, &QPushButton::clicked, this, [this] {
        catchAll("addEventAdjustVolume.PushButton1.Action", [this] { PushButton1_Action(); });
    });
    connect(PushButton2_, &QPushButton::clicked, this, [this] {
        catchAll("addEventAdjustVolume.PushButton2.Action", [this] { PushButton2_Action(); });
    });
}

QString AdjustVolumeDialog::dialog() {
    actionText_.clear();
    exec();
    return actionText_;
}

// Only the mouse's changes reach the field: the field's own changes move the slider, and
// what the operator typed stays as typed.
void AdjustVolumeDialog::Slider1_ValueChanged(int value) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
    // Whole-number division: 200 gives "66%". The field then sets the slider to 198, which gives
    // "66%" again, and the unchanged text ends the exchange.
    EditField1_->setText(QString::number(value / 3) + QLatin1Char('%'));
}

void AdjustVolumeDialog::EditField1_TextChange() {
    const double level = events::rowtext::leadingNumber(EditField1_->text());
    if (level > 100) {
        EditField1_->setText(QStringLiteral("100%"));  // comes back here with 100
        return;
    }
    // The cast cuts the fraction, so a level of 12.5 puts the slider at 37. The slider's range
    // holds a negative level at 0.
    Slider1_->setValue(static_cast<int>(level * 3));
}

void AdjustVolumeDialog::PushButton1_Action() {
    // The finished action text is what gets checked. A refused one leaves the window open and
    // actionText_ empty.
    const QString text = events::rowtext::adjustVolume(EditField1_->text());
    if (!events::rowtext::adjustVolumeLevel(text)) {
        Seam<encodedecode::DialogService>::get().OKDialogSheet(this,
                                                               TR::TRPleaseEnterAValidValue());
        return;
    }
    actionText_ = text;
    accept();
}

void AdjustVolumeDialog::PushButton2_Action() {
    actionText_.clear();
    reject();
}

void AdjustVolumeDialog::closeForGood() {
    actionText_.clear();
    // Tells the owner this empty answer from a plain Cancel, which keeps the window. It is not set
    // back, so the window must not be used again.
    closedForGood_ = true;
    reject();
}

void AdjustVolumeDialog::keyPressEvent(QKeyEvent* event) {
    if (cancelkeys::isControlPeriod(*event)) return closeForGood();
    // Escape goes on to QDialog, which rejects without setting closedForGood_, so the window is
    // kept.
    QDialog::keyPressEvent(event);
}
