/*
 * Computes the left pane's rectangles from the window width and canvas, and builds the slides'
 * easing curves; it keeps no state, so a resized window needs a fresh call.
 */
#include "mainwindow/panes/LeftPaneGeometry.h"

#include <QPointF>
#include <algorithm>

namespace {
constexpr int kLeftEdge = 100;
constexpr int kSideMin = 140, kSideMax = 250;

QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment must end at (1,1) for the slide to finish on its target.
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}
}  // namespace

LeftPaneGeometry leftPaneGeometry(int windowWidth, const QRect& canvas) {
    const int top = canvas.top() + 28;
    const int height = canvas.height() - 107;
    // Integer divisions of the design truncate toward zero, as the conversions below do.
    const int alone = int(windowWidth / 2.0 - 113);
    // One point less than the lone library's width, paying for the gap after the side panel: at
    // width 1000, 386 against 387, so both layouts end at x 487.
    const int region = int(windowWidth / 2.0 - 14) - kLeftEdge;
    // At width 1000, a third gives 127, raised to 140.
    const int side = std::clamp(int(region * 0.33), kSideMin, kSideMax);
    LeftPaneGeometry g;
    g.libraryAlone = QRect(kLeftEdge, top, alone, height);
    g.sidePanel = QRect(kLeftEdge, top, side, height);
    g.libraryBeside = QRect(kLeftEdge + 1 + side, top, region - side, height);
    g.sideCollapsed = QRect(kLeftEdge, top, 1, height);
    return g;
}

QEasingCurve slideEasing(SlideCurve curve) {
    switch (curve) {
        case SlideCurve::TowardLibrary:
            return bezier({0.075, 0.82}, {0.165, 1});
        case SlideCurve::Folders:
            return bezier({0.19, 1}, {0.22, 1});
        case SlideCurve::Default:
            break;
    }
    // Slow at both ends, steep midway.
    return bezier({1, 0}, {0, 1});
}
