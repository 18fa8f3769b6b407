/*
 * A left press starts a timer that emits a drag every 15 ms, even with the mouse still, until the
 * left release stops it and emits Released.
 */
#include "decks/DeckButtons.h"

#include <QCursor>
#include <QMouseEvent>

#include "core/CatchAll.h"

namespace decks {

namespace {

// The display rate: a held button repeats at least once a tick.
constexpr int kRepeatMs = 15;

}  // namespace

ZuButton::ZuButton(QWidget* parent) : ZuButtonMod::ZuButton(parent) {
    repeat_.setInterval(kRepeatMs);
    connect(&repeat_, &QTimer::timeout, this,
            [this] { catchAll("ZuButton.repeat", [this] { repeatDrag(); }); });
}

void ZuButton::setPdf(const QString& icon) {
    pdf = icon;
    forceDraw = true;
    update();
}

void ZuButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    ZuButtonMod::ZuButton::mousePressEvent(event);
    repeat_.start();
}

void ZuButton::mouseReleaseEvent(QMouseEvent* event) {
    // Without a running repeat there is no left press to end, so a stray release emits nothing.
    if (event->button() != Qt::LeftButton || !repeat_.isActive()) return;
    repeat_.stop();
    ZuButtonMod::ZuButton::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    catchAll("ZuButton.Released", [&] { emit Released(at.x(), at.y()); });
}

void ZuButton::repeatDrag() {
    // A timer tick brings no mouse event, so the cursor is read now; it may lie outside the
    // button.
    const QPoint at = mapFromGlobal(QCursor::pos());
    emit MouseDrag(at.x(), at.y());
}

}  // namespace decks
