/*
 * Puts together one event from a target, a trigger and options, and adds it as a row to the events
 * list. dialog() calls prepare(), which gets the target into myevent_ from a chooser or an action
 * window; without a target the editor does not open. While it is open, updateOptions() and
 * optionToggled() keep the options in line with the trigger, the kind of event and each other. Add
 * Event checks the input, builds the row, saves the list, closes the window and then emits
 * eventAdded. The same window serves again, so prepare() must clear what may not carry over.
 */
#include "events/editor/EventEditor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <utility>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "events/editor/EditorWindowLook.h"
#include "events/editor/EventActionWindows.h"
#include "events/editor/EventTargetChoosers.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventFlags.h"
#include "library/events/EventRowTexts.h"
#include "library/events/EventsList.h"
#include "library/events/StreamingUrl.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/WindowEffects.h"

namespace rt = events::rowtext;

namespace {

// How far the window grows, and its lower controls move down, to make room for the port trigger
// row.
constexpr int kPortRowShift = 26;

int numericValue(const QString& text) { return static_cast<int>(rt::leadingNumber(text)); }

QLineEdit* digitsField(QWidget& parent, const QRect& at, int digits) {
    QLineEdit* field = eventeditor::field(parent, at, digits);
    // For 3 digits the pattern is \d{0,3}. It accepts an empty field, so that the operator can
    // clear it before typing, and 0 as well; failedCheck() deals with values too small for the
    // chosen trigger.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), field));
    return field;
}

}  // namespace

EventEditor::EventEditor(events::EventsList& list, QWidget* parent)
    : QDialog(parent), list_(list), windows_(std::make_unique<EventActionWindows>()) {
    eventeditor::fixedDialog(*this, TR::TRAddEvent(), QSize(350, 450));
    // The controls come first, since wireHandlers() connects to them. The starting states are also
    // set before any handler listens, so building the window runs none of the option rules.
    CreateControls();
    wireHandlers();
}

// ---- The window ----

void EventEditor::CreateControls() {
    eventeditor::bold(*eventeditor::label(*this, TR::TRTimeOfEvent(), QRect(20, 14, 200, 20)));
    Canvas1_ = eventeditor::group(*this, QRect(31, 34, 300, 220));
    CreateTriggerControls(*Canvas1_);
    CreateOptionControls();
    Cancel_ = eventeditor::button(*this, QStringLiteral("Cancel"), QRect(138, 410, 80, 20));
    ContinueButt_ =
        eventeditor::button(*this, QStringLiteral("Add Event"), QRect(230, 410, 100, 20));
    // Return adds the event from any field, because eventeditor::button() turns auto-default off
    // for the others.
    ContinueButt_->setDefault(true);
    eventeditor::cancelOnControlPeriod(*this, *Cancel_);
    // The keyboard order: the trigger rows top to bottom, then the options and the buttons.
    eventeditor::keyboardOrder(
        {TypeTime_,        Time_,         setTimeDate_, TypePast_,     TimePast_,
         TypeEvery_,       TimeEvery_,    TypeSegues_,  TimeSegues_,   TypePlaylistEnds_,
         TypeStartup_,     TypeCategory_, category_,    PushButton1_,  TypePortTrigger_,
         PortTrigger_,     interrupt_,    Cancel_,      ContinueButt_, PreDownloadOn_,
         PreDownloadTime_, prioritize_,   block_,       resume_});
}

