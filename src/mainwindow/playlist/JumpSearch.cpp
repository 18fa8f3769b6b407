#include "mainwindow/playlist/JumpSearch.h"

#include <algorithm>
#include <optional>

#include "controls/ZuList.h"
#include "controls/ZuListServices.h"
#include "core/TR.h"
#include "core/encodedecode_text.h"
#include "library/SortText.h"

namespace jumpsearch {
namespace {

enum class Order { Title, Artist, Album, Bpm, None };

Order orderOf(const QString& order) {
    const auto is = [&order](const QString& name) {
        return order.compare(name, Qt::CaseInsensitive) == 0;
    };
    if (is(TR::TRbyTitle())) return Order::Title;
    if (is(TR::TRbyArtist())) return Order::Artist;
    if (is(TR::TRbyAlbum())) return Order::Album;
    if (is(TR::TRbyBPM())) return Order::Bpm;
    return Order::None;
}

QString withoutAccents(const QString& text) { return encodedecode::filterPunctuation(text, true); }

QString withoutFirstThe(QString text) {
    const qsizetype at = text.indexOf(QLatin1String("The "), 0, Qt::CaseInsensitive);
    if (at >= 0) text.remove(at, 4);
    return text;
}

bool startsWith(const QString& field, const QString& text) {
    return field.startsWith(text, Qt::CaseInsensitive);
}

// The integer part of the number a text begins with; 0 when it begins with none.
int leadingNumber(const QString& text) {
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit()) ++digits;
    return digits == 0 ? 0 : text.left(digits).toInt();
}

// A row's BPM: rows without one count as the fastest, so they come last in BPM order.
int bpmValue(const ZuListLibrary& records, ZuListLibrary::Index record) {
    const int bpm = leadingNumber(records.bpm(record));
    return bpm == 0 ? 9999 : bpm;
}

QString artistKey(const ZuListLibrary& records, ZuListLibrary::Index record) {
    return withoutAccents(withoutFirstThe(records.artistFullLastFirst(record)));
}

// The text key of a row in a text order, as the library's sort builds it.
QString textKey(Order order, const ZuListLibrary& records, ZuListLibrary::Index record) {
    switch (order) {
        case Order::Title:
            return withoutAccents(records.title(record));
        case Order::Artist:
            return artistKey(records, record);
        case Order::Album: {
            const QString album = withoutAccents(records.album(record));
            return album.isEmpty() ? SortText::sortsLast() : album;
        }
        default:
            return QString();
    }
}

class SortedSearch {
  public:
    SortedSearch(const ZuList& list, const QString& text)
        : list_(list),
          records_(*list.library),
          order_(orderOf(list.sortOrder)),
          text_(text),
          number_(leadingNumber(text)) {}

    int row() {
        const int count = list_.listCount;
        const int step = std::max(1, count / 10);
        const int sampled = sample(step);
        const int from = std::max(0, sampled - step - 2);
        if (const std::optional<int> found = scan(from, [this](int row) { return starts(row); }))
            return *found;
        // Nothing starts with the text: the nearest row after it, when the last row's first
        // letter lies after the text (else the text lies past every row).
        if (order_ == Order::Bpm || SortText::compare(key(count).left(1), text_) <= 0) return count;
        return scan(from, [this](int row) { return after(row); }).value_or(count);
    }

  private:
    // Pass 0: every step-th row until one sorts at or after the text.
    int sample(int step) const {
        int row = 0;
        while (row < list_.listCount - step) {
            row += step;
            if (atOrAfter(row)) break;
        }
        return row;
    }

    template <typename Fits>
    std::optional<int> scan(int from, Fits fits) const {
        for (int row = from + 1; row <= list_.listCount; ++row)
            if (fits(row)) return row;
        return std::nullopt;
    }

    QString key(int row) const { return textKey(order_, records_, list_.recordAt(row)); }

    bool atOrAfter(int row) const {
        if (order_ == Order::Bpm) return number_ <= bpmValue(records_, list_.recordAt(row));
        return SortText::compare(key(row), text_) >= 0;
    }
    bool starts(int row) const {
        if (order_ == Order::Bpm) return atOrAfter(row);
        return startsWith(key(row), text_);
    }
    bool after(int row) const { return SortText::compare(key(row), text_) > 0; }

    const ZuList& list_;
    const ZuListLibrary& records_;
    const Order order_;
    const QString text_;
    const int number_;
};

}  // namespace

bool hasSortedKeys(const QString& order) { return orderOf(order) != Order::None; }

int sortedRow(const ZuList& list, const QString& text) { return SortedSearch(list, text).row(); }

int rowModeRow(const ZuList& list, const QString& text) {
    const ZuListLibrary& records = *list.library;
    const int wanted = leadingNumber(text);
    for (int row = std::max(list.cueOffset, 0) + 1; row <= list.listCount; ++row) {
        const ZuListLibrary::Index record = list.recordAt(row);
        if (record <= 0) continue;  // break and marker rows
        if (startsWith(withoutAccents(records.title(record)), text)) return row;
        if (startsWith(artistKey(records, record), text)) return row;
        if (bpmValue(records, record) == wanted) return row;
        const QString album = withoutAccents(records.album(record));
        if (!album.isEmpty() && startsWith(album, text)) return row;
    }
    return list.listCount;
}

int jumpRow(const ZuList& list, const QString& text, bool sorted) {
    // An order without keys (time, plays, year, date) is read row by row rather than
    // landing every jump on the last row.
    if (sorted && hasSortedKeys(list.sortOrder)) return sortedRow(list, text);
    return rowModeRow(list, text);
}

}  // namespace jumpsearch
