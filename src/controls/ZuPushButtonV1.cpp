/*
 * Draws the button from four prepared pictures plus a caption painted live on top. SetupButton
 * builds the pictures, and until it has run once, through SetCaption or PerformAction, nothing is
 * painted. Mouse events change only the pressed flag, the value and the index of the shown
 * picture, then ask for a repaint. A change of caption, size, theme or default role rebuilds the
 * pictures and returns to the resting one. The caption is measured again at each paint, so its
 * fitting follows the current width and font.
 */
#include "controls/ZuPushButtonV1.h"

#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "core/CatchAll.h"

namespace {

// Shape transparency (percent) of each picture: default button, other buttons.
constexpr std::array<std::array<int, 2>, 4> kTransparency{
    {{50, 100}, {40, 60}, {40, 40}, {20, 20}}};

// A colour with its brightness lowered by `by`, opaque.
QColor darker(SkinColor::Color colour, double by) {
    return SkinColor::toQColor(SkinColor::hsv(SkinColor::hueOf(colour),
                                              SkinColor::saturationOf(colour),
                                              SkinColor::valueOf(colour) - by));
}

}  // namespace

ZuPushButtonV1::ZuPushButtonV1(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
    // Registers this object's address for theme changes, so the destructor has to take it out
    // again.
    SkinColor::AddColorReceiver(this);
}

ZuPushButtonV1::~ZuPushButtonV1() { SkinColor::RemoveColorReceiver(this); }

// Only marks the role: the next paint sees that it differs from lastDefault_ and rebuilds the
// pictures then.
void ZuPushButtonV1::setDefault(bool on) {
    mDefault_ = on;
    update();
}

void ZuPushButtonV1::SetCaption(const QString& caption) {
    mCaption_ = caption;
    SetupButton();
}

void ZuPushButtonV1::setValue(bool on) {
    myValue_ = on;
    // Goes to the resting picture even with the pointer over the button; the hover look returns
    // with the next enter, drag or release.
    shown_ = restingPicture();
    update();
}

void ZuPushButtonV1::PerformAction() {
    // Overwrites text and shape colours the owner set through the fields. setDarkMode only stores
    // the flag, so this must run after it for the colours to change.
    if (mDarkMode_) {
        TextColor = SkinColor::GlobalBarColor();
        TextColorOn = SkinColor::GlobalForeColor();
        buttonColor = SkinColor::GlobalBarColor();
    } else {
        TextColor = SkinColor::GlobalForeColor();
        TextColorOn = SkinColor::GlobalBackColorLow();
        buttonColor = SkinColor::GlobalForeColor();
    }
    SetupButton();
}

