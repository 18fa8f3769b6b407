/*
 * Decides which drags the pad list takes: `accepts` tests the drag's data, and both drag handlers
 * accept or ignore the proposed action by that answer alone, without asking the base class.
 */
#include "media/pads/PadListBox.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include "controls/ZuListDrag.h"

PadListBox::PadListBox(QWidget* parent) : ZuListBox(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Drops only: the list's own rows cannot be dragged out.
    setDragDropMode(QAbstractItemView::DropOnly);
}

bool PadListBox::accepts(const QMimeData& data) {
    return !ZuListDrag::acceptedType(data, {"song", "play", "plst", "path", "avpl"}).isEmpty() ||
           data.hasUrls();
}

void PadListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && accepts(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PadListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && accepts(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}
