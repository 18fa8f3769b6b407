/*
 * Keeps a fader's value, cap position and picture in step. Every change runs the same way:
 * syncModel copies the public settings and the stored position into model_, the model decides
 * value and position, and setKnobPosition writes the position back to the icon offset, where the
 * button finds it. Pointer and wheel handlers and setValue raise ValueChanged, while updateValue,
 * also used on showing and resizing, stays silent. DrawMe paints the layers beneath the cap from
 * that same position, scaled to the device.
 */
#include "controls/ZuKnob.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/SkinColor.h"
#include "controls/WheelSteps.h"
#include "controls/ZuButtonDrawing.h"
#include "controls/ZuIcons.h"
#include "core/CatchAll.h"
#include "library/seams/LibraryWindowUi.h"

namespace {

// A rounded rectangle with corner arcs arcW x arcH (their full width and height), as the
// drawing context's FillRoundRect and DrawRoundRect take them.
QPainterPath roundRect(double x, double y, double w, double h, double arcW, double arcH) {
    QPainterPath path;
    // Written as !(w > 0) so that NaN is turned away along with zero and negative sizes. The
    // clamps below also rely on it, as std::clamp needs an upper bound that is not under the lower
    // one.
    if (!(w > 0) || !(h > 0)) return path;
    // An arc larger than the shape is held to half its side: arcs of 30 x 30 on a 4 x 100 bar give
    // rx 2 and ry 15, so the ends are fully rounded.
    const double rx = std::clamp(arcW / 2, 0.0, w / 2), ry = std::clamp(arcH / 2, 0.0, h / 2);
    path.addRoundedRect(QRectF(x, y, w, h), rx, ry);
    return path;
}

}  // namespace

ZuKnob::ZuKnob(QWidget* parent) : ZuButtonMod::ZuButton(parent) { Font = QStringLiteral("System"); }

// Must run before the model is asked anything: owners write the settings as plain fields at any
// time and the position lives in the icon offset, so the model's copies may be stale. The range
// needs no copying, as it is stored in the model itself.
void ZuKnob::syncModel() {
    model_.reverse = reverse;
    model_.mode = mode;
    model_.autoGainOffset = autoGainOffset;
    model_.setKnobPosition(knobPosition());
}

void ZuKnob::setRange(int minimum, int maximum) {
    model_.minimum = minimum;
    model_.maximum = maximum;
}

// The axis follows the present size, so a resize that changes the shape also changes which offset
// is read; resizeEvent then places the knob anew.
int ZuKnob::knobPosition() const { return vertical() ? iconOffsetY : iconOffsetX; }

void ZuKnob::setKnobPosition(int position) {
    if (vertical())
        iconOffsetY = position;
    else
        iconOffsetX = position;
}

int ZuKnob::knobThickness() {
    const int w = width(), h = height();
    const double key = faderlaw::thicknessKey(w, h);
    // Checked before the icon is parsed, since every drag step and paint asks for the thickness.
    if (key == lastKnobThicknessHWSizes_) return lastKnobThickness_;
    // Without a cap there is nothing to measure yet: the last thickness stays, and the cap
    // is measured for this size once it is given (the layouts size a fader before its
    // owner gives it its cap).
    const QByteArray icon = ZuIcons::iconData(pdf);
    QSvgRenderer document(icon);
    if (icon.isEmpty() || !document.isValid()) return lastKnobThickness_;
    // The key is stored only once the icon has proved readable; stored earlier, it would make the
    // thickness from before the cap arrived count as measured for this size.
    lastKnobThicknessHWSizes_ = key;
    // The key is already stored here, so the 0 for an unusable size is cached too.
    if (w < 1 || w > 32767 || h < 1 || h > 32767) {
        lastKnobThickness_ = 0;
        return 0;
    }
    // The cap as DrawPDF fits it into the double-size picture, centred, keeping its aspect.
    const QRectF box = document.viewBoxF();
    const ZuButtonMod::IconPlacement placed =
        ZuButtonMod::placeIcon(2.0 * w, 2.0 * h, box.width(), box.height(), QString(), 0, 0, 0);
    // Halved because the cap was fitted into a picture of twice the size, then cut to whole
    // points: a placed height of 45 gives 22.
    lastKnobThickness_ = static_cast<int>((vertical() ? placed.height : placed.width) / 2);
    return lastKnobThickness_;
}

