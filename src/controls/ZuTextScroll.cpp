/*
 * Draws one line of text at an offset that either a timed crawl or a mouse drag changes. setText
 * only marks the text as unmeasured; the next paintEvent measures it in the font it is about to
 * use, which fills in the width, the baseline and scrollOn. The crawl and the drag share scrollpos
 * and scrollticks, so a drag step also postpones the crawl.
 */
#include "controls/ZuTextScroll.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/InterfaceFont.h"
#include "core/CatchAll.h"
#include "platform/TickClock.h"

ZuTextScroll::ZuTextScroll(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

ZuTextScroll::~ZuTextScroll() {
    if (colourReceiver_) SkinColor::RemoveColorReceiver(this);
}

// Opening: the label follows the theme (registering recolours it at once), and its first
// text starts its cycle.
void ZuTextScroll::showEvent(QShowEvent*) {
    // A later show must neither register the label again nor restart its text.
    if (colourReceiver_) return;
    colourReceiver_ = true;
    catchAll("ZuTextScroll.Open", [this] {
        SkinColor::AddColorReceiver(this);
        setText(mytext);
        if (window() && window()->windowTitle().isEmpty()) useWindowOffset = true;
    });
}

void ZuTextScroll::PerformAction() {
    textcolor = SkinColor::toQColor(SkinColor::GlobalForeColor());
    update();
}

void ZuTextScroll::setText(const QString& text) {
    mytext = text;
    reEvaluateScroll = true;
    scrollpos = 0;
    scrollOn = false;
    scrollticks = platform::ticks() + 240;
    update();
}

QFont ZuTextScroll::labelFont() const {
    return fittedToHeight(interfacefont::font(textfont, textsize, bold));
}

// A line taller than the label is drawn smaller, so that its tops and tails stay inside.
QFont ZuTextScroll::fittedToHeight(QFont font) const {
    if (height() <= 0) return font;
    int size = QFontMetrics(font).height();
    if (size <= height()) return font;
    // A font sized in points reports a pixel size of -1, so the resolved size is set first to give
    // the loop a number to count down from.
    font.setPixelSize(QFontInfo(font).pixelSize());
    for (size = font.pixelSize(); size > 6 && QFontMetrics(font).height() > height();)
        font.setPixelSize(--size);
    return font;
}

// The width of the text and its baseline: the ceiling of a fifth of its height above the
// bottom edge.
void ZuTextScroll::measure(const QFont& font) {
    reEvaluateScroll = false;
    scrollpos = 0;
    const QFontMetrics metrics(font);
    textWidth = metrics.horizontalAdvance(mytext);
    const int h = metrics.boundingRect(QRect(0, 0, 5000, 10000), Qt::TextWordWrap, mytext).height();
    textHeight = static_cast<int>(height() - std::ceil(h * 0.2));
    scrollOn = width() < textWidth;
}

void ZuTextScroll::scrollUpdate() {
    if (!scrollOn) return;
    const std::int64_t now = platform::ticks();
    if (now < scrollticks) return;
    scrollticks = now + 3;
    if (width() < textWidth) ++scrollpos;
    const int end = textWidth - width();
    // A text of 130 in a label of 100 has its end at 30: offset 31 rests 120 ticks, and the step
    // to 32 goes back to 0 and rests 240.
    if (scrollpos > end) scrollticks = now + 120;
    if (scrollpos > end + 1) {
        scrollticks = now + 240;
        scrollpos = 0;
    }
    update();
}

void ZuTextScroll::paintEvent(QPaintEvent*) {
    catchAll("ZuTextScroll.Paint", [this] {
        QPainter g(this);
        const QFont font = labelFont();
        g.setFont(font);
        g.setPen(textcolor);
        if (reEvaluateScroll) measure(font);
        g.drawText(QPoint(-scrollpos, textHeight), mytext);
    });
}

void ZuTextScroll::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !(width() < textWidth)) {
        event->ignore();  // a text that fits declines the press
        return;
    }
    const QPoint at = event->position().toPoint();
    mouseDelta = at.x();
    catchAll("ZuTextScroll.MouseDown", [&] { emit MouseDown(at.x(), at.y()); });
}

void ZuTextScroll::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const int x = event->position().toPoint().x();
    scrollticks = platform::ticks() + 240;
    scrollpos += mouseDelta - x;
    // The limit at zero comes last, because the end is negative once the label has grown wider
    // than its text.
    if (scrollpos >= textWidth - width()) scrollpos = textWidth - width();
    if (scrollpos < 0) scrollpos = 0;
    // Remembered even when the offset was held at a limit, so that the text follows at once when
    // the drag turns back.
    mouseDelta = x;
    update();
}
