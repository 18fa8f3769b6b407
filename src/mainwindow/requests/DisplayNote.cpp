#include "mainwindow/requests/DisplayNote.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_windowplacement.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_controls.h"
#include "platform/system/HeldKeys.h"
#include "tools/WindowEffects.h"

namespace {

DisplayNote* theWindow = nullptr;
// The record of the last note shown; outlives a closed window.
DisplayNote::Index lastNoteShown = 0;

constexpr int kMinTextSize = 10;
constexpr int kMaxTextSize = 35;

// A rounded box behind a note, in the palette's base colours (they follow the desktop's
// light or dark theme).
class NoteBox final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Mid), 1.0));
        p.setBrush(palette().color(QPalette::Base));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// A track line in the small system font, bold; a note in the system font.
QLabel* label(QWidget* parent, bool trackLine) {
    auto* l = new QLabel(parent);
    // Notes may come from listeners: never read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    if (trackLine) l->setFont(form1Controls::interfaceFont(QStringLiteral("SmallSystem"), 0, true));
    return l;
}

// The program's push button, bold, its caption B2B7C2 pressed or not, taking no keyboard
// focus (Return and Escape are the window's own keys).
ZuPushButton* makeOkButton(QWidget* parent) {
    auto* b = new ZuPushButton(TR::TROK(), parent);
    b->resize(84, 29);
    b->setBold(true);
    b->setTextColor(0xB2B7C2);
    b->setTextColorOn(0xB2B7C2);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

DisplayNote& DisplayNote::instance() {
    if (!theWindow) theWindow = new DisplayNote();
    return *theWindow;
}

DisplayNote* DisplayNote::existing() { return theWindow; }

// A floating window with the close and zoom buttons in its title bar, no minimise button.
DisplayNote::DisplayNote()
    : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DisplayNote"));
    setWindowTitle(TR::TRRequestNote());
    resize(kWidth, kSingleHeight);
    setMinimumSize(kWidth, kSingleHeight);
    roundRect2_ = new NoteBox(this);
    roundRect_ = new NoteBox(this);
    requestTrack_ = label(this, true);
    notes_ = label(this, false);
    // The size keys answer Meta held with "-" or "=" (the program's Control key).
    notes_->setToolTip(QStringLiteral("Use Meta and -/= keys to change the text size."));
    ok_ = makeOkButton(this);
    ok_->setDefault(true);
    requestTrack2_ = label(this, true);
    notes2_ = label(this, false);
    ok2_ = makeOkButton(this);
    connect(ok_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("DisplayNote.OK", [this] { OK_MouseUp(); }); });
    connect(ok2_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("DisplayNote.OK2", [this] { OK2_MouseUp(); }); });
    SwitchToSingleView();
}

DisplayNote::~DisplayNote() {
    if (theWindow == this) theWindow = nullptr;
}

void DisplayNote::closeEvent(QCloseEvent* event) {
    if (theWindow == this) theWindow = nullptr;
    event->accept();
}

bool DisplayNote::splitView() const { return split_; }
QString DisplayNote::upperTrack() const { return requestTrack_->text(); }
QString DisplayNote::upperNote() const { return notes_->text(); }
QString DisplayNote::lowerTrack() const { return requestTrack2_->text(); }
QString DisplayNote::lowerNote() const { return notes2_->text(); }

void DisplayNote::applyTextSize() {
    if (!textSize_) return;
    QFont font = notes_->font();
    font.setPointSize(std::clamp(*textSize_, kMinTextSize, kMaxTextSize));
    notes_->setFont(font);
}

void DisplayNote::showNote(Index record, const QString& trackLine,
                           const std::optional<QString>& note, int& textSize) {
    catchAll("DisplayNote.showNote", [&] {
        textSize_ = &textSize;
        applyTextSize();
        if (isVisible() && record == lastNoteShown) return;
        lastNoteShown = record;
        if (isVisible()) {
            // The note on top moves down; one that was below is dropped.
            requestTrack2_->setText(requestTrack_->text());
            notes2_->setText(notes_->text());
            SwitchToSplitView();
        }
        setWindowTitle(TR::TRRequestNote());
        requestTrack_->setText(trackLine);
        if (note) notes_->setText(*note);
        encodedecode::MoveWindowCenter(*this, 0, false);
        encodedecode::fadeMe(this, false);  // a window already shown stays as it is
        show();
        raise();
        activateWindow();
    });
}

