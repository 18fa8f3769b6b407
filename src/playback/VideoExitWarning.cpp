/*
 * Paints a label that fades out over the parent widget. present() has place() work out the text,
 * font and layout, then restarts a single reused animation, whose ticks lower opacity_ and ask for
 * a repaint. paintEvent() draws from the members these leave behind and measures nothing itself.
 * place() touches neither the opacity nor the animation, so it can be called in mid-fade.
 */
#include "playback/VideoExitWarning.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"

namespace {
const QColor kLabel(0x33, 0x33, 0x33);
const QColor kText(0xFF, 0xFF, 0xFF);
// The label shows through a mask of 0x11: nearly opaque over the video.
constexpr double kLabelAlpha = (255.0 - 0x11) / 255.0;
}  // namespace

VideoExitWarning::VideoExitWarning(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(1, 1, 1, 1);
    hide();
}

// A width of 1920 gives 24; 800 would give 10 and is raised to 15, and 3840 would give 48 and is
// cut to 30.
int VideoExitWarning::textSize(int overlayWidth) { return std::clamp(overlayWidth / 80, 15, 30); }

// An 800 × 600 overlay with a 200 × 20 text gets a 240 × 30 label at (280, 290) and its baseline
// at (300, 310). The label thus reaches 10 below the baseline, which leaves room for descenders.
VideoExitWarning::Layout VideoExitWarning::layoutFor(const QSizeF& overlay, double tw, double th) {
    const double w = overlay.width(), h = overlay.height();
    Layout l;
    l.label = QRectF(w / 2 - tw / 2 - 20, h / 2 - th / 2, tw + 40, th + th / 2);
    l.arc = th + th / 2;
    l.baseline = QPointF(w / 2 - tw / 2, h / 2 + th / 2);
    return l;
}

void VideoExitWarning::place(const QRect& rect) {
    setGeometry(rect);
    text_ = TR::TRPress_Esc_ToExitFullScreenVideo();
    font_ = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font_.setBold(true);
    font_.setPixelSize(textSize(rect.width()));
    const QFontMetricsF metrics(font_);
    const double tw = std::trunc(metrics.horizontalAdvance(text_));
    const double th =
        metrics.boundingRect(QRectF(0, 0, 999, 100000), Qt::TextWordWrap, text_).height();
    layout_ = layoutFor(QSizeF(rect.size()), tw, th);
    update();
}

void VideoExitWarning::present(const QRect& rect) {
    place(rect);
    opacity_ = 1.0;
    // Made on the first warning and owned by the widget; until then fade_ is null, which fading()
    // allows for.
    if (fade_ == nullptr) {
        fade_ = new QVariantAnimation(this);
        fade_->setStartValue(1.0);
        fade_->setEndValue(0.0);
        fade_->setDuration(kFadeMs);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            catchAll("VideoExitWarning.fade", [&] {
                opacity_ = v.toDouble();
                update();
            });
        });
        // Fully faded: nothing is left to see, so the overlay stops painting.
        connect(fade_, &QVariantAnimation::finished, this,
                [this] { catchAll("VideoExitWarning.faded", [&] { hide(); }); });
    }
    // start() does nothing on a running animation, so a warning given in mid-fade has to stop it
    // first. Stopping early does not emit finished, so the label is not hidden.
    fade_->stop();
    raise();
    show();
    update();
    fade_->start();
}

bool VideoExitWarning::fading() const {
    return fade_ != nullptr && fade_->state() == QAbstractAnimation::Running;
}

void VideoExitWarning::paintEvent(QPaintEvent*) {
    catchAll("VideoExitWarning.paintEvent", [&] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fade multiplies the label's own alpha of 238/255, about 0.93: halfway through, label
        // and text are drawn at about 0.47.
        painter.setOpacity(opacity_ * kLabelAlpha);
        QPainterPath path;
        // The arc is a diameter while Qt takes radii, hence the halves. As the arc equals the
        // label's height, the ends are half circles.
        path.addRoundedRect(layout_.label, layout_.arc / 2, layout_.arc / 2);
        painter.fillPath(path, kLabel);
        painter.setFont(font_);
        painter.setPen(kText);
        painter.drawText(layout_.baseline, text_);
    });
}