QImage ZuPushButtonV1::drawButtonShape(int transparency, SkinColor::Color colour) const {
    if ((colour & 0xFFFFFF) == 0x010203) colour = SkinColor::GlobalForeColor();
    const int w2 = std::max(2 * width(), 1), h2 = std::max(2 * height(), 1);
    QImage shape(w2, h2, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    // The top byte of the colour is dropped; opacity comes from the transparency alone, so 20
    // gives 0.8 and 100 an invisible shape.
    QColor fill = SkinColor::toQColor(colour & 0xFFFFFF);
    fill.setAlphaF(std::clamp((100 - transparency) / 100.0, 0.0, 1.0));
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The corner arc is as wide as the control is high in points: a radius of H/4 points.
    const double radius = height() / 2.0;
    // The inset of 4 pixels is 2 points on screen, as the picture is twice the control's size.
    painter.drawRoundedRect(QRectF(4, 4, w2 - 8, h2 - 8), radius, radius);
    return shape;
}

void ZuPushButtonV1::SetupButton() {
    // Column 0 of the table is the default button. Any other button has transparency 100 at rest,
    // so only its caption shows until it is hovered or switched on.
    const int role = mDefault_ ? 0 : 1;
    for (int picture = ButtNormal; picture <= ButtOnOver; ++picture) {
        QImage shape = drawButtonShape(kTransparency[picture][role], buttonColor);
        pictures_[picture] = Flipped ? shape.mirrored(true, false) : shape;
    }
    lastDefault_ = mDefault_;
    built_ = true;
    // Not a change of value: it picks the resting picture for the current value and requests the
    // repaint.
    setValue(myValue_);
}

void ZuPushButtonV1::show(Picture picture) {
    if (shown_ == picture) return;
    shown_ = picture;
    update();
}

bool ZuPushButtonV1::insideHot(QPoint at) const {
    // Both ends count: at 84 x 29 the area runs from 4 to 80 across and from 3 to 26 down.
    return at.x() >= 4 && at.x() <= width() - 4 && at.y() >= 3 && at.y() <= height() - 3;
}

bool ZuPushButtonV1::smallSystemFont() const {
    return TextFont.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0;
}

int ZuPushButtonV1::textSize() const {
    if (smallSystemFont()) return 11;
    return TextSize == 0 ? 13 : TextSize;
}

// "SmallSystem" is the system font at 11, and a size of 0 the standard 13: stored so at the
// first paint, and read so by the measures before it.
void ZuPushButtonV1::settleTextFont() {
    if (smallSystemFont()) {
        TextFont = QStringLiteral("System");
        TextSize = 11;
    }
    if (TextSize == 0) TextSize = 13;
}

QFont ZuPushButtonV1::captionFont(int size) const {
    const bool system =
        smallSystemFont() || TextFont.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
    QFont font = system ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(TextFont);
    // The design's text sizes are Mac points, which are logical pixels here: at
    // Qt's points (a third larger on a 96-dpi screen) a deck's "Mem" and "Loop" were cut to
    // "M..." and "L..." in their 38-pixel buttons.
    font.setPixelSize(std::max(size, 1));
    if (Bold) font.setWeight(QFont::Bold);
    return font;
}

int ZuPushButtonV1::widthToFit(const QString& caption) const {
    // The 14 must match the room fittedCaption leaves, or a button of this width would still
    // shrink its caption.
    return QFontMetrics(captionFont(textSize())).horizontalAdvance(caption) + 14;
}

QString ZuPushButtonV1::fittedCaption() const {
    const int room = width() - 14;
    QString caption = mCaption_;
    QFontMetrics metrics(captionFont(textSize() - 1));
    // Tries the full size first, then one smaller; dots are added only when both are too wide.
    if (QFontMetrics(captionFont(textSize())).horizontalAdvance(caption) <= room) return caption;
    if (metrics.horizontalAdvance(caption) <= room) return caption;
    caption += QStringLiteral("...");
    while (metrics.horizontalAdvance(caption) > room && caption != QLatin1String("...")) {
        // Takes off the dots, then one character, and puts the dots back: "Loop..." becomes
        // "Loo...". The loop stops at a bare "..." however narrow the button is.
        caption.chop(3);
        caption.chop(1);
        caption += QStringLiteral("...");
    }
    return caption;
}

void ZuPushButtonV1::drawCaption(QPainter& painter) {
    const QString caption = fittedCaption();
    if (caption.isEmpty()) return;
    // Repeats fittedCaption's first test on the whole caption, so the font drawn with is the one
    // the text was fitted in.
    const bool fits =
        QFontMetrics(captionFont(textSize())).horizontalAdvance(mCaption_) <= width() - 14;
    painter.setFont(captionFont(fits ? textSize() : textSize() - 1));
    const QFontMetrics metrics(painter.font());
    // A position of 0 means centred, so 0 itself cannot be asked for as a coordinate.
    const int x = CaptionPositionX != 0 ? CaptionPositionX
                                        : width() / 2 - metrics.horizontalAdvance(caption) / 2;
    // The baseline half the caption's line height below the middle, less 2.
    const int y = CaptionPositionY != 0
                      ? CaptionPositionY
                      : static_cast<int>(height() / 2.0 + metrics.height() / 2 - 2);
    // The on state has a single colour, without shadow and without a darker pressed or disabled
    // tone.
    if (myValue_) {
        painter.setPen(SkinColor::toQColor(TextColorOn & 0xFFFFFF));
        painter.drawText(x, y, caption);
        return;
    }
    const SkinColor::Color base = mDefault_ ? 0xFFFFFF : (TextColor & 0xFFFFFF);
    QColor shadow;
    // Bright text gets a black shadow at alpha 153 (60 %); dark text gets a half-transparent one
    // close to the list font colour. A default button's white text takes the first case.
    if (SkinColor::valueOf(base) > 0.5) {
        shadow = QColor(0, 0, 0, 255 - 0x66);
    } else {
        const SkinColor::Color font = SkinColor::ListFontColor();
        shadow = SkinColor::toQColor(SkinColor::hsv(SkinColor::hueOf(font),
                                                    SkinColor::saturationOf(font) - 0.01,
                                                    SkinColor::valueOf(font) + 0.02, 128));
    }
    painter.setPen(shadow);
    painter.drawText(x, y + 1, caption);
    if (!isEnabled())
        painter.setPen(darker(base, 0.4));
    else if (pushedDown_)
        painter.setPen(darker(base, 0.3));
    else
        painter.setPen(SkinColor::toQColor(base));
    painter.drawText(x, y, caption);
}

void ZuPushButtonV1::paintEvent(QPaintEvent*) {
    catchAll("ZuPushButtonV1.Paint", [this] {
        if (!built_) return;
        // Has to come before the picture is drawn, as setDefault leaves the old role's pictures in
        // place. SetupButton updates lastDefault_, so this runs once per change.
        if (mDefault_ != lastDefault_) SetupButton();
        settleTextFont();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Applies to shape and caption alike, on top of the darker caption colour.
        painter.setOpacity(!isEnabled() ? 0.6 : pushedDown_ ? 0.8 : 1.0);
        painter.drawImage(QRectF(rect()), pictures_[shown_]);
        drawCaption(painter);
    });
}

void ZuPushButtonV1::push() {
    catchAll("ZuPushButtonV1.push", [this] {
        if (!isEnabled()) return;
        // Stays set while both handlers run, whereas a mouse release clears it before MouseUp is
        // reported.
        pushedDown_ = true;
        update();
        emit MouseDown(width() / 2, height() / 2);
        emit MouseUp(width() / 2, height() / 2);
        pushedDown_ = false;
        update();
    });
}

void ZuPushButtonV1::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuPushButtonV1.MouseDown", [&] {
        // A press in the margin is still consumed but reports nothing.
        if (event->button() != Qt::LeftButton || !insideHot(at)) return;
        pushedDown_ = true;
        update();
        emit MouseDown(at.x(), at.y());
    });
}

