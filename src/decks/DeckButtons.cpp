#include "decks/DeckButtons.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/CatchAll.h"
#include "decks/DeckLook.h"

namespace decks {

namespace {

// The display rate: a held button repeats at least once a tick.
constexpr int kRepeatMs = 15;

}  // namespace

ZuButton::ZuButton(QWidget* parent) : QWidget(parent) {
    repeat_.setInterval(kRepeatMs);
    connect(&repeat_, &QTimer::timeout, this,
            [this] { catchAll("ZuButton.repeat", [this] { repeatDrag(); }); });
}

void ZuButton::setValue(bool on) {
    if (value_ == on) return;
    value_ = on;
    update();
}

void ZuButton::setPdf(const QString& icon) {
    pdf_ = icon;
    update();
}

void ZuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (seeThrough) {
        decklook::paintOutline(p, rect(), value_);
        return;
    }
    decklook::paintButtonFace(p, rect(), value_, isEnabled());
    decklook::paintIcon(p, rect(), pdf_, value_);
}

void ZuButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
    repeat_.start();
}

void ZuButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !repeat_.isActive()) return;
    repeat_.stop();
    const QPoint at = event->position().toPoint();
    emit MouseUp(at.x(), at.y());
}

void ZuButton::repeatDrag() {
    const QPoint at = mapFromGlobal(QCursor::pos());
    emit MouseDrag(at.x(), at.y());
}

ZuPushButton::ZuPushButton(QWidget* parent) : QWidget(parent) {}

void ZuPushButton::setCaption(const QString& text) {
    caption_ = text;
    update();
}

void ZuPushButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    decklook::paintButtonFace(p, rect(), false, isEnabled());
    QFont font = p.font();
    font.setBold(bold);
    if (textSize > 0) font.setPixelSize(textSize + 2);
    p.setFont(font);
    p.setPen(isEnabled() ? decklook::kText : decklook::kTextDisabled);
    p.drawText(rect(), Qt::AlignCenter, caption_);
}

void ZuPushButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

MemButts::MemButts(int buttonIndex, QWidget* parent) : QWidget(parent), index(buttonIndex) {}

void MemButts::setValue(bool on) {
    if (value_ == on) return;
    value_ = on;
    update();
}

void MemButts::paintEvent(QPaintEvent*) {
    QPainter p(this);
    decklook::paintButtonFace(p, rect(), value_, isEnabled());
    p.setPen(isEnabled() ? decklook::kText : decklook::kTextDisabled);
    p.drawText(rect(), Qt::AlignCenter, QString::number(index + 1));
}

void MemButts::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    emit MouseDown(index, at.x(), at.y());
}

}  // namespace decks
