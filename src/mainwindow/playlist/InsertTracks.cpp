#include "mainwindow/playlist/InsertTracks.h"

#include "controls/ZuListModel.h"

namespace inserttracks {
namespace {

constexpr Index kCategoryRow = -4;
constexpr Index kLoadRow = -5;

// Holds the adding guard for the length of the command, released on every way out.
class AddingGuard {
  public:
    explicit AddingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~AddingGuard() { flag_ = false; }
    AddingGuard(const AddingGuard&) = delete;
    AddingGuard& operator=(const AddingGuard&) = delete;

  private:
    bool& flag_;
};

bool sameText(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString metaOf(const ZuListModel& list, int row) {
    const auto r = static_cast<size_t>(row);
    return r < list.rowMetaRaw.size() ? list.rowMetaRaw[r] : QString();
}

// The record of the left list's current row, or of its first selected row when the cursor
// stands on no row.
Index singleSelectedRecord(ZuListModel& left) {
    const int position = left.listIndex();
    if (position != 0) return left.recordAt(left.cueOffset + position);
    for (int row = 1; row <= left.listCount; ++row)
        if (left.Selected(row)) return left.recordAt(row);
    return 0;
}

// Streams play from their address; every other row must show a file. A break, marker or
// category row has none, so a lone one of them goes in nowhere.
bool playable(Index record, InsertPorts& ports) {
    if (ports.location(record).contains(QLatin1String("://"))) return true;
    return ports.fileFound(record);
}

void intoPlaylist(ZuListModel& playlist, const Rows& rows) {
    const int position = playlist.listIndex();
    playlist.insertRows(rows.records, position == 0 ? 1 : position, rows.metas, true);
    playlist.Draw();
}

// Inserting one by one at the same row, last first, keeps the left pane's order.
void intoAmbient(const Rows& rows, InsertPorts& ports) {
    const int row = ports.ambientInsertRow();
    for (auto it = rows.records.rbegin(); it != rows.records.rend(); ++it)
        ports.ambientInsert(*it, row);
}

}  // namespace

QString categoryLine(const QString& name) {
    return QStringLiteral("category") + QLatin1Char('\t') + name + QLatin1Char('\r');
}

Rows collect(ZuListModel& left, const Views& views, const QString& line, InsertPorts& ports) {
    const bool oneCategoryShown = views.catnum > 1 && (sameText(views.currentView, "category") ||
                                                       sameText(views.currentView, "library"));
    Rows rows;
    auto take = [&rows](Index record, const QString& meta) {
        rows.records.push_back(record);
        rows.metas.push_back(meta);
    };
    for (int row = 1; row <= left.listCount; ++row) {
        if (!left.Selected(row)) continue;
        const Index record = left.recordAt(row);
        const QString meta = metaOf(left, row);
        if (oneCategoryShown) {
            take(record, line);
        } else if (record == kCategoryRow) {
            // Every category row draws afresh: two rows of one category give two tracks.
            const Index track = ports.nextOfCategory(meta);
            if (track > 0) take(track, meta);
        } else if (record != kLoadRow) {
            take(record, meta);
        }
    }
    return rows;
}

bool run(ZuListModel& left, ZuListModel& playlist, const Views& views, bool& noAddNow,
         InsertPorts& ports) {
    if (playlist.listIndex() == 1 && ports.keepCuedTrack()) return false;
    if (left.listIndex() == 0 && left.selCount == 0) return false;
    if (noAddNow) return false;
    AddingGuard adding(noAddNow);

    if (left.selCount == 1 && !playable(singleSelectedRecord(left), ports)) return false;

    // A selection of several playlist rows shrinks to the row the list reports.
    const int position = playlist.listIndex();
    playlist.listIndex(true, position != 0 ? position : 1);
    ports.flashBothLists();

    const QString line =
        views.catnum > 1 ? categoryLine(ports.categoryName(views.catnum)) : QString();
    const Rows rows = collect(left, views, line, ports);
    if (sameText(views.currentViewRight, "ambient")) {
        intoAmbient(rows, ports);
    } else {
        intoPlaylist(playlist, rows);
    }
    ports.takeOffRequests();
    return true;
}

}  // namespace inserttracks