void EventEditor::CreateTriggerControls(QWidget& canvas) {
    // Positions are the window's; the controls sit on the canvas.
    const QPoint origin = canvas.pos();
    // Takes window coordinates and gives canvas ones: with the canvas at (31, 34), a control meant
    // for (49, 43) is placed at (18, 9).
    const auto at = [origin](int left, int top, int width) {
        return QRect(left, top, width, 20).translated(-origin);
    };
    TypeTime_ = eventeditor::radio(canvas, TR::TRTimeOrDate_col(), at(49, 43, 110));
    Time_ = eventeditor::field(canvas, at(163, 43, 120));
    setTimeDate_ = eventeditor::button(canvas, TR::TRSet(), at(291, 42, 33));
    TypePast_ = eventeditor::radio(canvas, {}, at(49, 69, 20));
    TimePast_ = eventeditor::field(canvas, at(71, 69, 42), 5);
    TimePast_->setPlaceholderText(QStringLiteral("mm:ss"));
    // The words after the field are a plain label, not part of the radio button. The event filter
    // makes a click on them choose the row.
    StaticText4_ = eventeditor::label(canvas, TR::TRminutesPastEveryHour(), at(119, 69, 195));
    TypeEvery_ = eventeditor::radio(canvas, TR::TREvery(), at(49, 95, 55));
    TimeEvery_ = digitsField(canvas, at(109, 95, 35), 3);
    StaticText1_ = eventeditor::label(canvas, TR::TRminutes(), at(152, 95, 100));
    TypeSegues_ = eventeditor::radio(canvas, TR::TREvery(), at(49, 121, 55));
    TimeSegues_ = digitsField(canvas, at(109, 121, 35), 3);
    StaticText5_ = eventeditor::label(canvas, TR::TRtracksPlayed(), at(152, 121, 100));
    TypePlaylistEnds_ =
        eventeditor::radio(canvas, TR::TRWhenCurrentPlaylistEnds(), at(49, 147, 200));
    TypeStartup_ = eventeditor::radio(canvas, TR::TRAtKelvaraStartup(), at(49, 173, 200));
    TypeCategory_ = eventeditor::radio(canvas, TR::TRBeforeCategory_col(), at(49, 199, 125));
    TypeCategory_->setToolTip(TR::TRBeforeCatHelp());
    category_ = eventeditor::field(canvas, at(179, 199, 104));
    PushButton1_ = eventeditor::button(canvas, TR::TRSet(), at(291, 198, 33));
    TypePortTrigger_ = eventeditor::radio(canvas, TR::TRPortTrigger_col(), at(49, 225, 105));
    PortTrigger_ = eventeditor::field(canvas, at(152, 225, 131));
    // At 225 and 20 high, this row would reach past the Options heading at 242. It stays hidden
    // until showPortTriggerRow() has moved the lower part down.
    TypePortTrigger_->hide();
    PortTrigger_->hide();
    // Once the first button is checked below, the group keeps exactly one of the eight on. The
    // methods that test the triggers one after another rely on that.
    auto* triggers = new QButtonGroup(this);
    for (QRadioButton* radio : {TypeTime_, TypePast_, TypeEvery_, TypeSegues_, TypePlaylistEnds_,
                                TypeStartup_, TypeCategory_, TypePortTrigger_})
        triggers->addButton(radio);
    for (QWidget* small :
         {static_cast<QWidget*>(Time_), static_cast<QWidget*>(TimePast_),
          static_cast<QWidget*>(TimeEvery_), static_cast<QWidget*>(TimeSegues_),
          static_cast<QWidget*>(category_), static_cast<QWidget*>(PortTrigger_),
          static_cast<QWidget*>(setTimeDate_), static_cast<QWidget*>(PushButton1_)})
        eventeditor::smallFont(*small);
    TypeTime_->setChecked(true);
}

void EventEditor::CreateOptionControls() {
    eventeditor::bold(*eventeditor::label(*this, TR::TROptions(), QRect(20, 242, 110, 20)));
    interrupt_ =
        eventeditor::check(*this, TR::TRInterruptCurrentTrackorBreak(), QRect(49, 270, 282, 20));
    interrupt_->setToolTip(TR::TRInterruptHelp());
    prioritize_ =
        eventeditor::check(*this, TR::TRPrioritizeOverFollowingEvents(), QRect(49, 294, 282, 20));
    prioritize_->setToolTip(TR::TRPrioritizeHelp());
    block_ = eventeditor::check(*this, TR::TRBlockEventsWhilePlaying(), QRect(49, 318, 281, 20));
    block_->setToolTip(TR::TRBlockEventsHelp());
    resume_ = eventeditor::check(*this, TR::TRResumeTrackAfterInterrupt(), QRect(49, 342, 281, 20));
    resume_->setToolTip(TR::TRResumeTrackHelp());
    PreDownloadOn_ = eventeditor::check(*this, TR::TRPre_download(), QRect(49, 366, 113, 20));
    PreDownloadOn_->setToolTip(TR::TRPreDownloadHelp());
    PreDownloadTime_ = digitsField(*this, QRect(166, 366, 35, 20), 2);
    PreDownloadTime_->setText(QStringLiteral("5"));
    eventeditor::smallFont(*PreDownloadTime_);
    PreDownloadBeforeStatic_ =
        eventeditor::label(*this, TR::TRminutesBefore(), QRect(208, 366, 102, 20));
    PreDownloadBeforeStatic_->setToolTip(TR::TRPreDownloadHelp());
    for (QWidget* row :
         {static_cast<QWidget*>(PreDownloadOn_), static_cast<QWidget*>(PreDownloadTime_),
          static_cast<QWidget*>(PreDownloadBeforeStatic_)}) {
        // Hidden and disabled are two separate states here: askTarget() shows the row for an
        // address event, and updateOptions() decides whether it can be used.
        row->hide();
        row->setEnabled(false);
    }
}