// The distance the cap can travel: a vertical control 200 high with a cap of 24 leaves 176.
int ZuKnob::barLength() { return (vertical() ? height() : width()) - knobThickness(); }

FaderGeometry ZuKnob::geometry() {
    FaderGeometry g;
    g.vertical = vertical();
    g.thickness = knobThickness();
    g.barLength = barLength();
    return g;
}

void ZuKnob::updateValue(int value, bool redraw) {
    catchAll("ZuKnob.updateValue", [&] {
        syncModel();
        // When the model reports nothing to change, the stored position and the picture are left
        // alone, even with redraw set.
        if (!model_.place(value, barLength())) return;
        setKnobPosition(model_.knobPosition());
        if (redraw) {
            forceDraw = true;
            update();
        }
    });
}

// The signal goes out even if updateValue changed nothing, so a ValueChanged handler that sets
// this same knob must use updateValue or it would call itself without end.
void ZuKnob::setValue(int value, bool redraw) {
    catchAll("ZuKnob.value", [&] {
        updateValue(value, redraw);
        emit ValueChanged();
    });
}

void ZuKnob::runMainLoop() { Seam<LibraryWindowUi>::get().mainloop(); }

// True while any mouse button is down, so a drag that leaves the control does not end its hover
// look.
bool ZuKnob::keepHoverOnExit() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

// Opening: the ruling of the gain meter, then the knob placed for the value, silently.
void ZuKnob::showEvent(QShowEvent* event) {
    ZuButtonMod::ZuButton::showEvent(event);
    // Qt sends a show event at each showing; the rest is for the first one only.
    if (opened_) return;
    opened_ = true;
    catchAll("ZuKnob.Open", [this] {
        if (window() && window()->windowTitle().isEmpty()) useWindowOffset = true;
        if (GainMeter.isNull()) makeGainMeter();
        updateValue(value(), true);
    });
}

// The layouts resize faders after their owners placed them: the knob follows its value.
void ZuKnob::resizeEvent(QResizeEvent*) {
    // The value stays and only the cap moves, because the bar length has changed with the size.
    // ValueChanged is not raised.
    catchAll("ZuKnob.Resized", [this] { updateValue(value(), true); });
}

void ZuKnob::makeGainMeter() {
    // At least 1 x 1, as a QImage without area would be null.
    const int w = std::max(1, width()), h = std::max(1, height());
    GainMeter = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    GainMeter.fill(Qt::transparent);
    QPainter ruling(&GainMeter);
    ruling.setPen(QPen(Qt::black, 1));
    // Lines at 1, 5, 9 and so on, three clear rows between them.
    for (int y = 1; y <= h; y += 4) ruling.drawLine(0, y, w, y);
}

// The pointer handlers have no failure handling of their own: a failure is reported as an
// unhandled one.
void ZuKnob::mousePressEvent(QMouseEvent* event) {
    // Other buttons are dropped before the button's own press handling sees them.
    if (event->button() != Qt::LeftButton) return;
    ZuButtonMod::ZuButton::mousePressEvent(event);
    catchAll("App.UnhandledException", [&] {
        const QPoint at = event->position().toPoint();
        // Kept for the whole drag: mouseMoveEvent reads it, and the next left press sets it again.
        // Without an owner callback it is false.
        ownerTook_ = ownerTakesPress && ownerTakesPress(at.x(), at.y());
        if (ownerTook_) return;
        syncModel();
        // A press that the model answers with false causes no repaint, no signal and no pass of
        // the main loop.
        if (!model_.press(vertical() ? at.y() : at.x(), geometry())) return;
        setKnobPosition(model_.knobPosition());
        update();
        emit ValueChanged();
        runMainLoop();
    });
}

void ZuKnob::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries the held buttons in buttons(); its button() is always NoButton.
    if (!(event->buttons() & Qt::LeftButton)) return;
    ZuButtonMod::ZuButton::mouseMoveEvent(event);
    if (ownerTook_) return;
    catchAll("App.UnhandledException", [&] {
        const QPoint at = event->position().toPoint();
        syncModel();
        if (model_.drag(vertical() ? at.y() : at.x(), geometry())) {
            setKnobPosition(model_.knobPosition());
            update();
            emit ValueChanged();
        }
        // Runs for each drag step, also when the knob did not move.
        runMainLoop();
    });
}

