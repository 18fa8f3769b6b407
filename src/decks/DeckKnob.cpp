/*
 * Draws a vertical slider and turns presses and drags on it into an integer value. Painting,
 * pressing and dragging share one scale, the widget's height less the thumb's, so the thumb stays
 * under the pointer. A press records the pointer position and a start value, and later moves are
 * measured from that pair. The wheel leaves the value alone and is passed on as a signal.
 */
#include "decks/DeckKnob.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "decks/DeckLook.h"
#include "decks/DeckWheel.h"

namespace decks {

namespace {
// Pixels taken from the height to get the thumb's travel: a 114 pixel high knob has 100 pixels of
// travel.
constexpr int kThumbHeight = 14;
}  // namespace

ZuKnob::ZuKnob(QWidget* parent) : QWidget(parent) {}

// std::clamp is undefined when the limits are crossed, so the value then passes unchanged. With
// the initial limits of 0 and 0 every value becomes 0, so set the limits before the value.
int ZuKnob::limited(int v) const {
    if (maximum < minimum) return v;
    return std::clamp(v, minimum, maximum);
}

void ZuKnob::updateValue(int v, bool redraw) {
    value_ = limited(v);
    if (redraw) update();
}

// Raises the signal even when the value stays the same. A handler that writes back to the knob
// needs updateValue, as setValue would call it again.
void ZuKnob::setValue(int v, bool redraw) {
    updateValue(v, redraw);
    emit ValueChanged();
}

double ZuKnob::unitsPerPixel() const {
    const int travel = std::max(1, height() - kThumbHeight);
    return double(maximum - minimum) / travel;
}

void ZuKnob::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int cx = width() / 2;
    p.setPen(QPen(decklook::kBorder, 3));
    p.drawLine(cx, kThumbHeight / 2, cx, height() - kThumbHeight / 2);
    // At least 1, so equal limits do not divide by zero.
    const double span = std::max(1, maximum - minimum);
    // With limits 0 to 1000 and 100 pixels of travel, value 250 puts the thumb's top at 25, or at
    // 75 when reversed.
    double at = (value_ - minimum) / span;
    if (reverse) at = 1 - at;
    const int top = int(std::lround(at * (height() - kThumbHeight)));
    const QRect thumb(1, top, width() - 2, kThumbHeight);
    decklook::paintButtonFace(p, thumb, false, isEnabled());
    p.setPen(decklook::kText);
    p.drawLine(thumb.left() + 3, thumb.center().y(), thumb.right() - 3, thumb.center().y());
}

void ZuKnob::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    pressY_ = event->position().toPoint().y();
    pressValue_ = value_;
    if (mode != 2) {
        // Absolute mode: the thumb jumps to the pointer.
        const double at = std::clamp(
            double(pressY_ - kThumbHeight / 2) / std::max(1, height() - kThumbHeight), 0.0, 1.0);
        // Half the thumb's height was taken off, so the thumb centres on the pointer: y 57 in a
        // 114 pixel high knob gives 0.5, the middle of the range.
        pressValue_ = minimum + int(std::lround((reverse ? 1 - at : at) * (maximum - minimum)));
    }
    setValue(pressValue_, true);
}

void ZuKnob::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const int dy = event->position().toPoint().y() - pressY_;
    const int moved = int(std::lround(dy * unitsPerPixel())) * (reverse ? -1 : 1);
    // Counted from the press, not from the last move, so rounding errors do not add up. A pointer
    // dragged past the end must come back the same distance before the thumb moves again.
    setValue(pressValue_ + moved, true);
}

void ZuKnob::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void ZuKnob::wheelEvent(QWheelEvent* event) {
    const QPoint steps = deckwheel::steps(*event);
    const QPoint at = event->position().toPoint();
    emit MouseWheel(at.x(), at.y(), steps.x(), steps.y());
    event->accept();
}

}  // namespace decks
