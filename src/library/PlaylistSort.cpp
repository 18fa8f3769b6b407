// Playlist sorting: the upcoming rows of a pane (after its cue offset) ordered by one of
// twelve options, and their reversal. Every row's key is built once before the sort; a row
// moves whole (record, meta text, selection flag). No events run during the sort.
#include "library/PlaylistSort.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/WallClock1904.h"
#include "library/SortText.h"
#include "library/ZuListRows.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"

PlaylistSortPane::~PlaylistSortPane() = default;

namespace {

enum class Field {
    Title,
    ArtistSort,
    Album,
    Year,
    Categories,
    Bpm,
    Chart,
    UniqueId,
    Mood,
    Plays,
    Popularity,
    Time
};

// A numeric option compares the number of its first field alone; the others join all their fields
// into one text key, the later fields deciding between equal earlier ones. zeroLast matters for
// numeric options in ascending order only.
struct Option {
    TR::Accessor text;
    bool numeric;
    bool zeroLast;
    std::vector<Field> fields;
};

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {TR::TRbyTitle, false, false, {Field::Title, Field::ArtistSort}},
        {TR::TRbyArtist, false, false, {Field::ArtistSort, Field::Title}},
        {TR::TRbyAlbum, false, false, {Field::Album, Field::ArtistSort}},
        {TR::TRbyYear, true, true, {Field::Year}},
        {TR::TRbyCategory, false, false, {Field::Categories, Field::ArtistSort, Field::Title}},
        {TR::TRbyBPM, true, true, {Field::Bpm}},
        {TR::TRbyChart, true, true, {Field::Chart}},
        {TR::TRbyDate, true, false, {Field::UniqueId}},
        {TR::TRbyMood, true, false, {Field::Mood}},
        {TR::TRbyPlays, true, true, {Field::Plays}},
        {TR::TRbyPopularity, true, false, {Field::Popularity}},
        {TR::TRbyTime, true, false, {Field::Time}},
    };
    return table;
}

}  // namespace

// The text of one field of a record (the empty text for a break, marker or missing record).
static QString playlistField(const zuDb& db, zuDb::Index r, Field field) {
    // Without a default case, a compiler can warn when a new Field has no text here.
    switch (field) {
        case Field::Title:
            return db.title(r, 0);
        case Field::ArtistSort:
            return db.artistFullLastFirst(r, 0);
        case Field::Album:
            return db.album(r, 0);
        case Field::Year:
            return db.year(r, 0);
        case Field::Categories:
            return db.categories(r, 0);
        case Field::Bpm:
            return db.bpm(r, 0);
        case Field::Chart:
            return db.highestChart(r, 0);
        case Field::UniqueId:
            return db.UniqueID(r, 0);
        case Field::Mood:
            return db.energyMood(r, 0);
        case Field::Plays:
            return db.playcount(r, 0);
        case Field::Popularity:
            return db.popularity(r, 0);
        case Field::Time:
            return db.lengthSecondsStr(r, 0);
    }
    return {};
}