void ZuKnob::wheelEvent(QWheelEvent* event) {
    catchAll("App.UnhandledException", [&] {
        // The knob follows the wheel itself, as the sliders and the mixer do.
        const QPoint steps = wheelsteps::steps(*event, wheelsteps::Direction::AsTurned);
        const QPoint at = event->position().toPoint();
        // A connected owner gets the steps and the knob stays where it is; moving it here as well
        // would apply the wheel twice.
        if (isSignalConnected(QMetaMethod::fromSignal(&ZuKnob::MouseWheel))) {
            emit MouseWheel(at.x(), at.y(), steps.x(), steps.y());
            return;
        }
        syncModel();
        setValue(model_.wheelTarget(steps.x(), steps.y(), vertical()), true);
    });
    // Accepted in either case, so the wheel does not go on to scroll a parent.
    event->accept();
}

void ZuKnob::paintContent(QPainter& surface) {
    catchAll("ZuKnob.DrawMe", [&] { DrawMe(surface); });
}

void ZuKnob::DrawMe(QPainter& g) {
    const QPaintDevice* device = g.device();
    if (!device) return;
    const double Wg = device->width(), Hg = device->height();
    const double W = std::max(1, width()), H = std::max(1, height());
    const bool horizontal = !vertical();
    // Device pixels per point, taken across the bar. A vertical 40 x 200 control on an 80 x 400
    // picture gives s = 2 and f = 80, the full width, so the ends become half circles.
    const double s = horizontal ? Hg / H : Wg / W;
    const double f = std::trunc(horizontal ? H * s : W * s);
    // A knob that was never placed (-1) is drawn as if at 0. p and t are in points and need s to
    // become device pixels.
    const double p = std::max(0, knobPosition()), t = knobThickness();
    const QColor line = SkinColor::toQColor(darkMode ? 0x666666 : SkinColor::GlobalBorderColor());

    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    if (!myBackground.isNull()) g.drawImage(QRectF(0, 0, Wg, Hg), myBackground);
    if (drawSliderTrack) {
        if (Hg > Wg)
            g.fillPath(roundRect(Wg / 2 - 2 * s, 2 * s, 2 * s, Hg - 4 * s, Hg / 3, Hg / 3), line);
        else
            g.fillPath(roundRect(2 * s, Hg / 2 - 2 * s, Wg - 4 * s, 2 * s, 20 * s, 20 * s), line);
    }
    // A vertical fill reaches from the cap's top edge to the bottom: with p = 50, s = 2 and a
    // picture 400 high, the bordered form starts at 100 and is 300 high.
    if (showProgress) {
        QPainterPath fill;
        if (Hg >= Wg)
            fill = hasBorder ? roundRect(0, p * s, Wg, Hg - p * s, f, f)
                             : roundRect(2, p * s + 4, Wg - 4, Hg - p * s - 4, f, f);
        else
            fill = hasBorder ? roundRect(0, 0, (p + t) * s, Hg, f, f)
                             : roundRect(2, 2, Hg + p * s - 4, Hg - 4, f, f);
        g.fillPath(fill, line);
    }
    if (drawGainMeter && !GainMeter.isNull()) {
        // The ruling is cropped rather than squeezed. With H = 200, p = 50, t = 20 and s = 2 the
        // source is 136 high and the target 272, exactly double, so the lines keep their spacing
        // while the knob moves.
        const double sourceHeight = std::min<double>(GainMeter.height(), H - p - t / 2 - 4);
        const QRectF target(3 * s, (p + t / 2) * s, Wg - 6 * s, Hg - p * s - t * s / 2 - 4 * s);
        if (sourceHeight > 0 && target.width() > 0 && target.height() > 0)
            g.drawImage(target, GainMeter, QRectF(0, 0, GainMeter.width(), sourceHeight));
    }
    if (showAutoGain) {
        const faderlaw::AutoGainMark mark =
            faderlaw::autoGainMark(autoGainOffset, barLength(), s, p, t, Wg);
        if (!mark.empty())
            g.fillPath(roundRect(mark.left, mark.top, mark.width, mark.height, f, f),
                       SkinColor::toQColor(SkinColor::hsv(0, 0, mark.brightness)));
    }
    // Drawn after the other layers so they cannot cover it. The pen is centred on the picture's
    // edge, so its outer half is cut off and one point of its width shows.
    if (hasBorder) {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(line, 2 * s));
        g.drawPath(roundRect(0, 0, Wg, Hg, f, f));
    }
    // The same painter goes on to draw the cap, which must not inherit this pen, brush or render
    // hint.
    g.restore();
}
