/*
 * Range setters and setValue change the bar's numbers, DrawBar turns them into a thumb and a
 * picture at twice the size, and paintEvent lays that picture down at the current opacity. One
 * timer, fadeTimer, serves both directions: fadeIn decides whether its firing shows the bar or
 * starts the fade. A press on the thumb starts a drag, and a press beside it starts a second timer
 * that pages until the thumb reaches the pointer. Only these user actions and the wheel report
 * back to myList, through pushToOwner.
 */
#include "controls/ZuFloatingScrollBar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/SkinColor.h"
#include "controls/WheelSteps.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"

namespace {

// The system shows scroll bars always: a bar once shown stays.
bool alwaysShown() { return encodedecode::MacOSXScrollbarsAlwaysShown(); }

// Float-to-int that never meets an infinity or NaN.
int truncated(double x) {
    if (!std::isfinite(x)) return 0;
    // The limits fit an int; converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(std::trunc(x), -2.0e9, 2.0e9));
}

// Alpha of the picture where the old mask had grey g (white transparent, black opaque).
QColor withMaskGrey(SkinColor::Color colour, int grey) {
    QColor c = SkinColor::toQColor(colour);
    // Grey 70 gives alpha 185, grey 160 gives alpha 95.
    c.setAlpha(255 - grey);
    return c;
}

// An invalid colour leaves out the fill or the rim. The half-pixel inset puts the one-pixel rim on
// whole pixels.
void capsule(QPainter& p, int width, int top, int height, const QColor& fill, const QColor& rim) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, top + 0.5, width - 1, std::max(height - 1, 0)), width / 2.0,
                        width / 2.0);
    if (fill.isValid()) p.fillPath(path, fill);
    if (rim.isValid()) {
        p.setPen(QPen(rim, 1));
        p.drawPath(path);
    }
}

}  // namespace

// Example: width 10, height 200, range 0 to 90, page step 29, value 45. The track is 400 - 20 =
// 380 pixels, the share 30 / 120, so the thumb is 95 pixels long; its top is 10 + 285 * 0.5, cut
// to 152. In points that is length 47 at position 76.
ZuScrollThumb ZuScrollThumb::of(int width, int height, int minimum, int maximum, int pageStep,
                                int value) {
    ZuScrollThumb t;
    const int w2 = 2 * width, h2 = 2 * height;
    t.trackLength = h2 - 20;
    const double range = static_cast<double>(maximum) - minimum;
    if (range >= 1 && t.trackLength > 0) {
        const double proportion = (pageStep + 1.0) / (range + pageStep + 1.0);
        int s = truncated(t.trackLength * proportion);
        // A thumb shorter than twice the picture's width is set to 50 pixels, so that long lists
        // keep one that can be grabbed.
        if (s < 2 * w2) s = 50;
        // A track too short for the thumb gets none.
        if (s > t.trackLength) s = 0;
        t.pixelLength = s;
        if (s > 0) t.pixelTop = truncated(10 + (t.trackLength - s) * ((value - minimum) / range));
    }
    t.length = t.pixelLength / 2;
    t.position = t.pixelTop / 2;
    return t;
}

// The reverse of the thumb placement: with height 200, length 47 and range 0 to 90, a thumb top of
// 76 gives 71 * 91 / 143, cut to 45. At the very bottom the extra 1 gives 91, which setValue
// clamps to 90.
int zuScrollDragValue(int thumbTop, int height, int length, int minimum, int maximum, int current) {
    const double travel = static_cast<double>(height) - 10 - length;
    if (travel <= 0) return current;
    // Widened before multiplying, as a large range times the offset can overflow an int.
    const std::int64_t product = static_cast<std::int64_t>(thumbTop - 5) *
                                 (static_cast<std::int64_t>(maximum) - minimum + 1);
    return truncated(static_cast<double>(product) / travel);
}

int zuScrollRepeatPeriod(int period) {
    if (period == 1) return 500;
    if (period > 333) return 333;
    // The floor of 32 matters: 84 - 83 is 1, which would be taken for the first tick and bring
    // back the 500 ms wait.
    if (period >= 17) return std::max(period - 83, 32);
    return period;
}

ZuFloatingScrollBar::ZuFloatingScrollBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);  // faded out until it first shows
    fadeTimer.setSingleShot(true);
    connect(&fadeTimer, &QTimer::timeout, this, [this] { fadeTimerAction(); });
    connect(&mouseDownTimer_, &QTimer::timeout, this, [this] { mouseDownTimerAction(); });
    resize(10, 1);
    hide();  // shown by the first scroll
}

