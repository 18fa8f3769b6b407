/*
 * Draws the bar and converts both ways between widget pixels and seconds, with minimum and maximum
 * as the two ends. A left press or drag goes through seekTo, which emits ValueChanged; setValue
 * emits nothing, so a position set by the program does not come back as a seek.
 */
#include "decks/DeckWaveform.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "controls/WheelSteps.h"
#include "decks/DeckLook.h"

namespace decks {

ZuWaveform::ZuWaveform(QWidget* parent) : QWidget(parent) {}

void ZuWaveform::setValue(double seconds) {
    if (seconds == value_) return;
    value_ = seconds;
    update();
}

void ZuWaveform::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), decklook::kBorder);
    const QColor bar = loopView ? QColor(0x4A, 0x6F, 0x9E) : QColor(0x55, 0x5A, 0x63);
    p.fillRect(rect().adjusted(0, height() / 3, 0, -height() / 3), bar);
    const double span = maximum - minimum;
    // An empty or reversed range leaves the bare bar: the division below needs a span above zero,
    // and std::clamp needs its bounds in order.
    if (span <= 0) return;
    const int x = int((std::clamp(value_, minimum, maximum) - minimum) / span * (width() - 1));
    p.fillRect(QRect(0, height() / 3, x, height() - 2 * (height() / 3)),
               decklook::kText.darker(150));
    p.setPen(decklook::kLit);
    p.drawLine(x, 0, x, height());
}

void ZuWaveform::seekTo(int x) {
    // A drag can run past the edges, hence the clamp; at width 201, x = 50 gives 0.25.
    const double at = std::clamp(double(x) / std::max(1, width() - 1), 0.0, 1.0);
    value_ = minimum + at * (maximum - minimum);
    update();
    emit ValueChanged();
}

void ZuWaveform::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) seekTo(event->position().toPoint().x());
}

void ZuWaveform::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) seekTo(event->position().toPoint().x());
}

void ZuWaveform::wheelEvent(QWheelEvent* event) {
    const QPoint steps = wheelsteps::steps(*event);
    const QPoint at = event->position().toPoint();
    emit MouseWheel(at.x(), at.y(), steps.x(), steps.y());
    event->accept();
}

}  // namespace decks
