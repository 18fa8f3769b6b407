// The actions that put rows into the on-air playlist: a saved playlist opened, inserted or
// started as the ambient playlist, one named library track, and the next track of a
// category. Rows of a priority, block or resume event carry that flag's meta; an interrupt
// or resume event puts its row next and segues to it after the pass; a resume event in
// front of a playing library track interrupts it and resumes it afterwards.
#include <algorithm>

#include "controls/ZuListModel.h"
#include "events/EventScheduler.h"

namespace events {

namespace {

const QString kPriorityKey = QStringLiteral("priority");

bool begins(const QString& text, const char* word) {
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

}  // namespace

EventScheduler::RowEnd EventScheduler::playlistAction(Pass& pass, const QString& text,
                                                      const PassFlag& flag) {
    const bool randomized = text.contains(QLatin1String(" Randomized "), Qt::CaseInsensitive);
    const bool insert = begins(text, "Insert ");
    const QString name = text.section(QStringLiteral(" Playlist: "), 1, 1);
    if (begins(text, "Start Ambient")) {
        playout_.startAmbient(name, randomized);
        return RowEnd::Next;
    }
    const QString loadnext = playout_.loadnext();
    const QString caption = playout_.playlistName();
    PlaylistLoadOptions options;
    options.destination = PlaylistDestination::toPlaylist;
    options.clearList = !insert;
    options.insertAtTop = insert;
    options.randomize = randomized;
    options.useMetaKey = flag.metaKey;
    options.useMetaValue = flag.metaValue;
    playout_.setLoadnext(name);
    const bool started = playout_.loadPlaylist(name, options);
    if (insert) {
        // The main playlist keeps its own name after an insertion.
        playout_.setLoadnext(loadnext);
        playout_.setPlaylistName(caption);
    }
    // A playlist that is missing or cannot be read was reported by the runner, which also
    // emptied loadnext: an open leaves no playlist queued to follow, an insertion has given
    // back the one queued before it (above).
    if (!started) return RowEnd::Next;
    pass.requests.cueNext = true;
    pass.requests.playlistChanged = true;
    if (flag.glyph == kInterruptGlyph) pass.requests.segue = true;
    pending_ = Pending{pass, insert && flag.resumes()};
    return RowEnd::WaitForLoad;
}

EventScheduler::RowEnd EventScheduler::insertTrack(Pass& pass, const QString& text,
                                                   const PassFlag& flag, const QString& key) {
    const QString identity = text.mid(14).trimmed();
    // The row's stable key (the track's file) first: two tracks may share title and artist.
    std::int64_t record = key.isEmpty() ? 0 : library_.findTrackByPath(key);
    if (record < 1) record = library_.findTrack(identity);
    if (record < 1) {
        playout_.reportAndLog(
            QStringLiteral(
                "Error: The Insert Track event could not find a match for \u201C%1\u201D")
                .arg(identity));
        return RowEnd::Next;
    }
    return insertRecord(pass, record, flag, true, {});
}

EventScheduler::RowEnd EventScheduler::insertCategory(Pass& pass, const QString& text,
                                                      const PassFlag& flag) {
    const QString name = text.mid(17);
    const std::int64_t record = library_.nextOfCategory(name);
    if (record < 1) return RowEnd::Next;  // the rotation reports its own problems
    return insertRecord(pass, record, flag, false, name);
}

EventScheduler::RowEnd EventScheduler::insertRecord(Pass& pass, std::int64_t record,
                                                    const PassFlag& flag, bool makeCurrent,
                                                    const QString& category) {
    ZuListModel* list = playout_.playlist();
    if (!list) return RowEnd::Next;
    // Behind the priority rows that already wait; an interrupting row goes next. Position 0,
    // the playing row, is never touched.
    int position = list->firstRowWithoutMetaKey(kPriorityKey);
    const bool segueBefore = pass.requests.segue;
    if (flag.interrupts()) {
        position = 1;
        pass.requests.segue = true;
    }
    position = std::max(position, 1);
    if (category.isEmpty()) {
        list->insertRow(record, position, makeCurrent, flag.metaKey, flag.metaValue, false);
    } else {
        list->insertRow(record, position, makeCurrent, QStringLiteral("category"), category, false);
        if (!flag.metaValue.isEmpty())
            list->setRowMeta(list->cueOffset + position, flag.metaKey, flag.metaValue);
    }
    list->Draw();
    if (flag.resumes() && list->CuedRecord(0) >= 1) {
        if (resume_.interrupt()) return RowEnd::EndPass;
        // Too near its end to interrupt: the row waits for the track to end.
        pass.requests.segue = segueBefore;
    }
    pass.requests.cueNext = true;
    pass.requests.playlistChanged = true;
    return RowEnd::Next;
}

}  // namespace events