ZuFloatingScrollBar::~ZuFloatingScrollBar() {
    fadeTimer.stop();
    mouseDownTimer_.stop();
}

void ZuFloatingScrollBar::setMaximum(int v) {
    if (v == myMax_) return;
    myMax_ = v;
    // The value is pulled into the new range without telling the owner and without showing the
    // bar.
    if (myMax_ < myValue_) myValue_ = std::max(myMax_, myMin_);
    DrawBar(false);
}

void ZuFloatingScrollBar::setMinimum(int v) {
    if (v == myMin_) return;
    myMin_ = v;
    if (myValue_ < myMin_) myValue_ = myMin_;
    DrawBar(false);
}

void ZuFloatingScrollBar::setPageStep(int v) {
    if (v == myPageStep_) return;
    myPageStep_ = v;
    DrawBar(false);
}

void ZuFloatingScrollBar::setValue(int v) {
    // The minimum is applied last, so it wins when the maximum lies below it.
    const int clamped = std::max(std::min(v, myMax_), myMin_);
    if (clamped == myValue_) return;
    myValue_ = clamped;
    ShowMe();
}

void ZuFloatingScrollBar::setOpacity(qreal opacity) {
    opacity_ = std::clamp<qreal>(opacity, 0, 1);
    // Faded out, the bar still lies over the list's right edge: the list there takes the
    // clicks and the hover that brings the bar back.
    setAttribute(Qt::WA_TransparentForMouseEvents, faded());
    update();
}

void ZuFloatingScrollBar::ShowMe() {
    catchAll("ZuFloatingScrollBar.ShowMe", [&] {
        if (myList == nullptr || !myList->scrollBarMayShow()) return;
        // A running fade would go on writing its own opacity over the 1 set below.
        if (fade_) fade_->stop();
        const bool wasShown = isVisible() && opacity_ > 0;
        setOpacity(1);
        if (!isVisible()) show();
        raise();
        // Forced, because range changes made while the bar was invisible skipped the drawing.
        DrawBar(true);
        if (alwaysShown()) {
            fadeTimer.stop();
        } else {
            fadeTimer.start(700);
        }
        if (!wasShown) update();
    });
}

void ZuFloatingScrollBar::PointerMoved(int x, int ownerWidth) {
    if (x >= ownerWidth - 14 && x <= ownerWidth - 4) {
        fadeIn = true;
        fadeTimer.setSingleShot(true);
        // Each move inside the band restarts the 35 ms, and this replaces any countdown to a fade.
        fadeTimer.start(35);
        return;
    }
    fadeIn = false;
    if (!clickedBar) HideMe();
}

void ZuFloatingScrollBar::PointerLeft() {
    if (!clickedBar && !rect().contains(mapFromGlobal(QCursor::pos()))) HideMe();
}

// Hides nothing yet: it starts the countdown after which fadeTimerAction fades the bar.
void ZuFloatingScrollBar::HideMe() {
    catchAll("ZuFloatingScrollBar.HideMe", [&] {
        fadeIn = false;
        fadeTimer.start(700);
    });
}

void ZuFloatingScrollBar::fadeTimerAction() {
    catchAll("ZuFloatingScrollBar.fadeTimer", [&] {
        fadeTimer.stop();
        if (fadeIn) {
            drawChannel = true;
            // fadeIn stays set, so the 700 ms countdown begun by ShowMe ends here again and the
            // bar stays up while the pointer rests in the band.
            ShowMe();
            return;
        }
        if (alwaysShown()) return;
        if (!fade_) {
            fade_ = new QPropertyAnimation(this, "opacity", this);
            fade_->setDuration(300);
        }
        fade_->stop();
        // Starts from the present opacity, so an interrupted fade does not jump back to full.
        fade_->setStartValue(opacity_);
        fade_->setEndValue(0.0);
        fade_->start();
        // The picture is not redrawn here; the channel leaves it at the next DrawBar.
        drawChannel = false;
    });
}

void ZuFloatingScrollBar::MoveUpdate(const QWidget& owner, int header, int allowance) {
    QPoint topLeft(owner.width() - 14, header);
    // mapTo needs the bar's parent to be an ancestor of the owner, if it is not the owner itself.
    if (parentWidget() != &owner) topLeft = owner.mapTo(parentWidget(), topLeft);
    const int height = std::max(owner.height() - header - allowance, 1);
    if (pos() == topLeft && this->height() == height) return;
    setGeometry(topLeft.x(), topLeft.y(), 10, height);
    if (opacity_ > 0) DrawBar(false);
}