// The window's height is the view's own (320 split, the single view's as the upper OK left
// it), never below its minimum; the controls follow.
void DisplayNote::SwitchToSplitView() {
    split_ = true;
    setMinimumHeight(kSplitHeight);
    resize(width(), kSplitHeight);
    placeControls();
    update();
}

void DisplayNote::SwitchToSingleView() {
    // A window the operator enlarged in split view keeps the extra height: the upper OK moved
    // down with the bottom edge.
    const int h = std::max(ok_->y() + 40, kSingleHeight);
    split_ = false;
    setMinimumHeight(kSingleHeight);
    resize(width(), h);
    placeControls();
    update();
}

// Every control from the window's size and view, each keeping its distance to the edges it
// is locked to: the upper box and note on all four, the upper track line on the top and the
// sides, the OK buttons on the right and the bottom, the lower note on the sides and the
// bottom. So an enlarged window (the window manager's resize or zoom) grows the upper note,
// keeps each OK in its corner and, in the single view, the lower note below the bottom edge.
void DisplayNote::placeControls() {
    const int w = width(), h = height();
    // How far the bottom edge lies below the view's own height.
    const int grown = h - (split_ ? kSplitHeight : kSingleHeight);
    // The top the lower note's offsets count from: 160 above the bottom edge in the split
    // view, the bottom edge itself in the single view, which keeps it out of sight.
    const int lower = split_ ? h - 160 : h;
    requestTrack_->setGeometry(20, 14, w - 40, 28);
    roundRect_->setGeometry(14, 47, w - 28, 63 + grown);
    notes_->setGeometry(20, 50, w - 40, (split_ ? 57 : 50) + grown);
    ok_->move(w - 97, 120 + grown);
    requestTrack2_->setGeometry(20, lower + 13, w - 40, 28);
    roundRect2_->setGeometry(14, lower + 46, w - 28, 63);
    notes2_->setGeometry(20, lower + 49, w - 40, 57);
    ok2_->move(w - 97, lower + 119);
}

void DisplayNote::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    catchAll("DisplayNote.Resized", [this] { placeControls(); });
}

void DisplayNote::OK_MouseUp() {
    if (!splitView()) {
        hideNote();
        return;
    }
    requestTrack_->setText(requestTrack2_->text());
    notes_->setText(notes2_->text());
    SwitchToSingleView();
}

void DisplayNote::OK2_MouseUp() {
    requestTrack2_->clear();
    notes2_->clear();
    SwitchToSingleView();
}

void DisplayNote::hideNote() { encodedecode::fadeMe(this, true); }

void DisplayNote::stepTextSize(int delta) {
    if (!textSize_) return;
    *textSize_ = std::clamp(*textSize_ + delta, kMinTextSize, kMaxTextSize);
    applyTextSize();
}

void DisplayNote::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    // Control (Meta here) held with "=" or "-", read from the keyboard at each key: a size
    // step, and the key goes on as not handled.
    const platform::HeldKeys& held = platform::HeldKeys::instance();
    const bool control = platform::HeldKeys::controlKey();
    if (control && (held.isDown(Qt::Key_Equal) || held.isDown(Qt::Key_Plus))) stepTextSize(1);
    if (control && (held.isDown(Qt::Key_Minus) || held.isDown(Qt::Key_Underscore)))
        stepTextSize(-1);
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
        (key == Qt::Key_Period && mods.testFlag(Qt::ControlModifier))) {
        hideNote();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DisplayNote::paintEvent(QPaintEvent*) {
    if (!splitView()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    const int y = ok_->y() + 40;
    p.drawLine(0, y, width(), y);
}

void showRequestNote(form1& window, std::int64_t record) {
    catchAll("DisplayNote.showNote", [&] {
        if (record < 1 || !zuDbMod::hasZuData()) return;
        const QString track = zuDbMod::zuData().displayTitleAndArtist(record, 0, false);
        const auto found = window.requestNotes.constFind(record);
        const std::optional<QString> note =
            found != window.requestNotes.constEnd() ? std::optional<QString>(*found) : std::nullopt;
        DisplayNote::instance().showNote(record, track, note, window.noteRequestTextSize);
    });
}
