#pragma once
// Lock edges for child widgets: a widget locked on an edge keeps its distance to the same edge
// of its parent when the parent changes size; locked on two opposite edges it stretches, on
// neither it stays where it is. The layout works by the change of each parent's size since the
// last pass, so a widget that other code has moved in between keeps its new place and follows
// its locks from there.
#include <QFlags>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

class AnchorLayout {
  public:
    enum Lock { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Locks, Lock)

    // Where a rectangle goes when its parent grows by `delta` (negative: shrinks).
    static QRect follow(const QRect& rect, const QSize& delta, Locks locks);

    // Registers a widget with its locks; its parent's present size is where the next pass
    // starts from. Parents are registered before their children, so that a pass has sized a
    // parent before it reads that parent for the children.
    void add(QWidget* widget, Locks locks);
    // The locks a widget was registered with (None for one not registered).
    Locks locks(const QWidget* widget) const;

    // Moves and sizes every registered widget for its parent's change of size since the last
    // pass. A widget that now has another parent starts over from that parent's size.
    void apply();

  private:
    struct Entry {
        QPointer<QWidget> widget;
        Locks locks;
        QRect rect;        // where the last pass put it (may be narrower than nothing)
        QWidget* parent;   // the parent the rect was taken in
        QSize parentSize;  // that parent's size at the last pass
    };
    std::vector<Entry> entries_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorLayout::Locks)
