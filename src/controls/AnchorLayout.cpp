/*
 * Remembers each registered widget's rectangle and its parent's size, and on each pass shifts or
 * stretches the rectangle by the parent's growth since the last. Passes run in registration order,
 * so a child reads the size its parent was just given. Rectangles are remembered unclamped; only
 * the widgets get sizes cut off at zero.
 */
#include "controls/AnchorLayout.h"

#include <algorithm>

QRect AnchorLayout::follow(const QRect& rect, const QSize& delta, Locks locks) {
    int left = rect.x(), top = rect.y(), width = rect.width(), height = rect.height();
    // With the parent 40 wider, Right alone moves x from 100 to 140; Left and Right together
    // stretch a width of 50 to 90.
    if (locks.testFlag(Right)) {
        if (locks.testFlag(Left))
            width += delta.width();
        else
            left += delta.width();
    }
    if (locks.testFlag(Bottom)) {
        if (locks.testFlag(Top))
            height += delta.height();
        else
            top += delta.height();
    }
    return QRect(left, top, width, height);
}

void AnchorLayout::add(QWidget* widget, Locks locks) {
    if (!widget) return;
    QWidget* parent = widget->parentWidget();
    entries_.push_back(
        Entry{widget, locks, widget->geometry(), parent, parent ? parent->size() : QSize()});
}

AnchorLayout::Locks AnchorLayout::locks(const QWidget* widget) const {
    for (const Entry& entry : entries_) {
        if (entry.widget == widget) return entry.locks;
    }
    return None;
}

void AnchorLayout::apply() {
    for (Entry& entry : entries_) {
        QWidget* widget = entry.widget;
        if (!widget) continue;
        QWidget* parent = widget->parentWidget();
        // Moved by other code since the last pass (or shrunk below nothing): follow from the
        // widget's own place, not from the remembered one.
        const QRect shown(entry.rect.topLeft(),
                          QSize(std::max(0, entry.rect.width()), std::max(0, entry.rect.height())));
        if (widget->geometry() != shown) entry.rect = widget->geometry();
        // The remembered parent is only compared, never dereferenced, since it may be gone by now.
        if (parent != entry.parent || !parent) {
            entry.parent = parent;
            entry.parentSize = parent ? parent->size() : QSize();
            continue;
        }
        const QSize now = parent->size();
        const QSize delta = now - entry.parentSize;
        entry.parentSize = now;
        if (delta.isNull()) continue;
        // A negative size is kept: width 30 less 50 is remembered as -20, so growing by 50
        // restores 30.
        entry.rect = follow(entry.rect, delta, entry.locks);
        widget->setGeometry(entry.rect.x(), entry.rect.y(), std::max(0, entry.rect.width()),
                            std::max(0, entry.rect.height()));
    }
}