void EventEditor::wireHandlers() {
    // The handlers catch nothing of their own: a failure is reported as an unhandled one.
    for (QRadioButton* radio : {TypeTime_, TypePast_, TypeEvery_, TypeSegues_, TypePlaylistEnds_,
                                TypeStartup_, TypeCategory_, TypePortTrigger_}) {
        // A change of trigger fires toggled twice, for the button going off and for the one going
        // on. Acting on the second alone runs triggerChosen() once per change.
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on) catchAll("App.UnhandledException", [this, radio] { triggerChosen(radio); });
        });
    }
    for (QCheckBox* box : {interrupt_, prioritize_, block_, resume_}) {
        connect(box, &QCheckBox::toggled, this, [this, box] {
            catchAll("App.UnhandledException", [this, box] { optionToggled(box); });
        });
    }
    connect(TimePast_, &QLineEdit::textChanged, this, [this] {
        catchAll("App.UnhandledException", [this] {
            const QString masked = maskedTimePast(TimePast_->text());
            // The setText() below fires textChanged again. The nested call finds the colon in
            // place, gets the same text back and stops here.
            if (masked == TimePast_->text()) return;
            // Read before setText(), which moves the cursor to the end.
            const int cursor = TimePast_->cursorPosition();
            TimePast_->setText(masked);
            // One place further on for the colon just put in: a 3 typed after "15" leaves the
            // cursor at 3 in "153", and it goes to 4 in "15:3".
            TimePast_->setCursorPosition(qMin<int>(cursor + 1, masked.size()));
        });
    });
    connect(setTimeDate_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { setTimeDate_Action(); }); });
    connect(PushButton1_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { PushButton1_Action(); }); });
    connect(ContinueButt_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { ContinueButt_Action(); }); });
    connect(Cancel_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { Cancel_Action(); }); });
    for (QWidget* watched :
         {static_cast<QWidget*>(Time_), static_cast<QWidget*>(TimePast_),
          static_cast<QWidget*>(TimeEvery_), static_cast<QWidget*>(TimeSegues_),
          static_cast<QWidget*>(category_), static_cast<QWidget*>(PortTrigger_),
          static_cast<QWidget*>(StaticText4_), static_cast<QWidget*>(StaticText1_),
          static_cast<QWidget*>(StaticText5_), static_cast<QWidget*>(TypeCategory_)})
        watched->installEventFilter(this);
    // The option follows the field typed into (or pasted into).
    for (QLineEdit* field : {Time_, TimePast_, TimeEvery_, TimeSegues_, category_, PortTrigger_}) {
        // textEdited stays silent when code calls setText(), so clearing or filling a field from a
        // picker does not by itself change the trigger.
        connect(field, &QLineEdit::textEdited, this, [this, field] {
            catchAll("App.UnhandledException", [this, field] { choose(triggerOf(field)); });
        });
    }
    // Minutes typed into the pre-download field are meant to count: they tick its box, which
    // would otherwise add the event with no pre-download and drop the minutes.
    connect(PreDownloadTime_, &QLineEdit::textEdited, this, [this] {
        catchAll("App.UnhandledException", [this] { PreDownloadOn_->setChecked(true); });
    });
}

// Gives null for the labels, the category button and other objects. choose() does not accept null,
// so a caller that may pass one of these has to test the answer first.
QRadioButton* EventEditor::triggerOf(const QObject* field) const {
    if (field == Time_) return TypeTime_;
    if (field == TimePast_) return TypePast_;
    if (field == TimeEvery_) return TypeEvery_;
    if (field == TimeSegues_) return TypeSegues_;
    if (field == category_) return TypeCategory_;
    if (field == PortTrigger_) return TypePortTrigger_;
    return nullptr;
}

