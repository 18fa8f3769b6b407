/*
 * Forwards Qt's events on the track canvas to the deck and carries the deck's answers back as
 * accepted or ignored events. What the deck declines goes on to the parent widget. The one piece
 * of state kept here is whether the deck took the current press, which decides if later moves are
 * drags or hovering. The box holds a reference to the deck, so the deck must outlive it.
 */
#include "decks/DeckTrackBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "decks/Controler.h"

namespace decks {

namespace {

// The Meta modifier is the Control key on a Mac, where Control with a click asks for the context
// menu.
bool contextualPress(const QMouseEvent& event) {
    return event.button() == Qt::RightButton || event.modifiers().testFlag(Qt::MetaModifier);
}

}  // namespace

DeckTrackBox::DeckTrackBox(Controler& deck, QWidget* parent) : QWidget(parent), deck_(deck) {
    // Takes the focus by Tab and by click; without it the box would get no key events.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // the tag tip follows the pointer without a press
}

bool DeckTrackBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // QWidget::event would use these keys to move the focus, so they are handed over
            // before it sees them.
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void DeckTrackBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const bool byTab =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // A focus gained by a click or set by the program counts as not by Tab.
    deck_.selectionBox_GotFocus(byTab);
}

void DeckTrackBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    deck_.selectionBox_LostFocus();
}

void DeckTrackBox::paintEvent(QPaintEvent*) {
    QPainter g(this);
    deck_.selectionBox_Paint(g);
}

void DeckTrackBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The local point places the press within the box; the global one matches the points that
    // MouseDrag gets later.
    pressTaken_ = deck_.selectionBox_MouseDown(at.x(), at.y(), event->globalPosition().toPoint(),
                                               contextualPress(*event));
    // A press not taken goes on to the deck itself.
    event->setAccepted(pressTaken_);
}

void DeckTrackBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The button check makes a move with nothing held a hover, even if the release never arrived
    // here. A held press that the deck declined also counts as hovering.
    if (pressTaken_ && event->buttons() != Qt::NoButton) {
        deck_.selectionBox_MouseDrag(event->globalPosition().toPoint());
    } else {
        deck_.selectionBox_MouseMove(at.x(), at.y());
    }
}

void DeckTrackBox::mouseReleaseEvent(QMouseEvent* event) {
    pressTaken_ = false;
    QWidget::mouseReleaseEvent(event);
}

void DeckTrackBox::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    deck_.selectionBox_MouseExit();
}

void DeckTrackBox::keyPressEvent(QKeyEvent* event) {
    const QString key = Controler::keyText(*event);
    // A key without deck text is left to the parent. For the others the deck's result decides, and
    // repeats of a held key reach it too, unlike in keyReleaseEvent.
    if (key.isEmpty()) {
        event->ignore();
        return;
    }
    event->setAccepted(deck_.selectionBox_KeyDown(key, event->modifiers()));
}

void DeckTrackBox::keyReleaseEvent(QKeyEvent* event) {
    // The window system repeats a held key as release and press pairs: only the real
    // release ends a jog.
    if (event->isAutoRepeat()) return;
    const QString key = Controler::keyText(*event);
    if (!key.isEmpty()) deck_.selectionBox_KeyUp(key);
}

DeckPitchScale::DeckPitchScale(QWidget* parent) : QWidget(parent) {}

void DeckPitchScale::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // Called without a deck: the scale depends on the widget's size alone.
    Controler::pbars_Paint(g, width(), height());
}

}  // namespace decks
