/*
 * Carries the waiting rows of the on-air list across a load. The collect functions copy record
 * numbers and raw meta text into parallel vectors, cutAtCuePoint shortens the list, and
 * placeOnPlaylist later puts the rows back and settles the cue offset, selection and total time.
 * Collecting has to come before cutting, because the collectors read up to listCount. Rows count
 * from 1, and cueOffset is the row the waiting ones follow.
 */
#include "playlists/files/PlaylistPlacement.h"

#include <algorithm>

#include "controls/ZuListModel.h"
#include "core/TR.h"

QString priorityFlag() { return QString::fromUtf8("\xF0\x9F\x9A\xA9"); }

namespace {

const QString& metaOf(const ZuListModel& list, int row) {
    return list.rowMetaRaw[static_cast<size_t>(row)];
}

// Most rows carry no meta text at all: those are never flagged, and cost no parse.
bool flagged(const ZuListModel& list, int row) {
    return !metaOf(list, row).isEmpty() &&
           list.rowMeta(row, QStringLiteral("priority")) == priorityFlag();
}

}  // namespace

void collectPriorityRows(const ZuListModel& list, PlaylistSetAside& aside) {
    aside.priority.clear();
    aside.priorityMeta.clear();
    // With cueOffset 3 and listCount 5 this visits rows 4 and 5; an empty remainder leaves both
    // vectors empty.
    for (int row = list.cueOffset + 1; row <= list.listCount; ++row) {
        if (!flagged(list, row)) continue;
        aside.priority.push_back(list.recordAt(row));
        aside.priorityMeta.push_back(metaOf(list, row));
    }
}

void collectUpcomingRows(const ZuListModel& list, PlaylistSetAside& aside) {
    aside.upcoming.clear();
    aside.upcomingMeta.clear();
    for (int row = list.cueOffset + 1; row <= list.listCount; ++row) {
        if (flagged(list, row)) continue;
        aside.upcoming.push_back(list.recordAt(row));
        aside.upcomingMeta.push_back(metaOf(list, row));
    }
}

void cutAtCuePoint(ZuListModel& list) {
    // Deselecting comes before the cut, since the loop needs the old listCount to reach the rows
    // that are about to go.
    for (int row = list.cueOffset + 1; row <= list.listCount; ++row) list.setSelected(row, false);
    list.listCount = std::max(list.cueOffset, 0);
    list.ScrollPosition = 0;
    list.calculateTotalListTime();
}

PlaylistPlacementResult placeOnPlaylist(ZuListModel& list, const PlaylistSetAside& aside,
                                        bool insertAtTop, int entries, int skipped,
                                        std::optional<int> cueOffset) {
    PlaylistPlacementResult result;
    list.ScrollPosition = 0;
    if (cueOffset) list.cueOffset = *cueOffset;
    // A playlist's own offset may exceed its rows: 9 in a list of 4 becomes 4. This precedes the
    // priority insert, so those rows go into a list with a valid cue point.
    list.cueOffset = std::clamp(list.cueOffset, 0, list.listCount);
    if (!aside.priority.empty()) list.insertRows(aside.priority, -1, aside.priorityMeta, false);
    if (insertAtTop) {
        for (size_t i = 0; i < aside.upcoming.size(); ++i) {
            list.addRow(aside.upcoming[i], false);
            // addRow has just raised listCount, so that index is the new row; its old meta text is
            // put back there.
            list.rowMetaRaw[static_cast<size_t>(list.listCount)] = aside.upcomingMeta[i];
        }
        // Ten entries with two skipped and one priority row give 10 - 2 + 1 - 1 = 8. A single
        // loaded entry without priority rows gives 0, which selects nothing.
        const int selection = entries - skipped + static_cast<int>(aside.priority.size()) - 1;
        if (selection > 0) {
            list.listIndex(true, selection);
            result.selectedPosition = selection;
        }
    }
    list.cueOffset = std::clamp(list.cueOffset, 0, list.listCount);
    // The rows added one by one counted into the total; a cue offset the playlist gave leaves
    // only the rows after it to count.
    if (cueOffset && list.cueOffset > 0) list.calculateTotalListTime();
    list.Draw();
    result.cueNext = list.cueCount() > 0;
    return result;
}

QString skippedEntriesReport(const QString& name, const QStringList& badlines,
                             const QStringList& badCloud) {
    // A hidden name silences the report even when entries were skipped.
    if ((badlines.isEmpty() && badCloud.isEmpty()) || name.startsWith(u'.')) return {};
    const QChar cr(u'\r');
    QString report;
    if (!badCloud.isEmpty()) {
        report +=
            QStringLiteral(
                "The playlist \u201C%1\u201D has the following tracks that are not "
                "properly downloaded for playback in Kelvara. (You can download them by "
                "Control-Clicking the playlist in Music.app and choose \u2018Download\u2019):")
                .arg(name) +
            cr + cr + badCloud.join(cr) + cr + cr;
    }
    if (!badlines.isEmpty()) {
        report += QStringLiteral("The playlist \u201C%1\u201D ").arg(name);
        if (badlines.size() == 1) {
            report += TR::TRhas1missingTrackThatWasSkipped_col() + cr + cr;
        } else {
            QString text = TR::TRhas_X_missingTracksThatWereSkipped_col() + cr + cr;
            // The translated text holds "%@" where the count belongs, so three bad lines put "3"
            // there.
            text.replace(text.indexOf(QLatin1String("%@")), 2, QString::number(badlines.size()));
            report += text;
        }
        report += badlines.join(cr);
    }
    return report;
}
