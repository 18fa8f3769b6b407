// The pane's handlers of its two lists' events: the main window's selection state, the
// filtered selection mirrored into list, double clicks and drops passed to the owner, the
// drop action a drag announces, and the footer fed from the visible list.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "controls/PlaylistPaneHost.h"
#include "controls/ZuLabelColor.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"

namespace {

bool carries(const QMimeData& data, const char* type) {
    return data.hasFormat(QStringLiteral("application/x-kelvara-") + QLatin1String(type));
}

}  // namespace

void cPlaylistControl::wireLists() {
    for (PaneList* l : {list_, listFiltered_}) {
        const bool filtered = l == listFiltered_;
        connect(l, &PaneList::myDoubleClick, this, [this] {
            catchAll("cPlaylistControl.list.myDoubleClick", [this] { emit DoubleClick(); });
        });
        connect(l, &PaneList::GotFocus, this, [this, l] {
            catchAll("cPlaylistControl.list.GotFocus", [this, l] { list_GotFocus(l); });
        });
        connect(l, &PaneList::LostFocus, this, [this] {
            catchAll("cPlaylistControl.list.LostFocus", [this] { list_LostFocus(); });
        });
        connect(l, &PaneList::Change, this, [this, filtered] {
            catchAll("cPlaylistControl.list.Change",
                     [this, filtered] { filtered ? listFiltered_Change() : list_Change(); });
        });
        connect(l, &PaneList::CountChanged, this, [this, filtered](int count) {
            catchAll("cPlaylistControl.list.CountChanged", [this, filtered, count] {
                filtered ? listFiltered_CountChanged(count) : list_CountChanged(count);
            });
        });
        connect(l, &PaneList::TimeChange, this, [this, l](const QString& text) {
            catchAll("cPlaylistControl.list.TimeChange",
                     [this, l, &text] { list_TimeChange(l, text); });
        });
        connect(l, &PaneList::DropObject, this, [this, filtered](const PaneDropItem& item) {
            catchAll("cPlaylistControl.list.DropObject", [this, filtered, &item] {
                filtered ? listFiltered_DropObject(item) : list_DropObject(item);
            });
        });
        l->onKeyDown = [this, l](const ZuListKey& key) {
            return catchAll(
                "cPlaylistControl.list.KeyDown",
                [&] { return onKeyDown ? onKeyDown(key, l) : false; }, false);
        };
        l->installEventFilter(this);
    }
}

void cPlaylistControl::publish(PaneList* l) {
    PaneSelection& selection = Seam<PlaylistPaneHost>::get().selection();
    if (l->focused || selection.ksel == kselIndex) {
        selection.currentSelectedRecord = l->selectedRecord;
        selection.currentSelectedRecordRaw = l->selectedRecordRaw;
        selection.multiSelectList = l->selCount >= 1 ? l : nullptr;
    }
    Seam<PlaylistPaneHost>::get().refreshButtons();
    l->TotalTimeDisplay(-1, false);
}

void cPlaylistControl::list_GotFocus(PaneList* l) {
    PaneSelection& selection = Seam<PlaylistPaneHost>::get().selection();
    selection.ksel = kselIndex;
    selection.multiSelectList = l->selCount >= 1 ? l : nullptr;
    selection.currentSelectedRecord = l->selectedRecord;
    Seam<PlaylistPaneHost>::get().refreshButtons();
}

void cPlaylistControl::list_LostFocus() {
    Seam<PlaylistPaneHost>::get().selection().multiSelectList = nullptr;
}

void cPlaylistControl::list_Change() {
    // Rows of list may have moved under the filter: keep each filtered row on its source.
    refreshSourceRows();
    publish(list_);
}

void cPlaylistControl::listFiltered_Change() {
    for (int row = 1; row <= list_->listCount; ++row) list_->setSelected(row, false);
    list_->selectedRecord = listFiltered_->selectedRecord;
    if (listFiltered_->selCount > 0) {
        for (int row = 1; row <= listFiltered_->listCount; ++row) {
            if (!listFiltered_->Selected(row)) continue;
            // By identity: a filtered row whose source went away selects nothing.
            const int source = sourceRowOf(row);
            if (source > 0) list_->setSelected(source, true);
        }
    }
    publish(listFiltered_);
}

// A new count comes with a new time: the rows (or the cue point) changed, so the caption is
// worked out again with the count, never left from the rows there were before.
void cPlaylistControl::list_CountChanged(int count) {
    if (listVisible() == list_) {
        updateCount(count);
        list_->TotalTimeDisplay(-1, false);
    }
    if (listFilteredVisible()) Find(QString(), QStringLiteral("refresh"));
}

void cPlaylistControl::listFiltered_CountChanged(int count) {
    if (listVisible() != listFiltered_) return;
    updateCount(count);
    listFiltered_->TotalTimeDisplay(-1, false);
}

void cPlaylistControl::list_TimeChange(PaneList* l, const QString& text) {
    if (listVisible() == l) updateTime(text);
}

void cPlaylistControl::list_DropObject(const PaneDropItem& item) {
    emit DropObject(item.data, list_);
    if (listFilteredVisible()) Find(QString(), QStringLiteral("refresh"));
}

void cPlaylistControl::listFiltered_DropObject(const PaneDropItem& item) {
    emit DropObject(item.data, list_);
}

Qt::DropAction cPlaylistControl::dragActionFor(const QMimeData& data) const {
    if (list_->isPlaylist) return carries(data, "play") ? Qt::IgnoreAction : Qt::CopyAction;
    if (carries(data, "play") || carries(data, "avpl"))
        return Seam<PlaylistPaneHost>::get().requestsViewOn() ? Qt::CopyAction : Qt::MoveAction;
    return Qt::IgnoreAction;
}

bool cPlaylistControl::eventFilter(QObject* watched, QEvent* event) {
    return catchAll("cPlaylistControl.eventFilter", [&] {
        if (watched == reportWarning_ && event->type() == QEvent::MouseButtonRelease) {
            ReportWarning_MouseUp();
            return true;
        }
        if (forwardingDrag_ || (watched != list_ && watched != listFiltered_) ||
            (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove))
            return false;
        // The list accepts or refuses first; the pane then names the action a drop will do.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        forwardingDrag_ = true;
        QCoreApplication::sendEvent(watched, event);
        forwardingDrag_ = false;
        const Qt::DropAction action = dragActionFor(*drag->mimeData());
        if (drag->isAccepted() && action != Qt::IgnoreAction && (drag->possibleActions() & action))
            drag->setDropAction(action);
        return true;
    });
}
