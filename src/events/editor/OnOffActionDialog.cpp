/*
 * Builds one of three small radio-button windows, settled by the kind given at construction, and
 * turns the checked buttons into an action text. The make methods place the controls once, so the
 * choices last from one showing to the next. Continue stores the composed text in actionText_ and
 * closes the window; dialog() empties that field before the showing and returns it afterwards.
 */
#include "events/editor/OnOffActionDialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "events/editor/EditorWindowLook.h"
#include "library/events/EventRowTexts.h"

namespace {

// A radio button on a canvas, placed by window coordinates.
QRadioButton* radioOn(QWidget& canvas, const QString& text, const QRect& inWindow) {
    // A child's geometry counts from its parent's corner, so the canvas position is taken off: on
    // a canvas at (157, 95), a button meant for (166, 108) in the window is placed at (9, 13).
    return eventeditor::radio(canvas, text, inWindow.translated(-canvas.pos()));
}

// One exclusive choice, whatever the buttons' parents.
void exclusive(QObject* owner, std::initializer_list<QRadioButton*> buttons) {
    // Qt's own exclusiveness of radio buttons works among children of one parent. The explicit
    // group ties together just the buttons listed, and the owner deletes it with itself.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* button : buttons) group->addButton(button);
}

// The label spans 12 to 152 across, so its right-aligned text ends just short of the radio
// buttons, which start at 166.
QLabel* rightLabel(QWidget& window, const QString& text, int top) {
    QLabel* label = eventeditor::label(window, text, QRect(12, top, 140, 20));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

OnOffActionDialog::OnOffActionDialog(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    // Only the chosen kind's controls are made; the pointers of the others stay null, which
    // composed() has to respect.
    switch (kind) {
        case Kind::MicPlayThru:
            makeMicPlayThru();
            break;
        case Kind::NetLogging:
            makeNetLogging();
            break;
        case Kind::Rules:
            makeRules();
            break;
    }
}

void OnOffActionDialog::makeMicPlayThru() {
    eventeditor::fixedDialog(*this, TR::TRAddEvent_col_MicPlay_Thru(), QSize(300, 230));
    QWidget* canvas = eventeditor::group(*this, QRect(157, 95, 123, 70));
    start_ = radioOn(*canvas, TR::TRStart(), QRect(166, 108, 90, 20));
    stop_ = radioOn(*canvas, TR::TRStop(), QRect(166, 135, 90, 20));
    start_->setChecked(true);
    makeButtons(190);
    on_ = eventeditor::radio(*this, TR::TROn(), QRect(166, 14, 90, 20));
    rightLabel(*this, TR::TRTurnMicPlay_Thru_col(), 13);
    off_ = eventeditor::radio(*this, TR::TROff(), QRect(166, 41, 90, 20));
    toggle_ = eventeditor::radio(*this, TR::TRToggle(), QRect(166, 68, 90, 20));
    rightLabel(*this, TR::TRPlaylistOptions_col(), 107);
    exclusive(this, {on_, off_, toggle_});
    exclusive(this, {start_, stop_});
    on_->setChecked(true);
    // Tab would otherwise follow the order of creation, here start, stop, Continue, Cancel, on,
    // off, toggle. This call names all seven buttons, so it comes after they have been made.
    eventeditor::keyboardOrder({on_, off_, toggle_, start_, stop_, PushButton2_, PushButton1_});
}

void OnOffActionDialog::makeNetLogging() {
    eventeditor::fixedDialog(*this, TR::TRAddEvent_col_NetLogging(), QSize(300, 127));
    QWidget* canvas = eventeditor::group(*this, QRect(157, 5, 102, 66));
    off_ = radioOn(*canvas, TR::TROff(), QRect(166, 41, 80, 20));
    on_ = radioOn(*canvas, TR::TROn(), QRect(166, 14, 80, 20));
    exclusive(this, {on_, off_});
    on_->setChecked(true);
    makeButtons(87);
    rightLabel(*this, TR::TRSendToUrl_col(), 13);
    // Off was created before on, so the reading order has to be set here; makeButtons must have
    // run by now.
    eventeditor::keyboardOrder({on_, off_, PushButton2_, PushButton1_});
}

void OnOffActionDialog::makeRules() {
    eventeditor::fixedDialog(*this, TR::TRAddEvent_col_Rules(), QSize(300, 127));
    QWidget* canvas = eventeditor::group(*this, QRect(157, 6, 102, 64));
    off_ = radioOn(*canvas, TR::TROff(), QRect(166, 41, 80, 20));
    on_ = radioOn(*canvas, TR::TROn(), QRect(166, 14, 80, 20));
    exclusive(this, {on_, off_});
    on_->setChecked(true);
    makeButtons(87);
    rightLabel(*this, TR::TRSwitchRules_col(), 13);
    eventeditor::keyboardOrder({on_, off_, PushButton2_, PushButton1_});
}

// The handlers catch nothing of their own: a failure is reported as an unhandled one.
void OnOffActionDialog::makeButtons(int top) {
    // The callers' tops leave 20 below the buttons: 190 + 20 in a height of 230, and 87 + 20 in a
    // height of 127.
    PushButton1_ = eventeditor::button(*this, TR::TRContinue(), QRect(200, top, 80, 20));
    PushButton1_->setDefault(true);
    PushButton2_ = eventeditor::button(*this, TR::TRCancel(), QRect(108, top, 80, 20));
    eventeditor::cancelOnControlPeriod(*this, *PushButton2_);
    connect(PushButton1_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { PushButton1_Action(); }); });
    connect(PushButton2_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { PushButton2_Action(); }); });
}

QString OnOffActionDialog::dialog() {
    // Escape does not pass through PushButton2_Action, so without this a cancelled showing would
    // return the text of the last Continue.
    actionText_.clear();
    exec();
    return actionText_;
}

QString OnOffActionDialog::composed() const {
    namespace rt = events::rowtext;
    switch (kind_) {
        case Kind::MicPlayThru: {
            // These words are fixed literals, not the translated captions. Toggle is what remains
            // when neither on nor off is checked.
            const QString mic = on_->isChecked()    ? QStringLiteral("On")
                                : off_->isChecked() ? QStringLiteral("Off")
                                                    : QStringLiteral("Toggle");
            // start_ exists for this kind alone and may be read only in this case. On with Start
            // checked gives micPlayThru("On", true).
            return rt::micPlayThru(mic, start_->isChecked());
        }
        case Kind::NetLogging:
            return rt::netLogging(on_->isChecked());
        case Kind::Rules:
            return rt::rules(on_->isChecked());
    }
    // Reached only by a value outside the three kinds. As the switch has no default, compilers can
    // warn when a new kind is left out.
    return {};
}

void OnOffActionDialog::PushButton1_Action() {
    // Composed before accept(), which ends exec() and lets dialog() return the field.
    actionText_ = composed();
    accept();
}

void OnOffActionDialog::PushButton2_Action() {
    actionText_.clear();
    reject();
}
