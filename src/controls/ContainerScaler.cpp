/*
 * Scales children in two passes that start from the recorded design at every resize, so truncation
 * does not build up over repeated resizes. The first pass places each child by its locks; the
 * second reads the geometry just set and shortens left-locked children that run into right-locked
 * ones. Nothing moves until recordDesign has run at a positive height. The records hold plain
 * pointers, so a recorded child must outlive the resizes.
 */
#include "controls/ContainerScaler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "controls/ZuMonoLabel.h"
#include "controls/ZuTextScroll.h"
#include "core/CatchAll.h"

namespace {

int truncated(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

ContainerScaler::ContainerScaler(QWidget* parent) : QWidget(parent) {}

// A second call for the same child replaces its locks. Resize looks them up each time, so a change
// shows at the next resize.
void ContainerScaler::setLocks(QWidget* child, AnchorLayout::Locks locks) {
    for (auto& entry : locks_) {
        if (entry.first == child) {
            entry.second = locks;
            return;
        }
    }
    locks_.emplace_back(child, locks);
}

AnchorLayout::Locks ContainerScaler::locks(const QWidget* child) const {
    for (const auto& entry : locks_)
        if (entry.first == child) return entry.second;
    return AnchorLayout::None;
}

// A text child whose font was never set shows the system size: it is recorded as 0 and
// keeps that size at every scale.
int ContainerScaler::designTextSize(QWidget* child) const {
    if (auto* scroll = qobject_cast<ZuTextScroll*>(child)) return scroll->textsize;
    if (auto* mono = qobject_cast<ZuMonoLabel*>(child)) return mono->textSize();
    const bool textKind = qobject_cast<QLabel*>(child) || qobject_cast<QLineEdit*>(child) ||
                          qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child);
    if (!textKind || !child->testAttribute(Qt::WA_SetFont)) return 0;
    // A font sized in pixels reports -1 points, which becomes 0 here, so Resize leaves that text
    // alone.
    return std::max(0, truncated(child->font().pointSizeF()));
}

void ContainerScaler::applyTextSize(QWidget* child, double size) {
    if (auto* scroll = qobject_cast<ZuTextScroll*>(child)) {
        scroll->textsize = std::max(1, truncated(size));
        scroll->update();
    } else if (auto* mono = qobject_cast<ZuMonoLabel*>(child)) {
        mono->setTextSize(std::max(1, truncated(size)));
    } else if (size > 0) {
        QFont font = child->font();
        font.setPointSizeF(size);
        child->setFont(font);
    }
}

void ContainerScaler::recordDesign() {
    // At height 0 nothing is recorded, so a later call with a real height can still take the
    // design.
    if (designRecorded() || height() <= 0) return;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child) continue;
        const QRect g = child->geometry();
        records_.push_back(
            {child, g.left(), g.top(), g.width(), g.height(), designTextSize(child)});
    }
    viewWidth_ = width();
    viewHeight_ = height();
}

void ContainerScaler::Resize() {
    catchAll("ContainerScaler.Resize", [this] {
        if (viewHeight_ == 0 || viewWidth_ == 0 || records_.empty()) return;
        const double W = width(), H = height();
        // One factor from the design's shorter side.
        const double s = viewHeight_ <= viewWidth_ ? H / viewHeight_ : W / viewWidth_;
        for (const Record& r : records_) {
            const AnchorLayout::Locks lock = locks(r.child);
            int left = truncated(double(r.left) / viewWidth_ * W);
            const int top = truncated(double(r.top) / viewHeight_ * H);
            int width = truncated(double(r.width) / viewWidth_ * W);
            const int height = truncated(double(r.height) / viewHeight_ * H);
            // The right lock wins over the others. Design 400 x 200 resized to 600 x 400 gives s =
            // 2: a child at 300, 80 wide, has a right margin of 20, so it becomes 160 wide at 600
            // - 160 - 40 = 400.
            if (lock & AnchorLayout::Right) {
                width = truncated(r.width * s);
                left = truncated((W - width) - (viewWidth_ - r.left - r.width) * s);
            } else if ((lock & AnchorLayout::Left) && (lock & AnchorLayout::Bottom)) {
                left = truncated(r.left * s);
                // Without the top lock the width keeps the proportional value computed above.
                if (lock & AnchorLayout::Top) width = truncated(r.width * s);
            }
            r.child->setGeometry(left, top, std::max(0, width), std::max(0, height));
            // A 13 point text designed at height 200 gets 16.25 points at height 250.
            if (r.textSize > 0) applyTextSize(r.child, double(r.textSize) / viewHeight_ * H);
        }
        // Left-locked children end 5 scaled points before a right-locked child they reach.
        for (const Record& a : records_) {
            if (!(locks(a.child) & AnchorLayout::Left)) continue;
            for (const Record& b : records_) {
                if (b.child == a.child || !(locks(b.child) & AnchorLayout::Right)) continue;
                // Read afresh for each pair, so several right-locked neighbours can shorten one
                // child in turn. With s = 2, a child at 20 that reaches one at 400 gets the width
                // 400 - 20 - 10 = 370.
                const QRect A = a.child->geometry(), B = b.child->geometry();
                const bool rowsMeet =
                    B.top() <= A.top() + A.height() && A.top() <= B.top() + B.height();
                if (rowsMeet && B.left() <= A.left() + A.width())
                    a.child->resize(std::max(0, truncated((B.left() - A.left()) - 5 * s)),
                                    A.height());
            }
        }
    });
}

void ContainerScaler::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Resize();
    Resized();
}
