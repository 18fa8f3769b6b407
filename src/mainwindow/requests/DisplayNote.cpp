#include "mainwindow/requests/DisplayNote.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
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
QLabel* label(QWidget* parent, const QRect& place, bool trackLine) {
    auto* l = new QLabel(parent);
    // Notes may come from listeners: never read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(place);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    if (trackLine) l->setFont(form1Controls::interfaceFont(QStringLiteral("SmallSystem"), 0, true));
    return l;
}

// The program's push button, bold, its caption B2B7C2 pressed or not, taking no keyboard
// focus (Return and Escape are the window's own keys).
ZuPushButton* makeOkButton(QWidget* parent, const QRect& place) {
    auto* b = new ZuPushButton(TR::TROK(), parent);
    b->setGeometry(place);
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
    roundRect_->setGeometry(14, 47, 322, 63);
    requestTrack_ = label(this, QRect(20, 14, 310, 28), true);
    notes_ = label(this, QRect(20, 50, 310, 57), false);
    // The size keys answer Meta held with "-" or "=" (the program's Control key).
    notes_->setToolTip(QStringLiteral("Use Meta and -/= keys to change the text size."));
    ok_ = makeOkButton(this, QRect(253, 120, 84, 29));
    ok_->setDefault(true);
    requestTrack2_ = label(this, {}, true);
    notes2_ = label(this, {}, false);
    ok2_ = makeOkButton(this, {});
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

bool DisplayNote::splitView() const { return ok_->y() + 40 < height(); }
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

void DisplayNote::SwitchToSplitView() {
    setMinimumHeight(kSplitHeight);
    resize(width(), kSplitHeight);
    const int w = width();
    roundRect_->setGeometry(14, 47, w - 28, 63);
    notes_->setGeometry(20, 50, w - 40, 57);
    ok_->move(w - 97, 120);
    roundRect2_->setGeometry(14, 206, w - 28, 63);
    requestTrack2_->setGeometry(20, 173, w - 40, 28);
    notes2_->setGeometry(20, 209, w - 40, 57);
    ok2_->move(w - 97, 279);
    update();
}

void DisplayNote::SwitchToSingleView() {
    const int h = ok_->y() + 40;
    setMinimumHeight(kSingleHeight);
    resize(width(), h);
    const int w = width();
    ok_->move(w - 97, h - 40);
    notes_->setGeometry(20, 50, w - 40, h - 110);
    roundRect_->setGeometry(14, 47, w - 28, h - 97);
    // The lower note waits below the bottom edge, where the split view shows it.
    ok2_->setGeometry(w - 97, h + 119, 84, 29);
    notes2_->setGeometry(20, h + 49, w - 40, 57);
    roundRect2_->setGeometry(14, h + 46, w - 28, 63);
    requestTrack2_->setGeometry(20, h + 13, w - 40, 28);
    update();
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
