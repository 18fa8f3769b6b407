/*
 * Turns presses, drags and wheel steps into value changes by way of model_. Each of these handlers
 * first copies the public settings into the model with syncModel(), then lets it work out the
 * value; settled() rounds off a change by settling the model, showing the value and raising
 * Change. Painting reads the same model, so the pointer follows whatever was stored last. Values
 * set from code skip the settling step.
 */
#include "controls/ZuRotaryKnob.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "controls/ClickTicks.h"
#include "controls/SkinColor.h"
#include "controls/WheelSteps.h"
#include "core/CatchAll.h"

ZuRotaryKnob::ZuRotaryKnob(QWidget* parent) : ZuButtonMod::ZuButton(parent) {
    drawCaption = false;
    setCursor(Qt::SizeVerCursor);
    syncModel();
    // Only the in-class defaults are known here; settings an owner changes later reach the model
    // through the syncModel() calls before input and painting.
    model_.myValue = InitValue;
}

void ZuRotaryKnob::syncModel() {
    model_.Min = Min;
    model_.Max = Max;
    model_.ThrowInPixels = ThrowInPixels;
    model_.ZeroNorth = ZeroNorth;
}

// The value's text renews the cache key of the button's picture, which then shows it.
void ZuRotaryKnob::showValue() {
    // Seventeen significant digits tell any two doubles apart, so even a tiny change gives a new
    // caption.
    setCaption(QString::number(model_.myValue, 'g', 17));
    update();
}

void ZuRotaryKnob::settled() {
    // Settling comes first so that the caption and the Change handlers see the settled value.
    model_.settle();
    showValue();
    emit Change();
}

void ZuRotaryKnob::updateValue(int value) {
    model_.myValue = value;
    showValue();
}

void ZuRotaryKnob::setValue(int value) {
    updateValue(value);
    // The value is already stored and shown when a handler fails here.
    catchAll("ZuRotaryKnob.Change", [this] { emit Change(); });
}

void ZuRotaryKnob::showEvent(QShowEvent* event) {
    ZuButtonMod::ZuButton::showEvent(event);
    if (opened_) return;
    opened_ = true;
    // Done on the first show only, once the owner has had time to set the throw; a zero becomes
    // 100 and reaches the model at the next syncModel().
    if (ThrowInPixels == 0) ThrowInPixels = 100;
}

bool ZuRotaryKnob::keepHoverOnExit() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

void ZuRotaryKnob::enterEvent(QEnterEvent* event) {
    mouseOver = true;
    ZuButtonMod::ZuButton::enterEvent(event);
}

void ZuRotaryKnob::leaveEvent(QEvent* event) {
    // Leaving with a button held keeps mouseOver set, in step with keepHoverOnExit(), so a drag
    // may run outside the knob.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) mouseOver = false;
    ZuButtonMod::ZuButton::leaveEvent(event);
}

// The pointer handlers have no failure handling of their own: a failure is reported as an
// unhandled one.
void ZuRotaryKnob::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    ZuButtonMod::ZuButton::mousePressEvent(event);
    catchAll("App.UnhandledException", [&] {
        const QPoint at = event->position().toPoint();
        syncModel();
        // Presses the model answers with false change neither the caption nor raise Change.
        if (model_.press(at.x(), at.y(), clickticks::of(*event))) settled();
    });
}

void ZuRotaryKnob::mouseMoveEvent(QMouseEvent* event) {
    // A move event's button() is NoButton, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton)) return;
    ZuButtonMod::ZuButton::mouseMoveEvent(event);
    catchAll("App.UnhandledException", [&] {
        const QPoint at = event->position().toPoint();
        syncModel();
        model_.drag(at.x(), at.y());
        settled();
    });
}

void ZuRotaryKnob::wheelEvent(QWheelEvent* event) {
    catchAll("App.UnhandledException", [&] {
        // The knob follows the wheel itself.
        const int deltaY = wheelsteps::steps(*event, wheelsteps::Direction::AsTurned).y();
        // A turn without a whole vertical step raises no Change, yet is still accepted below and
        // so does not scroll a parent.
        if (deltaY == 0) return;
        syncModel();
        model_.wheel(deltaY);
        settled();
    });
    event->accept();
}

// Drawn inside the base's paint, which reports a failure here.
void ZuRotaryKnob::paintContent(QPainter& g) {
    const QPaintDevice* device = g.device();
    if (!device) return;
    syncModel();
    const double b = device->width(), a = device->height();
    const QColor fore = SkinColor::toQColor(SkinColor::GlobalForeColor());
    const QColor backLow = SkinColor::toQColor(SkinColor::GlobalBackColorLow());
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    // The disc, centred 6 pixels above the area's middle.
    const double dw = std::ceil(0.666 * b), dh = std::ceil(0.666 * a);
    g.setPen(QPen(backLow, 2));
    g.setBrush(fore);
    g.drawEllipse(QPointF(1 + b / 2, 1 + a / 2 - 6), dw / 2, dh / 2);
    // The pointer.
    const double angle = model_.pointerDegrees() * std::numbers::pi / 180;
    g.setPen(QPen(backLow, 4));
    // With y growing downwards, angles run clockwise from the right. In a 48 x 48 area the pointer
    // starts at (23, 17) and is 16 long: 0 degrees ends at (39, 17), 90 degrees at (23, 33).
    g.drawLine(QPointF(b / 2 - 1, a / 2 - 1 - 6), QPointF(std::cos(angle) * b / 3 + b / 2 - 1,
                                                          std::sin(angle) * a / 3 + a / 2 - 1 - 6));
    // Below Min: the multiplier, outlined above and below.
    const QString text = model_.multiplierText();
    if (!text.isEmpty()) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(16);
        font.setBold(true);
        g.setFont(font);
        const double x = b / 2 - QFontMetricsF(font).horizontalAdvance(text) / 2;
        const QColor back = SkinColor::toQColor(SkinColor::GlobalBackColor());
        g.setPen(fore);
        g.drawText(QPointF(x, a / 2 - 6 + 1), text);
        g.drawText(QPointF(x, a / 2 - 6 - 1), text);
        // The back colour goes on last, over both shifted copies, leaving them visible only as
        // edges.
        g.setPen(back);
        g.drawText(QPointF(x, a / 2 - 6), text);
    }
    g.restore();
}
