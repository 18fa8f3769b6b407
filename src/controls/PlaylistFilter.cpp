/*
 * Tests records against a search text and finds a filtered row's source row again after the list
 * has changed. A search mode becomes a field index through fieldForMode, which rowMatches uses to
 * read texts from a Fields object. Separately, sourceOf notes what a row held and resolve looks
 * for it later.
 */
#include "controls/PlaylistFilter.h"

#include <cstdlib>

#include "core/encodedecode_text.h"
#include "library/ZuListRows.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace PlaylistFilter {

namespace {

class LibraryFields final : public Fields {
  public:
    QString field(int index, Index record) override {
        if (!zuDbMod::hasZuData()) return {};
        const zuDbData& data = zuDbMod::zuData();
        // These indexes must keep the order of the names in fieldForMode and of the key fields
        // that rowMatches cuts at the TAB.
        switch (index) {
            case 0:
                return data.titleSC(record, 0);
            case 1:
                return data.artistFullSC(record, 0);
            case 2:
                return data.albumSC(record, 0);
            case 3:
                return data.year(record, 0);
            case 4:
                return data.categories(record, 0);
            case 5:
                return data.bpm(record, 0);
            case 6:
                return data.notes(record, 0);
            default:
                return {};
        }
    }
};

}  // namespace

Fields& libraryFields() {
    static LibraryFields fields;
    return fields;
}

int fieldForMode(const QString& mode) {
    static const char* const names[kFieldCount] = {"titles",     "artists", "albums", "years",
                                                   "categories", "bpms",    "notes"};
    for (int i = 0; i < kFieldCount; ++i)
        if (mode.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An empty needle matches every record, since any text contains the empty one.
bool rowMatches(Fields& fields, const QString& needle, Index record, int fieldIndex) {
    const int first = fieldIndex < 0 ? 0 : fieldIndex;
    const int last = fieldIndex < 0 ? kFieldCount - 1 : fieldIndex;
    for (int i = first; i <= last; ++i) {
        QString value = fields.field(i, record);
        // Only the part before the first TAB is tested, so "blue<TAB>x" becomes "blue " below and
        // the needle "ue " finds it.
        if (i <= 2) value = value.section(QLatin1Char('\t'), 0, 0);
        // A trailing blank lets a needle that ends in a blank match at the field's end.
        value += QLatin1Char(' ');
        if (value.contains(needle, Qt::CaseInsensitive)) return true;
    }
    return false;
}

SourceRef sourceOf(const ZuListRows& list, int row) {
    SourceRef ref;
    ref.row = row;
    ref.record = list.rowRecord(row);
    if (row >= 0 && static_cast<size_t>(row) < list.rowMetaRaw.size())
        ref.meta = list.rowMetaRaw[static_cast<size_t>(row)];
    return ref;
}

int resolve(const ZuListRows& list, const SourceRef& source) {
    auto holds = [&](int row) {
        return row >= 1 && row <= list.listCount && list.rowRecord(row) == source.record &&
               static_cast<size_t>(row) < list.rowMetaRaw.size() &&
               list.rowMetaRaw[static_cast<size_t>(row)] == source.meta;
    };
    if (source.row <= 0) return 0;
    // The old row wins even when it lies at or before cueOffset; the search below covers only rows
    // after it.
    if (holds(source.row)) return source.row;
    int best = 0;
    for (int row = list.cueOffset + 1; row <= list.listCount; ++row)
        if (holds(row) && (best == 0 || std::abs(row - source.row) < std::abs(best - source.row)))
            best = row;
    return best;
}

}  // namespace PlaylistFilter
