#pragma once
// Geometry of the main window's controls in window content coordinates (those of the design
// frame), also for controls whose parent is one of the window's canvases: the layout pass
// reads and writes every edge this way, so that a control keeps its window place whichever
// container holds it.
#include <QPoint>
#include <QWidget>

#include "core/RuntimeException.h"

class WindowCoords {
  public:
    explicit WindowCoords(const QWidget* frame) : frame_(frame) {}

    int left(const QWidget* w) const { return need(w)->x() + origin(w).x(); }
    int top(const QWidget* w) const { return need(w)->y() + origin(w).y(); }
    int width(const QWidget* w) const { return need(w)->width(); }
    int height(const QWidget* w) const { return need(w)->height(); }
    int right(const QWidget* w) const { return left(w) + width(w); }
    int bottom(const QWidget* w) const { return top(w) + height(w); }
    // A control's Visible: shown unless hidden itself, whether or not the window shows yet.
    static bool visible(const QWidget* w) { return !need(w)->isHidden(); }

    void setLeft(QWidget* w, int left) const { need(w)->move(left - origin(w).x(), w->y()); }
    void setTop(QWidget* w, int top) const { need(w)->move(w->x(), top - origin(w).y()); }
    void setWidth(QWidget* w, int width) const { need(w)->resize(width, w->height()); }
    void setHeight(QWidget* w, int height) const { need(w)->resize(w->width(), height); }

    // A missing control or panel ends the pass that needed it, as a nil object does.
    template <class T>
    static T* need(T* w) {
        if (!w) throw NilObjectException(QStringLiteral("a control of the main window"));
        return w;
    }

  private:
    QPoint origin(const QWidget* w) const {
        const QWidget* parent = w->parentWidget();
        if (!parent || parent == frame_) return {};
        if (frame_->isAncestorOf(parent)) return parent->mapTo(frame_, QPoint(0, 0));
        return parent->mapToGlobal(QPoint(0, 0)) - frame_->mapToGlobal(QPoint(0, 0));
    }

    const QWidget* frame_;
};