void ZuPushButtonV1::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuPushButtonV1.MouseDrag", [&] {
        if (!(event->buttons() & Qt::LeftButton)) return;
        // Dragging is judged by the whole control, not the hot area, so the pressed look can last
        // into the margin, where a release reports no MouseUp.
        const bool on = at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height();
        if (pushedDown_ != on) update();
        pushedDown_ = on;
        show(on ? overPicture() : restingPicture());
    });
}

void ZuPushButtonV1::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuPushButtonV1.MouseUp", [&] {
        if (event->button() != Qt::LeftButton) return;
        // Cleared before any return below, so a release outside also ends the pressed look.
        pushedDown_ = false;
        update();
        if (!insideHot(at)) {
            show(restingPicture());
            return;
        }
        // Flips before the signal, so a handler reading Value gets the new state. The picture
        // follows in show at the end.
        if (mToggles_) myValue_ = !myValue_;
        // A handler may delete this button; the pointer then turns null and no member is touched
        // afterwards.
        const QPointer<ZuPushButtonV1> alive(this);
        emit MouseUp(at.x(), at.y());
        // The owner's MouseUp may have moved the window or the button: the hover look stays
        // only where the pointer is still inside the hot area.
        if (!alive) return;
        // Asks for the pointer's present position, because the event's own may be out of date once
        // the handler has run.
        show(insideHot(mapFromGlobal(QCursor::pos())) ? overPicture() : restingPicture());
    });
}

void ZuPushButtonV1::enterEvent(QEnterEvent*) {
    catchAll("ZuPushButtonV1.MouseEnter", [this] {
        if (!isEnabled()) return;
        show(overPicture());
        emit MouseEnter();
    });
}

void ZuPushButtonV1::leaveEvent(QEvent*) {
    catchAll("ZuPushButtonV1.MouseExit", [this] {
        // Runs for a disabled button too, so one disabled while hovered does not keep the hover
        // picture.
        show(restingPicture());
        emit MouseExit();
    });
}

void ZuPushButtonV1::resizeEvent(QResizeEvent*) {
    catchAll("ZuPushButtonV1.Resize", [this] {
        // The pictures are made for one size; rebuilding keeps the corners and the inset from
        // being stretched.
        if (built_) SetupButton();
    });
}
