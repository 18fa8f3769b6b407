/*
 * Paints two single-text widgets and reports presses on them in widget coordinates. A new text
 * schedules a repaint, while the public style fields are plain members read at the next paint, so
 * changing one of them needs an update() to show. The press handlers do not ignore the event, so
 * it stops at the label instead of reaching the parent.
 */
#include "decks/DeckLabels.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

#include "decks/DeckLook.h"

namespace decks {

ZuMonoLabel::ZuMonoLabel(QWidget* parent) : QWidget(parent) {}

void ZuMonoLabel::setText(const QString& text) {
    // An unchanged text costs no repaint, so a caller may set it as often as it likes.
    if (text == text_) return;
    text_ = text;
    update();
}

void ZuMonoLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A size of 0 or less keeps the system font's own size, as setPixelSize needs a positive one.
    if (textSize > 0) font.setPixelSize(textSize);
    p.setFont(font);
    p.setPen(decklook::kText);
    p.drawText(rect(), int(alignment | Qt::AlignVCenter), text_);
}

void ZuMonoLabel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

ZuTextScroll::ZuTextScroll(QWidget* parent) : QWidget(parent) {}

void ZuTextScroll::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void ZuTextScroll::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont font = small ? QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont) : p.font();
    font.setBold(bold);
    p.setFont(font);
    p.setPen(textcolor);
    // Measured after setFont, because bold or small text has other widths. Just the drawn copy is
    // shortened; text() still returns the whole string.
    const QString shown = p.fontMetrics().elidedText(text_, Qt::ElideRight, width());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void ZuTextScroll::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

}  // namespace decks
