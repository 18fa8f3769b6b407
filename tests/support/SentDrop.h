#pragma once
// A drag as the window system delivers it to a widget: entered, moved over and dropped at one
// point, for the tests that drop rows or files on the program's lists and decks.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

// `data` dropped on `target` at `at` (its middle when none is given); whether the target took
// the drag as it entered.
inline bool sendDrop(QWidget& target, const QMimeData& data, QPoint at = {}) {
    if (at.isNull()) at = target.rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return enter.isAccepted();
}
