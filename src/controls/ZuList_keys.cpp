// The keyboard of a track list: the presentation remote's keys, Control-3 and Control-4
// (focus to the library or the playlist), sound-effect hot keys while ~ is held, the scroll
// keys . , ' ; and the cursor keys, pages, Home and End. Every other key, and the page keys,
// Home and End after their move, goes to the owner (onKeyDown), once the input that queued
// meanwhile has been discarded, so a held key never builds a backlog.
#include <QKeyEvent>
#include <algorithm>

#include "controls/ZuList.h"
#include "core/CatchAll.h"
#include "core/encodedecode_logging.h"
#include "platform/Seam.h"
#include "platform/text/DeliveredKeyText.h"
#include "platform/text/ModifierKey.h"

namespace {

int scrollKeyRows(const QString& text, bool command) {
    if (text == u".") return 1;
    if (text == u",") return -1;
    if (command) return 0;
    if (text == u"'") return 5;
    if (text == u";") return -5;
    return 0;
}

}  // namespace

void ZuList::keyPressEvent(QKeyEvent* event) {
    const ZuListKey key{event->key(), event->text(), event->modifiers(), event->isAutoRepeat()};
    // The key itself survives the flush of step 7: unused, it goes on to the window.
    keyEvent_ = event;
    struct Done {
        const QEvent*& event;
        ~Done() { event = nullptr; }
    } done{keyEvent_};
    if (KeyDown(key)) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool ZuList::KeyDown(const ZuListKey& key) {
    return catchAll(
        "ZuList.KeyDown",
        [&] {
            ZuListHost& host = Seam<ZuListHost>::get();
            if (host.keynoteShortcut(key.text)) return true;
            const int scrollBefore = ScrollPosition;
            const int cursorBefore = listIndex();
            const Qt::KeyboardModifiers held = heldModifiers();
            const bool option = held.testFlag(Qt::AltModifier);
            const bool command = held.testFlag(Qt::ControlModifier);
            const bool shift = held.testFlag(Qt::ShiftModifier);
            if (key.modifiers.testFlag(Qt::MetaModifier) &&
                (key.key == Qt::Key_3 || key.key == Qt::Key_4)) {
                host.focusPaneList(key.key == Qt::Key_3 ? 1 : 2);
                return true;
            }
            if (host.hotKeyHeld()) {
                host.playHotKey(keytext::delivered(key.key, key.text));
                return true;
            }
            if (const int rows = scrollKeyRows(key.text, command)) {
                scrollByKey(rows);
                return true;
            }
            if (!option && !command && cursorKey(key.key, shift)) return true;
            if (listIndex() == cursorBefore && ScrollPosition != scrollBefore) Draw();
            // A modifier pressed alone only qualifies the key that follows, already made
            // perhaps: a flush for it would drop that key.
            if (!keytext::isModifierKey(key.key)) encodedecode::FlushEvents(keyEvent_);
            return onKeyDown ? onKeyDown(key) : false;
        },
        false);
}

void ZuList::scrollByKey(int rows) {
    FloatScroll->setValue(FloatScroll->value() + rows);
    FloatScroll->ShowMe();
    ScrollPosition = FloatScroll->value();
    update();
}

bool ZuList::cursorKey(int key, bool shift) {
    const int d = listCount - cueOffset;
    const int cursor = listIndex();
    switch (key) {
        case Qt::Key_Up:
            if (cursor > 1) listIndex(!shift, cursor - 1);
            return true;
        case Qt::Key_Down:
            if (cursor < d) listIndex(!shift, cursor + 1);
            return true;
        case Qt::Key_PageUp:
            if (ScrollPosition > rowCount - 1) {
                ScrollPosition -= isPlaylist ? rowCount - 1 : rowCount;
            } else {
                ScrollPosition = 0;
            }
            return false;
        case Qt::Key_PageDown:
            pageDown();
            return false;
        case Qt::Key_Home:
            if (ScrollPosition != 0 || cursor != 1) {
                ScrollPosition = 0;
                listIndex(false, 1);
            }
            return false;
        case Qt::Key_End:
            if (rowCount < d) ScrollPosition = d - rowCount;
            listIndex(false, d);
            return false;
        default:
            return false;
    }
}

void ZuList::pageDown() {
    // A playlist pages one row less: its first slot always shows position 1.
    const int rows = isPlaylist ? listCount - cueOffset : listCount;
    const int step = isPlaylist ? rowCount - 1 : rowCount;
    const int limit = isPlaylist ? rows - 2 * rowCount + 2 : rows - 2 * rowCount;
    if (ScrollPosition < limit) {
        ScrollPosition += step;
    } else if (rowCount - 1 < rows) {
        ScrollPosition = rows - rowCount;
    } else {
        ScrollPosition = 0;
    }
    ScrollPosition = std::max(ScrollPosition, 0);
}
