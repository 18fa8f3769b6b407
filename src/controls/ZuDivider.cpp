#include "controls/ZuDivider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls/SkinColor.h"
#include "core/CatchAll.h"

namespace {
constexpr int kLowestStrip = 35;
constexpr double kOpacity = 1 - 0.666;
}  // namespace

ZuDivider::ZuDivider(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void ZuDivider::setHover(bool on) {
    showIcon_ = on;
    update();
    if (on)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

// The strip's handlers have no failure handling of their own: a failure is reported as an
// unhandled one.
void ZuDivider::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("App.UnhandledException", [&] {
        mouseDownY_ = at.y();
        mouseDownHeight_ = height();
        // Each drag starts from its press: a first step to where the last drag let go
        // still asks for its height.
        lastY_ = at.y();
        // Only the grip rows start a drag, anywhere along them.
        dragging_ = event->button() == Qt::LeftButton && inGripRows(at.y());
        if (!dragging_) event->ignore();
    });
}

void ZuDivider::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("App.UnhandledException", [&] {
        if (dragging_ && (event->buttons() & Qt::LeftButton)) {
            // The pointer at rest asks for no new layout.
            if (at.y() == lastY_) return;
            lastY_ = at.y();
            emit heightWanted(std::max(at.y() - mouseDownY_ + mouseDownHeight_, kLowestStrip));
            return;
        }
        if (event->buttons() != Qt::NoButton) {
            event->ignore();
            return;
        }
        const bool hover = overGrip(at.x(), at.y());
        if (hover != showIcon_) setHover(hover);
    });
}

void ZuDivider::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("App.UnhandledException", [&] {
        const bool wasDragging = dragging_;
        dragging_ = false;
        if (!wasDragging) event->ignore();
        if (at.x() > 10 && at.x() < 75 && at.y() > height() - 15 && at.y() <= height()) return;
        setHover(false);
    });
}

void ZuDivider::leaveEvent(QEvent*) {
    catchAll("App.UnhandledException", [this] {
        if (dragging_ || QApplication::mouseButtons() != Qt::NoButton) return;
        setHover(false);
    });
}

void ZuDivider::paintEvent(QPaintEvent*) {
    catchAll("App.UnhandledException", [this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(kOpacity);
        const QColor ink = SkinColor::toQColor(showIcon_ ? SkinColor::GlobalForeColor()
                                                         : SkinColor::GlobalBarColor());
        const int H = height();
        if (showIcon_ && guideLineEnd) {
            painter.setPen(ink);
            painter.drawLine(40, H - 6, guideLineEnd(), H - 6);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        for (const int top : {H - 11, H - 7, H - 3})
            painter.drawRoundedRect(QRectF(10, top, 20, 3), 1, 1);
    });
}
