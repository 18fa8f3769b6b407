#include "mainwindow/requests/NoteRequestDialog.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <algorithm>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/SkinColorControls.h"
#include "controls/SpellCheck.h"
#include "controls/WheelSteps.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/system/HeldKeys.h"
#include "tools/WindowEffects.h"

namespace {

constexpr QSize kContentSize(350, 200);
const QColor kLabelText(178, 183, 194);

// The one dialog waiting for the operator, so that an event arriving in its modal loop
// (a controller button, a drop) cannot open a second one.
bool dialogWaiting = false;

// A themed label in the system's label colour (darkMode); titles are shown as typed, never
// as markup, so an "&" is one "&".
SkinColor::ZuLabelColor* makeLabel(QWidget* parent, bool bold) {
    auto* label = new SkinColor::ZuLabelColor(parent);
    label->darkMode = true;
    QFont font = label->font();
    font.setBold(bold);
    if (bold) font.setPointSizeF(font.pointSizeF() - 2);  // the small system font
    label->setFont(font);
    label->setTextColor(kLabelText);
    label->Open();
    return label;
}

// The system's colours: the window on the desktop's window colour (as behind a visual-effect
// view), labels and note text in the label colour, the note on the control background, its
// border in the separator colour.
struct SystemColours {
    QColor window, label, controlBackground, separator;
};
SystemColours systemColours(const QWidget* widget) {
    const QPalette system = QApplication::palette(widget);
    return {system.color(QPalette::Window), system.color(QPalette::WindowText),
            system.color(QPalette::Base), system.color(QPalette::Mid)};
}

// The dialog's push buttons: bold, the platform's button on this light panel, taking no
// keyboard focus (Return and Escape are the dialog's own keys).
ZuPushButton* makeButton(QWidget* parent, const QString& caption, bool isDefault) {
    auto* button = new ZuPushButton(caption, parent);
    button->setBold(true);
    button->setDefault(isDefault);
    button->setTextColor(0xB2B7C2);
    button->setTextColorOn(0xB2B7C2);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

NoteRequestDialog::NoteRequestDialog(int& textSize, QWidget* parent)
    : QDialog(parent), textSize_(textSize) {
    setObjectName(QStringLiteral("NoteRequestDialog"));
    setWindowTitle(TR::TRNoteRequest());
    // A movable modal dialog with a title bar and no window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The application's menus show in the dialog's own menu bar, above the content.
    menuBar_ = Menu::instance().newBar(this);
    const QSize size = kContentSize + QSize(0, menuBarHeight());
    setMinimumSize(size);
    setMaximumSize(32000, 32000);
    resize(size);
    setAutoFillBackground(true);
    encodedecode::markAlertPanel(this);
    CreateControls();
    AddMenuHandlers();
    applyTextSize();
    PerformAction();
    note_->setFocus();
}

void NoteRequestDialog::CreateControls() {
    noteBorder_ = new QFrame(this);
    noteBorder_->setFrameShape(QFrame::Box);
    noteBorder_->setLineWidth(1);
    noteBorder_->setAutoFillBackground(true);

    StaticText1_ = makeLabel(this, false);
    StaticText1_->setWordWrap(true);
    StaticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    note_ = new SkinColor::ZuEditAreaColor(this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setFrameShape(QFrame::NoFrame);
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note_->setTabChangesFocus(true);
    note_->setToolTip(QStringLiteral("Use Command and -/= keys to change the text size."));
    note_->installEventFilter(this);
    note_->viewport()->installEventFilter(this);
    spellcheck::attach(*note_);

    Cancel_ = makeButton(this, TR::TRCancel(), false);
    OK_ = makeButton(this, TR::TRNote(), true);
    StaticText2_ = makeLabel(this, true);
    StaticText2_->setText(TR::TRDisplayNoteWhenCued_col());

    connect(OK_, &ZuPushButton::MouseUp, this,
            [this](int, int) { catchAll("NoteRequestDialog.OK", [this] { confirm(); }); });
    connect(Cancel_, &ZuPushButton::MouseUp, this,
            [this](int, int) { catchAll("NoteRequestDialog.Cancel", [this] { dismiss(); }); });
}

// While the dialog is in front, the menus' Volume Down and Volume Up step the note's text
// size (the playback volume stays as it is) and Select All selects the note's text.
void NoteRequestDialog::AddMenuHandlers() {
    MenuCommands& commands = Menu::instance().commands();
    commands.addWindowHandler(this, QStringLiteral("PlaybackVolumeDown"), [this] {
        catchAll("NoteRequestDialog.PlaybackVolumeDown", [this] { volumeDown(); });
        return true;
    });
    commands.addWindowHandler(this, QStringLiteral("PlaybackVolumeUp"), [this] {
        catchAll("NoteRequestDialog.PlaybackVolumeUp", [this] { volumeUp(); });
        return true;
    });
    commands.addWindowHandler(this, QStringLiteral("EditSelectAll"), [this] {
        note_->selectAll();
        return true;
    });
}

int NoteRequestDialog::menuBarHeight() const { return menuBar_->sizeHint().height(); }

void NoteRequestDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int top = menuBarHeight();
    const int w = width(), h = height() - top;
    menuBar_->setGeometry(0, 0, w, top);
    StaticText1_->setGeometry(20, top + 14, w - 40, 50);
    StaticText2_->setGeometry(20, top + 66, w - 40, 20);
    // The border lies one pixel outside the note area all round.
    noteBorder_->setGeometry(19, top + 89, w - 38, h - 143);
    note_->setGeometry(20, top + 90, w - 40, h - 145);
    Cancel_->setGeometry(w - 188, top + h - 41, 84, 29);
    OK_->setGeometry(w - 97, top + h - 41, 84, 29);
}

QString NoteRequestDialog::trackLine(bool isRequest, const QString& title,
                                     const QString& titleAndArtist) {
    if (!isRequest) return titleAndArtist;
    return TR::fill(TR::TRTheTrack_X_isAlreadyNotedAsARequest_(), {title});
}

void NoteRequestDialog::fill(const QString& line, bool isRequest, const QString& note) {
    applyTextSize();
    StaticText1_->setText(line);
    note_->setPlainText(isRequest ? note : QString());
    if (isRequest) note_->moveCursor(QTextCursor::End);
    note_->verticalScrollBar()->setValue(0);
}

std::optional<QString> NoteRequestDialog::ask() {
    userPressedOK_ = false;
    exec();
    return result();
}

std::optional<QString> NoteRequestDialog::result() const {
    if (!userPressedOK_) return std::nullopt;
    return note_->toPlainText();
}

std::optional<QString> NoteRequestDialog::dialog(std::int64_t record, bool isRequest,
                                                 const QString& note, int& textSize,
                                                 QWidget* parent) {
    if (dialogWaiting) return std::nullopt;
    dialogWaiting = true;
    struct Release {
        ~Release() { dialogWaiting = false; }
    } release;
    QString title, titleAndArtist;
    if (zuDbMod::hasZuData()) {
        zuDb& library = zuDbMod::zuData();
        title = library.title(record, 0);
        titleAndArtist = library.displayTitleAndArtist(record, 0, false);
    }
    NoteRequestDialog window(textSize, parent);
    window.fill(trackLine(isRequest, title, titleAndArtist), isRequest, note);
    return window.ask();
}

void NoteRequestDialog::stepTextSize(int delta) {
    textSize_ = std::clamp(textSize_ + delta, kSmallestTextSize, kLargestTextSize);
    applyTextSize();
}

void NoteRequestDialog::applyTextSize() {
    textSize_ = std::clamp(textSize_, kSmallestTextSize, kLargestTextSize);
    QFont font = note_->font();
    font.setPointSize(textSize_);
    note_->setFont(font);
}

void NoteRequestDialog::confirm() {
    userPressedOK_ = true;
    hide();
    done(QDialog::Accepted);
}

void NoteRequestDialog::dismiss() {
    hide();
    done(QDialog::Rejected);
}

bool NoteRequestDialog::eventFilter(QObject* watched, QEvent* event) {
    return catchAll("NoteRequestDialog.eventFilter", [&] {
        if (watched == note_ && event->type() == QEvent::KeyPress)
            return note_KeyDown(static_cast<const QKeyEvent&>(*event));
        if (watched == note_->viewport() && event->type() == QEvent::Wheel)
            return note_MouseWheel(static_cast<const QWheelEvent&>(*event));
        return false;
    });
}

bool NoteRequestDialog::note_KeyDown(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    // Control (Meta here) held with the "=" or the "-" key: a size step whichever key this
    // press is, and the key is typed as usual. The keys' state is read from the keyboard.
    const platform::HeldKeys& held = platform::HeldKeys::instance();
    const bool control = platform::HeldKeys::controlKey();
    if (control && (held.isDown(Qt::Key_Equal) || held.isDown(Qt::Key_Plus))) stepTextSize(1);
    if (control && (held.isDown(Qt::Key_Minus) || held.isDown(Qt::Key_Underscore)))
        stepTextSize(-1);
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        confirm();
        return true;
    }
    if (key.key() == Qt::Key_Period && (mods & Qt::ControlModifier)) {
        dismiss();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        dismiss();
        return true;
    }
    return false;
}

// The wheel moves the view by whole lines and stops a line short of the end; the event never
// reaches the area's own scrolling.
bool NoteRequestDialog::note_MouseWheel(const QWheelEvent& wheel) {
    const int lines = int(wheelsteps::notches(wheel).y()) * QApplication::wheelScrollLines();
    QScrollBar* bar = note_->verticalScrollBar();
    const int first = bar->value();
    const int last = note_->document()->lineCount() - 1;
    if (first + lines < last - 1) bar->setValue(std::max(first + lines, 0));
    return true;
}

// Systems from 10.14 on draw the dialog in the system's named colours; older ones in the
// theme's, the labels keeping their own grey.
void NoteRequestDialog::PerformAction() {
    if (!note_) return;  // registered before the controls exist
    QColor window, label, base, text, border;
    if (encodedecode::macOSVersion() >= 10.14) {
        const SystemColours system = systemColours(this);
        window = system.window;
        label = text = system.label;
        base = system.controlBackground;
        border = system.separator;
    } else {
        window = SkinColor::toQColor(SkinColor::GlobalBarColor());
        label = kLabelText;
        base = SkinColor::toQColor(SkinColor::ListBarColorLow());
        text = SkinColor::toQColor(SkinColor::GlobalForeColor());
        border = SkinColor::toQColor(SkinColor::GlobalBorderColor());
    }
    QPalette shades = palette();
    shades.setColor(QPalette::Window, window);
    setPalette(shades);
    QPalette area = note_->palette();
    area.setColor(QPalette::Base, base);
    area.setColor(QPalette::Text, text);
    note_->setPalette(area);
    QPalette frame = noteBorder_->palette();
    frame.setColor(QPalette::Window, base);
    frame.setColor(QPalette::WindowText, border);
    noteBorder_->setPalette(frame);
    StaticText1_->setTextColor(label);
    StaticText2_->setTextColor(label);
    update();
}