// Keys and row contents are gathered in a separate list, sorted there and written back afterwards,
// so a failure while keys are built leaves the rows in their old order. A descending sort is the
// ascending one followed by sortPlaylistReverse.
void zuDb::sortPlaylist(PlaylistSortPane* pane, const QString& optionText, bool descending) {
    catchAll("zuDb.sortPlaylist", [&] {
        if (pane == nullptr) pane = Seam<LibraryWindowUi>::get().mainPlaylistPane();
        if (pane == nullptr) return;
        pane->SortOrder(optionText);
        const auto& table = options();
        // The option is recognised by its displayed caption, ignoring case, so the caller must
        // pass the text the TR accessor returns.
        const auto found = std::find_if(table.begin(), table.end(), [&](const Option& o) {
            return optionText.compare(o.text({}), Qt::CaseInsensitive) == 0;
        });
        if (found == table.end()) {
            Seam<encodedecode::AlertService>::get().dialog(
                QStringLiteral("The \u2018") + optionText +
                QStringLiteral("\u2019 sort option was not implemented. Please report this to "
                               "Brunhold Media."));
            return;
        }
        const Option& option = *found;
        Seam<encodedecode::DialogService>::get().showme(false);
        // Disarmed on every way out, a failure included.
        struct HideWait {
            // The flag lets the early hide below and the destructor share one call: whichever
            // comes first closes the window, and the other does nothing.
            bool armed = true;
            void hide() {
                if (armed) Seam<encodedecode::DialogService>::get().hideme();
                armed = false;
            }
            ~HideWait() { hide(); }
        } wait;

        ZuListRows* list = pane->list();
        if (list == nullptr) return;
        // Rows up to the cue offset keep their places: with an offset of 3, sorting starts at row
        // 4. The end is held to the last index of listRecords, in case listCount is larger.
        const int first = list->cueOffset + 1;
        const int last =
            std::min<int>(list->listCount, static_cast<int>(list->listRecords.size()) - 1);
        // Saved because the selection is set again after the redraw.
        const Index remembered = list->selectedRecord;
        list->resizeRows(static_cast<Index>(list->listRecords.size()) - 1);

        struct Row {
            Index record;
            QString meta;
            char selected;
            double number;
            QString text;  // folded
        };
        std::vector<Row> rows;
        for (int i = first; i <= last; ++i) {
            const auto u = static_cast<size_t>(i);
            Row row{list->listRecords[u], list->rowMetaRaw[u], list->selectedRows[u], 0, {}};
            if (option.numeric) {
                const QString field = playlistField(*this, row.record, option.fields[0]);
                row.number = option.fields[0] == Field::UniqueId ? wallclock1904::idSeconds(field)
                                                                 : leadingNumber(field);
                // Puts tracks without a value at the end in both directions. Ascending, years
                // 1999, 0, 1985 become 1985, 1999, 0; descending, the zero stays, sorts first and
                // lands last after the reversal.
                if (option.zeroLast && !descending && row.number == 0) row.number = 9999999;
            } else {
                QString key;
                for (const Field f : option.fields) {
                    key += playlistField(*this, row.record, f) + u' ';
                    // An empty album leaves only the separator space, which would sort ahead of
                    // real names, so a substitute text takes its place. The test works because
                    // Album is the first field of its option.
                    if (f == Field::Album && key == u" ") key = SortText::sortsLast() + u' ';
                }
                // Folding here does the work once a row instead of twice in each comparison;
                // compareFolded relies on it.
                row.text = SortText::fold(key);
            }
            rows.push_back(std::move(row));
        }
        // Stable, so rows with equal keys keep their present order: two tracks at 120 BPM do not
        // change places. A descending sort reverses such ties too, since it turns the whole range
        // round.
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            return option.numeric ? a.number < b.number
                                  : SortText::compareFolded(a.text, b.text) < 0;
        });
        // Record, meta text and selection flag go back under the same index, or a row would show
        // another track's details. With no upcoming rows the loop does nothing.
        for (size_t j = 0; j < rows.size(); ++j) {
            const auto u = static_cast<size_t>(first) + j;
            list->listRecords[u] = rows[j].record;
            list->rowMetaRaw[u] = std::move(rows[j].meta);
            list->selectedRows[u] = rows[j].selected;
        }
        if (descending) sortPlaylistReverse(list);

        list->ScrollPosition = 0;
        list->Draw();
        list->selectedRecord = remembered;
        list->listIndex(false, list->listIndex());
        // Closes the wait window before the search is repeated, rather than at the end of the
        // scope.
        wait.hide();
        // A visible filtered list is a separate list, so the search runs again to bring it in line
        // with the new order.
        if (pane->listFilteredVisible()) pane->Find(QString(), QStringLiteral("refresh"));
    });
}

// Swaps rows from both ends inwards, leaving those up to the cue offset alone. With an offset of 2
// and 6 rows it swaps 3 with 6 and 4 with 5, then stops.
void zuDb::sortPlaylistReverse(ZuListRows* list) {
    if (list == nullptr) return;
    int i = list->cueOffset;
    int j = list->listCount;
    while (i < j) {
        ++i;
        // With an odd number of rows the middle one is swapped with itself, so swapRow has to
        // accept equal indexes: offset 2 and 5 rows give 3 with 5, then 4 with 4.
        list->swapRow(i, j);
        --j;
    }
    list->ScrollPosition = 0;
    list->Draw();
    list->listIndex(false, list->listIndex());
}