bool EventEditor::eventFilter(QObject* watched, QEvent* event) {
    return catchAll("App.UnhandledException", [&] {
        const QEvent::Type type = event->type();
        // The category button doubles as a before/after switch, so its mouse clicks are handled
        // here in place of Qt's own. Choosing it from the keyboard does not pass this way and
        // keeps the direction.
        if (watched == TypeCategory_ &&
            (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
            // One press and release flips the direction once, and selects the button.
            if (type == QEvent::MouseButtonRelease) TypeCategory_MouseUp();
            // Swallowing both halves keeps the radio button from handling the click as well.
            return true;
        }
        if (type == QEvent::FocusOut && watched == TimePast_ && !TimePast_->text().isEmpty())
            TimePast_->setText(normalTimePast(TimePast_->text()));
        // A click into a field chooses its option, also into the field that holds the focus
        // already (reached by Tab). The focus alone chooses nothing: passed on by Tab or
        // Shift+Tab, or coming back with the window, it leaves the option the one chosen until
        // another field is clicked or typed into, so that an event never goes in under an
        // option whose field nobody touched.
        if (type == QEvent::MouseButtonPress) {
            if (QRadioButton* trigger = triggerOf(watched)) choose(trigger);
            if (watched == StaticText4_) choose(TypePast_);
            if (watched == StaticText1_) choose(TypeEvery_);
            if (watched == StaticText5_) choose(TypeSegues_);
        }
        // The event goes on to its control, so a click that chose an option still places the
        // cursor in the field.
        return false;
    });
}

// Refusing the event leaves the hiding to done(), which also ends exec() with a result.
void EventEditor::closeEvent(QCloseEvent* event) {
    // A close box the window manager draws anyway is Cancel.
    event->ignore();
    catchAll("App.UnhandledException", [this] { Cancel_Action(); });
}

// Escape arrives here from QDialog. Going through the button gives it the same path as a click,
// and Cancel_Action() calls done() rather than reject(), so it does not come back.
void EventEditor::reject() { Cancel_->click(); }

void EventEditor::choose(QRadioButton* trigger) {
    if (!trigger->isChecked()) trigger->setChecked(true);  // its toggled runs its action
}

void EventEditor::triggerChosen(QRadioButton* trigger) {
    // Runs before the focus moves, so the options already fit the new trigger when the operator
    // goes on.
    updateOptions();
    // Moves the focus to the trigger's field, or just takes it away when given null, so that keys
    // do not go on into the field of another trigger. A field that has the focus already is left
    // alone, which keeps its cursor and selection while the operator types.
    const auto focusTo = [this](QWidget* field) {
        if (field && field->hasFocus()) return;  // typed into, or clicked
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        if (field) field->setFocus(Qt::OtherFocusReason);
    };
    if (trigger == TypeTime_) focusTo(Time_);
    if (trigger == TypePast_) focusTo(TimePast_);
    if (trigger == TypeEvery_) focusTo(TimeEvery_);
    if (trigger == TypeSegues_) focusTo(TimeSegues_);
    if (trigger == TypePlaylistEnds_ || trigger == TypeCategory_) focusTo(nullptr);
    if (trigger == TypePortTrigger_) focusTo(PortTrigger_);
}

void EventEditor::TypeCategory_MouseUp() {
    choose(TypeCategory_);
    // The caption is the only record of the direction: triggerCell() reads it back with the same
    // comparison, so both places must use the same text. The flip follows the choice at once, so
    // the very first click already turns before into after.
    TypeCategory_->setText(TypeCategory_->text() == TR::TRBeforeCategory_col()
                               ? TR::TRAfterCategory_col()
                               : TR::TRBeforeCategory_col());
    // Comes last, because newly choosing this trigger takes the focus away in triggerChosen().
    category_->setFocus(Qt::MouseFocusReason);
}

// A cancelled picker puts nothing into Time and so chooses nothing: the field gets the focus,
// but the trigger stays the one chosen, and an earlier event's time left in the field never
// takes the event over.
void EventEditor::setTimeDate_Action() {
    const QString text = Seam<eventeditor::EventTargetChoosers>::get().timeDate(this);
    if (!text.isEmpty()) Time_->setText(text);
    // Shows the text from its beginning if it is longer than the field.
    Time_->setCursorPosition(0);
    Time_->setFocus(Qt::OtherFocusReason);
    // Time_ has its text and the focus by now, so triggerChosen() leaves the field as it is.
    if (!text.isEmpty()) choose(TypeTime_);
}

void EventEditor::PushButton1_Action() {
    const QString text = Seam<eventeditor::EventTargetChoosers>::get().categoryWindow(
        QStringLiteral("Add Event"), this);
    // Cancelling has a word of its own, so an empty answer is not taken for it. An empty category
    // goes into the field and is refused later by failedCheck().
    if (text == QLatin1String("*cancel")) return;
    category_->setText(text);
    category_->setFocus(Qt::OtherFocusReason);
    choose(TypeCategory_);
}

// Keeps the four boxes in combinations that go together. Prioritize excludes the other three,
// block excludes prioritize and resume, and resume needs interrupt. Interrupt and block may be on
// together.
void EventEditor::optionToggled(QCheckBox* box) {
    // Each setChecked() below that changes a box fires its toggled at once and comes back here.
    // The flag turns those nested calls away, so the rules run for the box the change began with
    // and not for its consequences.
    if (adjusting_) return;
    adjusting_ = true;
    const bool on = box->isChecked();
    // Switching interrupt on drops prioritize. Switching it off drops resume, which cannot stand
    // without it.
    if (box == interrupt_) (on ? prioritize_ : resume_)->setChecked(false);
    if (box == prioritize_ && on)
        for (QCheckBox* other : {interrupt_, block_, resume_}) other->setChecked(false);
    if (box == block_ && on)
        for (QCheckBox* other : {prioritize_, resume_}) other->setChecked(false);
    if (box == resume_ && on) {
        interrupt_->setChecked(true);
        prioritize_->setChecked(false);
        block_->setChecked(false);
    }
    adjusting_ = false;
}

// Puts the colon in as the third character arrives: "153" becomes "15:3" and "1530" becomes
// "15:30". One or two characters stay as they are, and so does a text whose third character is a
// colon, which is what lets the handler settle.
QString EventEditor::maskedTimePast(const QString& text) {
    if (text.size() < 3 || text.at(2) == QLatin1Char(':')) return text;
    return text.left(2) + QLatin1Char(':') + text.mid(2, 2);
}

QString EventEditor::normalTimePast(const QString& text) {
    // Empty stays empty, so that failedCheck() can tell a blank field from 00:00.
    if (text.isEmpty()) return text;
    const auto part = [&text](int n) {
        // Holds each part within 0 to 59, and the two-digit format below pads it: "75:80" gives
        // "59:59" and "15:3" gives "15:03".
        return qMin(59, qMax(0, numericValue(text.section(QLatin1Char(':'), n, n))));
    };
    return QStringLiteral("%1:%2")
        .arg(part(0), 2, 10, QLatin1Char('0'))
        .arg(part(1), 2, 10, QLatin1Char('0'));
}

// ---- Opening ----

void EventEditor::dialog(const QString& kind, std::int64_t record) {
    // No target was chosen or the chooser was cancelled, so the editor is not shown at all.
    if (!prepare(kind, record)) return;
    // Opened from the preferences, which stay above the other windows, it shows above them.
    encodedecode::stayAboveOpener(this);
    // The result is not looked at: whoever needs the new row learns of it from eventAdded.
    exec();
}

void EventEditor::showPortTriggerRow() {
    TypePortTrigger_->show();
    PortTrigger_->show();
    // The height records that the move has been made. This runs at each opening, and without the
    // test the lower controls would slip down another 26 pixels each time; Cancel goes once from
    // 410 to 436.
    if (height() == 450 + kPortRowShift) return;
    setFixedSize(350, 450 + kPortRowShift);
    // The options, the pre-download row and the buttons keep to the bottom edge.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != Canvas1_ && child->y() >= 242)
            child->move(child->x(), child->y() + kPortRowShift);
}

bool EventEditor::prepare(const QString& kind, std::int64_t record) {
    showPortTriggerRow();
    setWindowTitle(TR::TRAddEvent() + QStringLiteral(" \u201C") + kind + QStringLiteral("\u201D"));
    hide();
    theEventType_ = kind;
    // Must be empty before askTarget(): several choosers leave it untouched when cancelled, and an
    // event left from the last use would then pass for a new choice.
    myevent_.clear();
    trackKey_.clear();
    // Hidden for all kinds at first; askTarget() shows the row again for an address event.
    for (QWidget* row :
         {static_cast<QWidget*>(PreDownloadOn_), static_cast<QWidget*>(PreDownloadTime_),
          static_cast<QWidget*>(PreDownloadBeforeStatic_)})
        row->hide();
    TimePast_->clear();
    askTarget(kind, record);
    if (myevent_.isEmpty()) return false;
    // Switching interrupt off takes resume with it through optionToggled(). Block keeps its last
    // state unless updateOptions() clears it for this kind of event.
    interrupt_->setChecked(false);
    prioritize_->setChecked(false);
    // Needed although no trigger changed: the rules also depend on the kind and the address, which
    // are new since the last run.
    updateOptions();
    return true;
}

// Turns the kind into the event's action text. The kind is compared with the TR texts, so the
// caller must pass exactly one of those; with any other, myevent_ stays empty and prepare()
// refuses.
void EventEditor::askTarget(const QString& kind, std::int64_t record) {
    eventeditor::EventTargetChoosers& choosers = Seam<eventeditor::EventTargetChoosers>::get();
    EventActionWindows& windows = *windows_;
    // The list choosers are sheets of the window the event is asked from (the preferences):
    // the editor shows only once its target is chosen, and a sheet of a window not on the
    // screen would open beneath the window in front, holding nothing the operator sees.
    QWidget* opener = QApplication::activeWindow();
    if (opener == this) opener = nullptr;
    // The verb brings its own blank: "Open " and "Morning" make "Open Morning". An empty choice
    // leaves myevent_ empty, not a verb without a name.
    const auto playlistAction = [&](const QString& verb) {
        const QString chosen = choosers.choosePlaylist(opener);
        if (!chosen.isEmpty()) myevent_ = verb + chosen;
    };
    if (kind == TR::TROpenPlaylistOrSchedule()) {
        playlistAction(QStringLiteral("Open "));
    } else if (kind == TR::TRInsertPlaylistOrSchedule()) {
        playlistAction(QStringLiteral("Insert "));
    } else if (kind == TR::TRStartAmbientPlaylist()) {
        playlistAction(QStringLiteral("Start Ambient "));
    } else if (kind == TR::TRInsertTrack()) {
        // -1 means that the caller named no track. The window answers a cancel with -1 too, which
        // the range check below turns away.
        if (record == -1)
            record =
                windows.insertTrack(TR::TRAddEvent() + QStringLiteral(": ") + TR::TRInsertTrack());
        // Records count from 1, and the last one is equal to recordCount(). The number is checked
        // against the data before it is used to look up the title, artist and path.
        if (record >= 1 && zuDbMod::hasZuData() && record <= zuDbMod::zuData().recordCount()) {
            const zuDb& db = zuDbMod::zuData();
            myevent_ = rt::insertTrack(db.title(record, 0), db.artistFull(record, 0));
            // The action text holds just title and artist; the path travels beside it and ends up
            // in the row's spare5.
            trackKey_ = db.filepath(record, 0);
        }
    } else if (kind == TR::TRInsertURL()) {
        const QString url = windows.insertUrl();
        if (!url.isEmpty()) myevent_ = rt::insertUrl(url);
        PreDownloadOn_->show();
        PreDownloadTime_->show();
        PreDownloadBeforeStatic_->show();
        PreDownloadOn_->setChecked(false);
        PreDownloadTime_->setText(QStringLiteral("5"));
    } else if (kind == TR::TRInsertCategory()) {
        // The name goes in as chosen: a leading blank belongs to it.
        const QString chosen = choosers.categoryWindow(QStringLiteral("Add Event"), this);
        if (chosen != QLatin1String("*cancel")) myevent_ = rt::insertCategory(chosen);
    } else if (kind == TR::TRInsertBreak()) {
        myevent_ = rt::kInsertBreak;
    } else if (kind == TR::TRInsertBreak_SerialTrigger_()) {
        myevent_ = choosers.breakTrigger(this);
    } else if (kind == TR::TRAdjustMasterVolume()) {
        // The action windows give a complete action text, or an empty one on cancel, so the answer
        // can be assigned as it comes.
        myevent_ = windows.adjustVolume();
    } else if (kind == TR::TRImportFiles()) {
        myevent_ = windows.importFiles();
    } else if (kind == TR::TRMicPlay_ThruOn_Off()) {
        myevent_ = windows.onOff(OnOffActionDialog::Kind::MicPlayThru);
    } else if (kind == TR::TRNetLoggingOn_Off()) {
        myevent_ = windows.onOff(OnOffActionDialog::Kind::NetLogging);
    } else if (kind == TR::TRRulesOn_Off()) {
        myevent_ = windows.onOff(OnOffActionDialog::Kind::Rules);
    } else if (kind == TR::TRSwitchEventsList()) {
        const QString path = choosers.chooseEventsFile(opener);
        // Two cases end without an event here: no file chosen, or a file that yields no target
        // text.
        const QString target = path.isEmpty() ? QString() : switchEventsTarget(path);
        if (!target.isEmpty()) myevent_ = rt::switchEvents(target);
    }
}

QString EventEditor::switchEventsTarget(const QString& path) const {
    const QFileInfo file(path);
    // A file of the Events folder goes by its name, so the list still works once the data
    // folder moves; any other file by its full colon path.
    if (QDir::cleanPath(file.absolutePath()) !=
        QDir::cleanPath(events::namedEventsFolder().absolutePath()))
        return encodedecode::ClassicPath(file);
    // The ending is matched in either case, so "Morning.EVN" gives "Morning". A name without it
    // goes in whole.
    const QString name = file.fileName();
    return name.endsWith(QLatin1String(".evn"), Qt::CaseInsensitive)
               ? name.left(name.indexOf(QLatin1String(".evn"), 0, Qt::CaseInsensitive))
               : name;
}

// ---- Options ----

namespace {

// The kinds for which updateOptions() clears and disables interrupt, prioritize, block and resume,
// and the pre-download with them. A new kind of this sort has to be listed here.
bool isSwitchAction(const QString& kind) {
    for (const QString& text : {TR::TRAdjustMasterVolume(), TR::TRMicPlay_ThruOn_Off(),
                                TR::TRNetLoggingOn_Off(), TR::TRStartAmbientPlaylist(),
                                TR::TRRulesOn_Off(), TR::TRImportFiles(), TR::TRSwitchEventsList()})
        if (kind == text) return true;
    return false;
}

bool isStream(const QString& url) { return events::isStreamingUrl(url); }

}  // namespace

// The triggers that go by the clock. The others wait for something that happens, which gives no
// set time to count the pre-download minutes back from.
bool EventEditor::timeTriggerSelected() const {
    return TypeTime_->isChecked() || TypePast_->isChecked() || TypeEvery_->isChecked();
}

// Decides which options can be used with the present trigger, kind and address. Both permissions
// start as true and the rules can only take them away, so the order of the tests does not matter;
// the boxes that depend on them are set afterwards.
void EventEditor::updateOptions() {
    bool interruptAllowed = true;
    bool predownloadAllowed = true;
    if (TypeCategory_->isChecked() || TypePlaylistEnds_->isChecked() || TypeSegues_->isChecked())
        interruptAllowed = predownloadAllowed = false;
    if (TypeStartup_->isChecked() || TypePortTrigger_->isChecked()) predownloadAllowed = false;
    const QString url = rt::insertUrlAddress(myevent_);
    // An empty address leaves nothing to fetch ahead, and a streaming one is ruled out too.
    if (url.isEmpty() || isStream(url)) predownloadAllowed = false;
    const bool switchAction = isSwitchAction(theEventType_);
    if (switchAction) {
        prioritize_->setChecked(false);
        block_->setChecked(false);
        interruptAllowed = predownloadAllowed = false;
    }
    prioritize_->setEnabled(!switchAction);
    block_->setEnabled(!switchAction);
    PreDownloadBeforeStatic_->setEnabled(predownloadAllowed);
    PreDownloadOn_->setEnabled(predownloadAllowed);
    PreDownloadTime_->setEnabled(predownloadAllowed);
    // The tick follows the permission in both directions. It overrides the unticked state
    // askTarget() has just set, and a change between clock triggers ticks the box again after the
    // operator cleared it.
    PreDownloadOn_->setChecked(predownloadAllowed);
    // Disabling a box does not clear it, and optionsCell() reads just the ticks. Without this, a
    // greyed interrupt would still be written into the row.
    if (!interruptAllowed) interrupt_->setChecked(false);
    interrupt_->setEnabled(interruptAllowed);
    // Resume depends on interrupt being allowed, and is also ruled out at startup and for opening
    // a playlist, where interrupt itself may stay.
    const bool resumeAllowed = interruptAllowed && !TypeStartup_->isChecked() &&
                               theEventType_ != TR::TROpenPlaylistOrSchedule();
    if (!resumeAllowed) resume_->setChecked(false);
    resume_->setEnabled(resumeAllowed);
}

// ---- Adding the event ----

QString EventEditor::failedCheck() const {
    // The pre-download minutes count whatever the trigger, but not while the row is hidden:
    // a value left there by a cancelled address event must not refuse an event that has no
    // such row to correct.
    if (PreDownloadTime_->isVisibleTo(this) && numericValue(PreDownloadTime_->text()) > 20)
        return TR::TRPleaseLimitPre_downloadTimeTo20MinutesOrLess_();
    // A time or date the scheduler cannot read would add an event that never fires.
    if (TypeTime_->isChecked() && !events::EventDueTest::readable(Time_->text()))
        return TR::TRPleaseSetATimeAnd_orDate_();
    // Comes before the line check, so that a missing category gets its own message.
    if (TypeCategory_->isChecked() && category_->text().isEmpty())
        return TR::TRPleaseSelectACategory_();
    // The events file keeps one row a line, its cells between tabs.
    if (TypeCategory_->isChecked() && rt::breaksRowLine(category_->text()))
        return TR::TRPleaseEnterAValidValue();
    // The field's validator lets 0 through, and a count below 1 is no interval.
    if (TypeSegues_->isChecked() && numericValue(TimeSegues_->text()) < 1)
        return TR::TRPleaseEnterAValidValue();
    if (TypeEvery_->isChecked() && numericValue(TimeEvery_->text()) < 1)
        return TR::TRPleaseEnterAValidValue();
    // Emptiness is enough to test, since triggerCell() brings whatever else was typed into the
    // range 00:00 to 59:59.
    if (TypePast_->isChecked() && TimePast_->text().isEmpty())
        return TR::TRPleaseEnterAValidValue();
    if (TypePortTrigger_->isChecked() && PortTrigger_->text().isEmpty())
        return TR::TRPleaseEnterAValidValue();
    // An empty text means there is no objection. Otherwise the first failure found is the one
    // shown, so the operator corrects one thing at a time.
    return {};
}

// The fields' texts go in as typed, untrimmed.
QString EventEditor::triggerCell() const {
    if (TypeTime_->isChecked()) return Time_->text();
    if (TypeEvery_->isChecked()) return rt::everyMinutes(TimeEvery_->text());
    if (TypePast_->isChecked()) {
        // Normalised here too: Return may come while "75" is still in the field.
        const QString normal = normalTimePast(TimePast_->text());
        // With "75:80" still in the field, the normalised text is "59:59" and both arguments are
        // 59.
        return rt::pastTheHour(numericValue(normal.section(QLatin1Char(':'), 0, 0)),
                               numericValue(normal.section(QLatin1Char(':'), 1, 1)));
    }
    if (TypeSegues_->isChecked()) return rt::everySegues(TimeSegues_->text());
    if (TypePlaylistEnds_->isChecked()) return rt::kWhenPlaylistEnds;
    if (TypeStartup_->isChecked()) return rt::kAtStartup;
    if (TypeCategory_->isChecked())
        return rt::categoryTrigger(TypeCategory_->text() == TR::TRBeforeCategory_col(),
                                   category_->text());
    if (TypePortTrigger_->isChecked()) return rt::portTrigger(PortTrigger_->text());
    return {};
}

// Asks anew for an address, a clock trigger and no stream, without looking at the tick. For other
// events myevent_ is left as the chooser made it.
bool EventEditor::predownloadApplies() const {
    const QString url = rt::insertUrlAddress(myevent_);
    return !url.isEmpty() && timeTriggerSelected() && !isStream(url);
}

QString EventEditor::optionsCell() const {
    return rt::optionsCellFor(interrupt_->isChecked(), prioritize_->isChecked(),
                              block_->isChecked(), resume_->isChecked());
}

void EventEditor::ContinueButt_Action() {
    // The checks come before anything is changed, so a refused event leaves the list as it was and
    // the window open for correction.
    const QString failed = failedCheck();
    if (!failed.isEmpty()) {
        Seam<encodedecode::DialogService>::get().OKDialogSheet(this, failed);
        return;
    }
    if (myevent_.isEmpty()) return;
    // An unticked box passes 0 rather than skipping the call, so the minutes left in the field do
    // not count. Ticked, "5" passes 5, and failedCheck() has turned away anything above 20.
    if (predownloadApplies())
        myevent_ = rt::withPredownload(
            myevent_, PreDownloadOn_->isChecked() ? numericValue(PreDownloadTime_->text()) : 0);
    events::EventRow row;
    row.enabled = true;
    row.time = triggerCell();
    row.event = events::cleanCell(myevent_);
    row.options = optionsCell();
    row.spare5 = trackKey_;
    list_.rows().push_back(row);
    // The new row is the last one: added to a list of three, it has index 3.
    const int index = static_cast<int>(list_.rows().size()) - 1;
    // Saving and closing come before the signal, so a receiver finds the row already in the list
    // and the editor done.
    list_.eventsSave();
    done(QDialog::Accepted);
    emit eventAdded(index);
}

// Leaves the list untouched. A target still in myevent_ does no harm, as the next prepare() clears
// it.
void EventEditor::Cancel_Action() { done(QDialog::Rejected); }

// Defined here, where EventActionWindows is a complete type, so that windows_ can delete it.
EventEditor::~EventEditor() = default;