void ZuFloatingScrollBar::DrawBar(bool force) {
    if (!force && transparent()) return;
    const int w2 = 2 * width(), h2 = 2 * height();
    if (w2 <= 0 || h2 <= 0) return;
    if (theBar_.size() != QSize(w2, h2))
        theBar_ = QImage(w2, h2, QImage::Format_ARGB32_Premultiplied);
    // thumb_ is renewed only here, so the mouse handlers test against the thumb as last drawn.
    thumb_ = ZuScrollThumb::of(width(), height(), myMin_, myMax_, myPageStep_, myValue_);
    theBar_.fill(Qt::transparent);
    QPainter p(&theBar_);
    p.setRenderHint(QPainter::Antialiasing);
    if (drawChannel) {
        capsule(p, w2, 10, thumb_.trackLength, withMaskGrey(SkinColor::ListBackColor(), 70),
                withMaskGrey(SkinColor::ListFontColor(), 160));
    }
    if (thumb_.pixelLength > 0) {
        capsule(p, w2, thumb_.pixelTop, thumb_.pixelLength,
                withMaskGrey(SkinColor::ListFontColor(), 70),
                drawChannel ? QColor() : withMaskGrey(SkinColor::ListBackColor(), 70));
    }
    p.end();
    if (isVisible()) update();
}

void ZuFloatingScrollBar::paintEvent(QPaintEvent*) {
    catchAll("ZuFloatingScrollBar.Paint", [&] {
        if (opacity_ <= 0 || theBar_.isNull()) return;
        QPainter p(this);
        p.setOpacity(opacity_);
        p.drawImage(rect(), theBar_);
    });
}

void ZuFloatingScrollBar::resizeEvent(QResizeEvent*) {
    if (width() > 0 && height() >= 1) DrawBar(false);
}

// setValue does not call this, so a value assigned by the owner is not sent back to it.
void ZuFloatingScrollBar::pushToOwner(bool now) {
    if (myList) myList->scrollBarMoved(myValue_, now);
}

void ZuFloatingScrollBar::mousePressEvent(QMouseEvent* event) {
    catchAll("ZuFloatingScrollBar.MouseDown", [&] {
        const int y = static_cast<int>(event->position().y());
        // The press relative to the thumb's top: a drag subtracts it from the pointer to get the
        // new top. It is taken before ShowMe, which may renew thumb_.
        mouseDownY_ = y - thumb_.position;
        drawChannel = true;
        ShowMe();
        if (thumb_.position <= y && y <= thumb_.position + thumb_.length) {
            clickedBar = true;
            return;
        }
        clickedBar = false;
        // The period of 1 marks the first tick for mouseDownTimerAction.
        mouseDownTimer_.start(1);
    });
}

void ZuFloatingScrollBar::mouseDownTimerAction() {
    catchAll("ZuFloatingScrollBar.MouseDownTimerAction", [&] {
        const int period = mouseDownTimer_.interval();
        // Back to bar coordinates, once per press, since the thumb moves with each page.
        if (period == 1) pressPoint_ = mouseDownY_ + thumb_.position;
        const int next = zuScrollRepeatPeriod(period);
        mouseDownTimer_.setInterval(next);
        const bool buttonUp = !(QGuiApplication::mouseButtons() & Qt::LeftButton);
        const bool thumbOverPress =
            thumb_.position <= pressPoint_ && pressPoint_ <= thumb_.position + thumb_.length;
        // The first tick, where next is 500, ignores a released button, so a quick click still
        // moves one page.
        if ((next != 500 && buttonUp) || thumbOverPress) {
            mouseDownTimer_.stop();
            return;
        }
        // The press is not on the thumb here, so at or past its top means below it.
        setValue(pressPoint_ >= thumb_.position ? myValue_ + myPageStep_ : myValue_ - myPageStep_);
        pushToOwner(true);
    });
}

void ZuFloatingScrollBar::mouseMoveEvent(QMouseEvent* event) {
    catchAll("ZuFloatingScrollBar.MouseDragged", [&] {
        if (!clickedBar) return;
        const int y = static_cast<int>(event->position().y());
        setValue(
            zuScrollDragValue(y - mouseDownY_, height(), thumb_.length, myMin_, myMax_, myValue_));
        pushToOwner(false);
    });
}

// Page repeat needs no stop here: its next tick sees the button up.
void ZuFloatingScrollBar::mouseReleaseEvent(QMouseEvent*) { clickedBar = false; }

void ZuFloatingScrollBar::wheelEvent(QWheelEvent* event) {
    catchAll("ZuFloatingScrollBar.MouseWheel", [&] {
        // Turned towards the user, the wheel moves the bar towards the end.
        setValue(truncated(myValue_ + wheelsteps::notches(*event).y()));
        pushToOwner(true);
        event->accept();
    });
}
