/*
 * Draws a button from a cached picture and animates its hover. The Qt event handlers pass to
 * MouseDownAt, MouseUpAt, MouseEnterNow and MouseExitNow, which set click_ and over_, start the
 * fade and raise the signals. Each timer tick moves fv_ and asks for a repaint; paintEvent then
 * compares stateKey() with the key of the cached picture and calls rebuild() if they differ.
 * rebuild() draws black on white at twice the size into icon_, and DrawEmbossed turns that into
 * the coloured iconCache_, which is scaled down onto the widget.
 */
#include "controls/ZuButton.h"

#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "controls/ZuButtonColours.h"
#include "controls/ZuButtonDrawing.h"
#include "controls/ZuIcons.h"
#include "core/CatchAll.h"

namespace ZuButtonMod {

namespace {

std::uint32_t rgbOf(const QColor& colour) { return colour.rgb() & 0xFFFFFFu; }

bool darkAppearance(const QWidget& widget) {
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

// The caption's font made smaller, a pixel at a time, until the caption fits `room`: the
// design's boxes were measured for the Mac's narrower system font, and a caption cut at
// the button's edges reads as another word. Never below 7 points (14 in the work picture).
QFont fittedFont(QFont font, const QString& caption, double room) {
    // A font already at or below this size comes back unchanged, and at this size the caption may
    // still be wider than the room.
    constexpr int kSmallest = 14;
    int size = font.pixelSize();
    while (size > kSmallest && QFontMetrics(font).horizontalAdvance(caption) > room) {
        font.setPixelSize(--size);
    }
    return font;
}

}  // namespace

ZuButton::ZuButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Needed for the drag events that keep dragOver_ up to date; dropEvent itself takes nothing.
    setAcceptDrops(true);
    setAttribute(Qt::WA_Hover, false);
}

ZuButton::~ZuButton() {
    // The button is registered at its first showing, so one that was never shown has nothing to
    // remove.
    if (colourReceiver_) SkinColor::RemoveColorReceiver(this);
    if (t_) t_->stop();
}

// Opening: the button follows the theme from its first showing on (registering recolours
// it at once), then raises Open.
void ZuButton::showEvent(QShowEvent*) {
    catchAll("ZuButton.Open", [this] {
        if (colourReceiver_) return;
        // Set before registering, so a show event arriving during that call returns above instead
        // of registering twice.
        colourReceiver_ = true;
        SkinColor::AddColorReceiver(this);
        emit Open();
    });
}

void ZuButton::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void ZuButton::setValue(bool on) {
    valueStore_ = on;
    // Raised on every call, even when the value stays the same, and after the store, so a handler
    // reads the new value. A directly connected handler that calls setValue unconditionally would
    // recurse.
    emit ValueChanged();
    update();
}

void ZuButton::Flip(bool on) {
    flipped = on;
    update();
}

bool ZuButton::fadeRunning() const { return t_ && t_->isActive(); }

void ZuButton::fade(double level) {
    // A level above -1 sets the starting point and the direction: fade(0) starts dark and fades
    // in, fade(1) starts at 1 and fades out. fade(-1) goes on from the present fv_ in the
    // direction over_ gives.
    if (level > -1) {
        fv_ = level;
        over_ = level == 0;
    }
    if (!t_) {
        t_ = new QTimer(this);
        t_->setInterval(30);
        connect(t_, &QTimer::timeout, this,
                [this] { catchAll("ZuButton.t.Action", [this] { PerformAction(); }); });
    }
    t_->setSingleShot(false);
    t_->start();
}

void ZuButton::PerformAction() {
    // Fading in overshoots: from 0, fv_ climbs by 0.3 to about 1.8, turns round once past 1.5,
    // sinks by 0.2 until it is below 1 and is then set to exactly 1, where the timer stops. Fading
    // out sinks by 0.2 and ends at exactly 0, the value rebuild() tests for to leave a stealth
    // button blank.
    if (over_ && !overfadeDown_)
        fv_ += 0.3;
    else
        fv_ -= 0.2;
    if (fv_ < 0) {
        fv_ = 0;
        if (t_) t_->stop();
    }
    if (over_) {
        if (fv_ > 1.5) overfadeDown_ = true;
        if (overfadeDown_ && fv_ < 1) {
            fv_ = 1;
            overfadeDown_ = false;
            if (t_) t_->stop();
        }
    }
    // Forces a rebuild at the next paint, even after a tick that left fv_ where it was.
    iconCacheState_.clear();
    update();
}

void ZuButton::MouseDownAt(int x, int y) {
    click_ = true;
    update();
    emit MouseDown(x, y);
}

void ZuButton::MouseUpAt(int x, int y) {
    click_ = false;
    update();
    // The edges do not count: on a button 100 wide, x must lie from 1 to 99.
    if (x > 0 && x < width() && y > 0 && y < height()) releasedInside();
    // The handler may have disabled or hidden the button: it is no longer hovered then.
    if (!isEnabled() || !isVisible()) {
        over_ = false;
        // With over_ now false this fades the hover out.
        fade(-1);
    }
}

void ZuButton::MouseEnterNow() {
    if (isEnabled()) {
        over_ = true;
        // Entering with a mouse button held shows the button pressed, unless a drag and drop is
        // passing over it.
        if (QGuiApplication::mouseButtons() != Qt::NoButton && !dragOver_) click_ = true;
        fv_ = 0;
        fade(-1);
    }
    emit MouseEnter();
}

void ZuButton::MouseExitNow() {
    // Raised before the hover is given up, and also when keepHoverOnExit() then keeps hover and
    // press as they are.
    emit MouseExit();
    if (keepHoverOnExit()) return;
    over_ = false;
    click_ = false;
    fade(-1);
    update();
}

QString ZuButton::stateKey() const {
    // The values whose change alone makes paintEvent rebuild. Font, FontSize, Bold, inverse,
    // darkMode, stealth and the theme and palette colours also shape the picture but are not in
    // the key, so a change to just those needs forceDraw or a cleared iconCacheState_. Seventeen
    // digits tell any two fv_ values apart, and the separator keeps neighbouring numbers from
    // running together (1 and 12 against 11 and 2).
    return QStringList{QString::number(flipped),         QString::number(fv_, 'g', 17),
                       QString::number(width()),         QString::number(height()),
                       QString::number(iconOffsetX),     QString::number(iconOffsetY),
                       QString::number(drawIconFlipped), caption_,
                       QString::number(captionOnLeft),   pdf,
                       QString::number(click_),          QString::number(drawCaption),
                       QString::number(valueStore_),     QString::number(isEnabled())}
        .join(QChar(0x1F));
}

QString ZuButton::alignment(int w2, int h2) const {
    QString align = QStringLiteral("center");
    // A button more than twice as wide as high has its caption beside the icon: 60 by 24 does (120
    // > 96 in the work picture), 40 by 24 does not. drawIconFlipped overrules captionOnLeft, and a
    // hidden caption overrules both.
    if (w2 > 2 * h2) {
        align = captionOnLeft ? QStringLiteral("left") : QStringLiteral("right");
        if (drawIconFlipped)
            align = flipped ? QStringLiteral("leftFlip") : QStringLiteral("rightFlip");
    }
    if (!drawCaption) align = QStringLiteral("none");
    return align;
}

void ZuButton::drawCaptionText(QPainter& work, const QString& align, int w2, int h2) {
    if (align == QLatin1String("none")) return;
    // The room beside the icon (a side caption) or across the button, a pixel in from each edge.
    const double iconSide = h2 + h2 * 0.1;
    const bool beside =
        align.startsWith(QLatin1String("right")) || align.startsWith(QLatin1String("left"));
    const QFont font = work.font();
    work.setFont(fittedFont(font, caption_, (beside ? w2 - iconSide : w2) - 4));
    const QFontMetrics metrics(work.font());
    const int tw = metrics.horizontalAdvance(caption_);
    const int th =
        metrics.boundingRect(QRect(0, 0, 9999, 9999), Qt::TextWordWrap, caption_).height();
    double x = 0, y = 0;
    if (align.startsWith(QLatin1String("right"))) {
        x = iconSide;
        y = h2 / 2.0 + th / 3.0;
    } else if (align.startsWith(QLatin1String("left"))) {
        // The caption ends where the icon's space begins, at the right end of the button.
        x = w2 - tw - iconSide;
        y = h2 / 2.0 + th / 3.0;
    } else {
        x = static_cast<int>((w2 - tw) / 2);
        // The baseline sits near the bottom edge, leaving the space above it to the icon.
        y = h2 - th / 3.0;
    }
    work.setPen(Qt::black);
    work.drawText(QPointF(x, y), caption_);
    work.setFont(font);  // the content and the icon drawn next see the button's own font
}

void ZuButton::drawIcon(QPainter& work, const QString& align) {
    if (pdf.isEmpty()) return;
    // Offsets are doubled to match the work picture; any negative one is passed on as -1.
    const int offsetX = iconOffsetX < 0 ? -1 : 2 * iconOffsetX;
    const int offsetY = iconOffsetY < 0 ? -1 : 2 * iconOffsetY;
    // An icon without artwork draws nothing.
    const QByteArray data = ZuIcons::iconData(pdf);
    if (!data.isEmpty()) DrawPDF(work, data, align, offsetX, offsetY);
}

void ZuButton::rebuild() {
    const int w2 = width() * 2, h2 = height() * 2;
    icon_ = QImage();
    iconCache_ = QImage();
    // Without an area both pictures stay null, and paintEvent draws nothing.
    if (w2 <= 0 || h2 <= 0) return;
    icon_ = QImage(w2, h2, QImage::Format_RGB32);
    icon_.fill(Qt::white);
    const QString align = alignment(w2, h2);
    {
        // Ends with its block, before DrawEmbossed reads icon_. Handlers of Paint must draw during
        // the signal, as the painter is gone afterwards; the icon goes on top of what they draw.
        QPainter work(&icon_);
        work.setRenderHint(QPainter::Antialiasing);
        work.setRenderHint(QPainter::TextAntialiasing);
        const bool small = Font.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0;
        const int size = FontSize > 0 ? FontSize : (small ? 11 : 13);
        QFont font = (small || Font.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
                         ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                         : QFont(Font);
        font.setPixelSize(2 * size);
        font.setBold(Bold);
        work.setFont(font);
        drawCaptionText(work, align, w2, h2);
        paintContent(work);
        emit Paint(&work);
        drawIcon(work, align);
    }
    ButtonLookState look;
    look.foreColour = themeForeColour();
    look.barColourLow = themeBarColourLow();
    look.controlTextColour = rgbOf(palette().color(QPalette::WindowText));
    look.darkAppearance = darkAppearance(*this);
    look.inverse = inverse;
    look.darkMode = darkMode;
    look.value = valueStore_;
    look.click = click_;
    look.enabled = isEnabled();
    look.stealth = stealth;
    look.fv = fv_;
    const ButtonColours colours = buttonColours(look);
    iconCache_ = QImage(w2, h2, QImage::Format_ARGB32_Premultiplied);
    iconCache_.fill(Qt::transparent);
    // A stealth button at rest keeps a fully transparent picture rather than a null one, which
    // would make paintEvent rebuild at every paint.
    if (!(stealth && fv_ == 0)) {
        QPainter cache(&iconCache_);
        DrawEmbossed(cache, icon_, colours.edge, colours.centre, colours.faceGrey);
    }
}

void ZuButton::paintEvent(QPaintEvent*) {
    catchAll("ZuButton.Paint", [this] {
        const QString key = stateKey();
        if (forceDraw || iconCacheState_.isEmpty() || key != iconCacheState_ ||
            iconCache_.isNull()) {
            // Asks for one rebuild; should that fail, the empty key brings on the next attempt.
            forceDraw = false;
            // The key is kept only once the picture is built, so a failed build is retried.
            iconCacheState_.clear();
            rebuild();
            iconCacheState_ = key;
        }
        if (iconCache_.isNull()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), iconCache_);
    });
}

void ZuButton::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuButton.MouseDown", [&] { MouseDownAt(at.x(), at.y()); });
}

void ZuButton::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    catchAll("ZuButton.MouseDrag", [&] { emit MouseDrag(at.x(), at.y()); });
}

void ZuButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuButton.MouseUp", [&] { MouseUpAt(at.x(), at.y()); });
}

void ZuButton::enterEvent(QEnterEvent*) {
    catchAll("ZuButton.MouseEnter", [this] { MouseEnterNow(); });
}

void ZuButton::leaveEvent(QEvent*) {
    catchAll("ZuButton.MouseExit", [this] { MouseExitNow(); });
}

void ZuButton::dragEnterEvent(QDragEnterEvent* event) {
    dragOver_ = true;
    // Qt sends the later leave or drop to a widget that accepted the enter, and those clear
    // dragOver_.
    event->acceptProposedAction();
}

void ZuButton::dragLeaveEvent(QDragLeaveEvent*) { dragOver_ = false; }

void ZuButton::dropEvent(QDropEvent* event) {
    // A drop ends the drag without a leave event, so the flag is cleared here as well.
    dragOver_ = false;
    event->ignore();
}

}  // namespace ZuButtonMod
