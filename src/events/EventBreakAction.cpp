// The Insert Break action: a break row into the on-air playlist, behind the priority rows
// that wait (next for an interrupting event). "Insert Break Serial: " followed by a trigger
// code gives the row that code, so that the break waits for its device; without one the row
// is a plain break.
#include <algorithm>

#include "controls/ZuListModel.h"
#include "events/EventScheduler.h"

namespace events {

EventScheduler::RowEnd EventScheduler::insertBreak(Pass& pass, const QString& text,
                                                   const PassFlag& flag) {
    ZuListModel* list = playout_.playlist();
    if (!list) return RowEnd::Next;
    const bool serial = text.mid(13, 6).compare(QLatin1String("Serial"), Qt::CaseInsensitive) == 0;
    const QString code = serial ? text.mid(21).trimmed() : QString();
    int position = list->firstRowWithoutMetaKey(QStringLiteral("priority"));
    if (flag.interrupts()) {
        position = 1;
        pass.requests.segue = true;
    }
    position = std::max(position, 1);
    if (code.isEmpty()) {
        list->insertRow(-1, position, false, flag.metaKey, flag.metaValue, false);
    } else {
        list->insertRow(-1, position, false, QStringLiteral("serialtrigger"), code, false);
        if (!flag.metaKey.isEmpty())
            list->setRowMeta(list->cueOffset + position, flag.metaKey, flag.metaValue);
    }
    pass.requests.cueNext = true;
    pass.requests.playlistChanged = true;
    return RowEnd::Next;
}

}  // namespace events
