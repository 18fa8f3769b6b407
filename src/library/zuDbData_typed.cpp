// Typed per-record values: marks, label colours, mix memories as text, positions, and the
// one-line notes and play-count texts.
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_time.h"
#include "library/zuDbData.h"

namespace {

constexpr int kNotesLimit = 128;

// Expects the label bits already masked with 14, so only even values from 2 to 14 match. The 0
// result means no label colour, and labelColorShown then goes on to other sources.
zuDbData::Color finderLabelColour(std::int64_t labelBits) {
    switch (labelBits) {
        case 2:
            return 0xDDDDDD;
        case 4:
            return 0x22FF00;
        case 6:
            return 0xFF00FF;
        case 8:
            return 0x00CCFF;
        case 10:
            return 0xFFFF00;
        case 12:
            return 0xFF0000;
        case 14:
            return 0xFFA500;
        default:
            return 0;
    }
}

}  // namespace

void zuDbData::inPlaylistMarkClearAll() {
    WriteLock lock(*this, Touches::NoRotationField);
    for (Index r = 0; r <= recordBound_; ++r) rec(r).inPlaylist = 0;
}

// Clears one mark and leaves records carrying other marks alone. Record 0 is included.
void zuDbData::inPlaylistMarkClear(std::int64_t mark) {
    WriteLock lock(*this, Touches::NoRotationField);
    for (Index r = 0; r <= recordBound_; ++r)
        if (rec(r).inPlaylist == mark) rec(r).inPlaylist = 0;
}

bool zuDbData::labelColorCustom(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return false;
    return rec(index).trackColorOverride;
}

// While this is on, labelColorShown returns the stored colour before it looks at Finder labels or
// categories.
void zuDbData::labelColorCustom(Index index, std::int64_t sortMode, bool on) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    rec(index).trackColorOverride = on;
}

// Sets the colour but not the override flag. Without the flag, labelColorShown may replace this
// colour with a Finder label's or reset it to 0.
void zuDbData::labelColor(Index index, std::int64_t sortMode, const QVariant& colour) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    rec(index).trackColor = toColor(colour);
}

QVariant zuDbData::labelColor(Index index, std::int64_t sortMode, bool refresh) {
    return catchAll(
        "zuDbData.labelColor", [&] { return labelColorShown(index, sortMode, refresh); },
        QVariant());
}

// Sources are tried in order: the record's override, the Finder label, the first coloured
// category, then 0. The call can write to the record, so it isn't a plain getter.
QVariant zuDbData::labelColorShown(Index index, std::int64_t sortMode, bool refresh) {
    if (!resolve(index, sortMode)) return QString();
    Record& r = rec(index);
    if (r.trackColorOverride) return QVariant::fromValue(r.trackColor);
    if (useFinderColorLabels()) {
        const int state = r.finderColor;
        // A random draw spreads the file lookups over many calls: the range is 10 for a record not
        // yet looked up and 25 afterwards, so known records are rechecked less often.
        const auto draw = encodedecode::radman().InRange(1, state == 0 ? 10 : 25);
        if (draw == 1 && refresh) {
            const std::int64_t flags = GetFileFlags(index, 0);
            // Masking with 14 drops unrelated flags: 45 & 14 is 12, which gives 0xFF0000. Negative
            // flags count as no label.
            const Color c = flags >= 0 ? finderLabelColour(flags & 14) : 0;
            WriteLock lock(*this);
            if (c != 0) {
                r.trackColor = c;
                r.finderColor = 1;
                return QVariant::fromValue(c);
            }
            // State 2 records a lookup that found no colour; the categories get their turn, and a
            // label colour kept from before is cleared below.
            r.finderColor = 2;
        } else if (state == 1) {
            return QVariant::fromValue(r.trackColor);
        }
    }
    if (useCategoryColors()) {
        for (const QString& name : categories(index, 0).split(u'/')) {
            const Color c = catListColor(-1, name);
            if (c != 0) return QVariant::fromValue(c);
        }
    }
    // Reads the state afresh, since the lookup above may have changed it. The write lock is taken
    // only when there is a colour to clear.
    if (r.finderColor != 1 && r.trackColor != 0) {
        WriteLock lock(*this);
        r.trackColor = 0;
    }
    return QVariant::fromValue(Color{0});
}

// Every slot ends with "|", the last one too, so splitting the text gives one empty field more
// than there are slots.
QString zuDbData::mixMemoryExportAll(Index index, std::int64_t sortMode) const {
    QString text;
    for (int slot = 0; slot <= kMixMemoryBound; ++slot) {
        text += QString::number(mixMemory(index, slot, sortMode)) + u'|';
    }
    return text;
}

void zuDbData::mixMemoryImportAll(Index index, std::int64_t sortMode, const QString& text) {
    WriteLock lock(*this, Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    const QStringList fields = text.split(u'|');
    // The slot bound drops that extra field. A text with fewer fields leaves the remaining slots
    // unchanged.
    for (int i = 0; i < fields.size() && i <= kMixMemoryBound; ++i) {
        rec(index).songmixmem[static_cast<size_t>(i)] =
            encodedecode::truncatedWhole(leadingNumber(fields[i]));
    }
}

// Positions count from 1; 0 is the answer for a position or sort mode out of range.
zuDbData::Index zuDbData::trackRecord(Index position, std::int64_t sortMode) const {
    if (position < 1 || position > totalTrackCount_) return 0;
    if (sortMode < 0 || sortMode > kSortModeBound) return 0;
    return dissort(position, static_cast<int>(sortMode));
}

QString zuDbData::notesSingleLine(Index index, std::int64_t sortMode) const {
    QString t = notes(index, sortMode);
    // Cut before the line breaks are replaced, so a note of 130 characters becomes 128 plus "...".
    // A CR LF pair ends up as two spaces.
    if (t.size() > kNotesLimit) t = t.left(kNotesLimit) + QStringLiteral("...");
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

QString zuDbData::playCountWithVerb(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    const double n = leadingNumber(rec(index).song[14]);
    const QString number = QString::number(n, 'g', 15);
    // Only exactly 1 takes the singular; 0 takes the plural.
    if (n == 1) return number + u' ' + TR::TRPlay().toLower();
    return number + u' ' + TR::TRplays_lowercase();
}
