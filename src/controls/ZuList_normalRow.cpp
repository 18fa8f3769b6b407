// The normal row layout: two text lines per row. Line 1: a rule-warning sign, the title
// (with a video or protected-track sign at the end of its column), the album, a sort-key
// detail at the right and, in a playlist, the row label (NEXT, the position, END). Line 2:
// the artist, the categories and the length at the right. Break, marker and directive rows
// are one coloured text on line 1. Everything shown comes from the record store in memory;
// painting never opens a file.
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <cmath>

#include "controls/SkinColor.h"
#include "controls/ZuList.h"
#include "controls/ZuListIcons.h"
#include "controls/ZuListRowText.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_time.h"
#include "platform/Seam.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

using zulistrow::elided;
using zulistrow::idDate;
using zulistrow::lengthText;

// Small sizes derived from the main size: sort keys and times.
int smallSize(int fontsize, bool byPlays) {
    // The play-count order takes the smaller factor: at 18 points it gives ceil(10.8) = 11, the
    // other orders ceil(12.6) = 13. The floor of 10 holds for small sizes too, so 12 points gives
    // 10 and not 9.
    const double f = byPlays ? 0.6 : 0.7;
    return std::max(10, static_cast<int>(std::ceil(fontsize * f)));
}

}  // namespace

// A track without a year falls through to its BPM, while the date and play-count orders return at
// once. Every other order shows the BPM as well, and a stored "0.0" counts as unknown and gives an
// empty key.
QString ZuList::normalSortKey(Index record, const QString& order) {
    if (order == TR::TRbyYear()) {
        const QString year = library->year(record);
        if (!year.isEmpty()) return year;
    } else if (order == TR::TRbyDate()) {
        return idDate(library->UniqueID(record));
    } else if (order == TR::TRbyPlays()) {
        return library->playCountWithVerb(record);
    }
    const QString bpm = library->bpm(record);
    return bpm == QLatin1String("0.0") ? QString() : bpm;
}

// Keeps the hue of backColorHi and raises saturation and value, more strongly with the focus. From
// saturation 0.3 and value 0.5 it makes 1.0 and 0.9 when focused, 0.4 and 0.7 when not. Both sums
// are capped at 1.0, since they can run past the HSV range.
ZuList::Color ZuList::selectedHilightColor() const {
    const double value = SkinColor::valueOf(backColorHi) + (focused ? 0.4 : 0.2);
    const double saturation = SkinColor::saturationOf(backColorHi) + (focused ? 1.0 : 0.1);
    return SkinColor::hsv(SkinColor::hueOf(backColorHi), std::min(saturation, 1.0),
                          std::min(value, 1.0));
}

void ZuList::drawNormal(QPainter& g) {
    catchAll("ZuList.drawNormal", [&] {
        const int W = width(), H = height();
        if (W < 20 || H < 20) return;
        setGeometryFor(g, 2, 1, 5, false);
        const QFont rowFont = g.font();
        const int cw1 = columnwidth[1], cw2 = columnwidth[2];
        // One slot beyond rowCount is drawn too, so the per-slot widths must reach index rowCount
        // + 1.
        const int lastSlot = rowCount + 1;
        auto top = [&](int s) { return (s - 1) * pitch(); };
        auto baseline = [&](int s) { return topmargin + (s - 1) * pitch(); };
        auto rowOf = [&](int s) -> Index { return slotRow(s); };

        paintBands(g);
        if (isPlaylist && ScrollPosition > 0) {
            // The pinned next row stands apart from the scrolled rows below it.
            if (!Selected(cueOffset + 1)) {
                g.fillRect(0, 1, W, rowHeight, SkinColor::toQColor(backColorSpacer));
            }
            // Three one-pixel lines, dark, light, dark, start at the middle of the gap under slot
            // 1. With rowHeight 30 and rowSpace 4 they lie at 32, 33 and 34.
            const double y = rowHeight + rowSpace / 2.0;
            g.fillRect(QRectF(0, y, W, 1), QColor(0x3A, 0x45, 0x4E));
            g.fillRect(QRectF(0, y + 1, W, 1), QColor(0x74, 0x8B, 0x9C));
            g.fillRect(QRectF(0, y + 2, W, 1), QColor(0x3A, 0x45, 0x4E));
        }

        const QFontMetricsF rowMetrics(rowFont, g.device());
        // Must come before the sort keys are placed: in a playlist their offset from the right
        // edge includes column4widths, the room for the row label.
        reserveRowLabelWidths(rowMetrics, lastSlot);

        // A selected row in a focused list gives up its track colour for the spacer colour;
        // without the focus the track colour stays.
        auto textColour = [&](Index r, Index record) {
            const bool inverted = focused && Selected(static_cast<int>(r));
            return SkinColor::toQColor(inverted ? backColorSpacer : getTrackColor(record));
        };

        // Sort keys (line 1, right) and times (line 2, right) at their small sizes.
        const bool byPlays = sortOrder == TR::TRbyPlays();
        QFont keyFont = rowFont, timeFont = rowFont;
        // Below 10 points the sort key stays at the row size; the time goes through smallSize at
        // any size and so is never under 10 points.
        if (fontsize >= 10) keyFont.setPointSize(smallSize(fontsize, byPlays));
        timeFont.setPointSize(smallSize(fontsize, byPlays));
        const QFontMetricsF keyMetrics(keyFont, g.device()), timeMetrics(timeFont, g.device());
        const ZuListHost& host = Seam<ZuListHost>::get();
        const QString order = isPlaylist && !isPreview ? host.sortLib() : sortOrder;
        // Indexed by slot, which counts from 1, hence the extra element. Slots without a track
        // keep 0.
        std::vector<int> timeWidths(size_t(lastSlot) + 1, 0);
        for (int s = 1; s <= lastSlot; ++s) {
            const Index r = rowOf(s);
            // Rows past the end leave their column3widths entry untouched. The second loop stops
            // at the same row, so it never reads an old width.
            if (r > listCount) break;
            const Index record = recordAt(r);
            if (record < 1) {
                column3widths[size_t(s)] = 0;
                continue;
            }
            g.setPen(textColour(r, record));
            g.setFont(keyFont);
            const QString key = normalSortKey(record, order);
            const double keyWidth = keyMetrics.horizontalAdvance(key);
            // The distance from the right edge to the start of the key, which also limits the
            // title and album later. A key 40 wide takes 58 in a library list; in a playlist with
            // 30 reserved for the label it takes 76. An empty key still reserves the margin.
            column3widths[size_t(s)] = static_cast<int>(
                isPlaylist ? keyWidth + 6 + column4widths[size_t(s)] : keyWidth + 18);
            g.drawText(QPointF(W - column3widths[size_t(s)], baseline(s)), key);
            g.setFont(timeFont);
            const QString time = lengthText(*library, record);
            timeWidths[size_t(s)] = static_cast<int>(timeMetrics.horizontalAdvance(time) + 18);
            g.drawText(QPointF(W - timeWidths[size_t(s)], baseline(s) + lineSpace), time);
        }

        g.setFont(rowFont);
        // A second pass, because the titles, albums and categories are cut to the key and time
        // widths measured in the first.
        for (int s = 1; s <= lastSlot; ++s) {
            const Index r = rowOf(s);
            if (r > listCount) break;
            const Index record = recordAt(r);
            const int y1 = baseline(s), y2 = y1 + lineSpace;
            const int c3 = column3widths[size_t(s)];
            if (record >= 1) {
                int a = 0;
                // Only the first four slots of a playlist carry the sign. It covers x 2 to 16, so
                // the title moves from 8 to 18 and loses the same 10 from its width.
                if (isPlaylist && s <= 4 && hasRuleWarning(record)) {
                    g.drawImage(QRect(2, top(s) + 2, 14, 14), ZuListIcons::warning());
                    a = 10;
                }
                const QColor text = textColour(r, record);
                g.setPen(text);
                const QString title = library->title(record);
                const QString album = library->album(record);
                // Without an album the title runs on up to the sort key. With cw1 200, cw2 180, c3
                // 60 and no warning sign it gets 325 instead of 199. A video or protected-track
                // sign replaces this width, as it stands at the end of the title column.
                double titleWidth = (album.isEmpty() ? cw1 + cw2 + 6 - c3 : cw1) - a - 1;
                if (library->isVideo(record)) {
                    g.drawImage(QRect(cw1 - 7, y1 - 10, 13, 11), ZuListIcons::video(text));
                    // The title starts at 8 + a and so ends by cw1 - 12, clear of the icon that
                    // begins at cw1 - 7.
                    titleWidth = cw1 - 20 - a;
                } else if (const std::int64_t needs = library->needsASS(record); needs > 0) {
                    titleWidth = cw1 - a - drawProtectedSign(g, s, r, needs, text);
                    g.setPen(text);
                }
                g.drawText(QPointF(8 + a, y1), elided(rowMetrics, title, titleWidth));
                g.drawText(QPointF(cw1 + 16, y1), elided(rowMetrics, album, cw2 - c3 - 3));
                g.drawText(QPointF(8, y2),
                           elided(rowMetrics, library->artistFull(record), cw1 - 1));
                g.drawText(QPointF(cw1 + 16, y2), elided(rowMetrics, library->categories(record),
                                                         cw2 - timeWidths[size_t(s)] - 3));
            } else {
                // c3 is 0 for these rows, so their text may use both columns.
                drawSpecialRow(g, r, record, y1, cw1 + cw2 + 5 - c3, rowMetrics);
            }
            if (isPlaylist) {
                // The label is drawn with the pen the row's own drawing left behind, so beside a
                // break it is red.
                const QString label = rowLabel(s, r);
                g.drawText(
                    QPointF(W - static_cast<int>(rowMetrics.horizontalAdvance(label) + 18), y1),
                    label);
            }
        }
    });
}

// The sign of a track only another player can play, at the end of the title column; returns
// the width the title gives up for it.
double ZuList::drawProtectedSign(QPainter& g, int slot, Index row, std::int64_t needs,
                                 const QColor& text) {
    const int cw1 = columnwidth[1];
    const int y1 = topmargin + (slot - 1) * pitch();
    const bool selectedFocused = focused && Selected(static_cast<int>(row));
    QColor fore = text;
    QColor back = SkinColor::toQColor(selectedFocused ? SkinColor::ListFontColor() : backColorHi);
    // Row 1 has no row before it; 0 then stands for no track and rules out the back-to-back case.
    const Index before = row - 1 >= 1 ? recordAt(row - 1) : 0;
    // Two such tracks back to back at the cue point: the next one is flagged.
    if (needs == 1 && isPlaylist && slot == 1 && before > 0 && library->needsASS(before) == 1) {
        // Red is the flag colour unless the row's text is itself close to red; then yellow keeps
        // the sign distinct. The mask leaves only the 24 colour bits for the comparison.
        fore = encodedecode::colorsTooSimilar(0xFF0000, SkinColor::fromQColor(text) & 0xFFFFFF, 50)
                   ? kYellow
                   : kRed;
        back = SkinColor::toQColor(backColorSpacer);
        // Set only for the flagged sign in slot 1, as a rectangle around the end of the title
        // column.
        DRMiconBounds = QRect(cw1 - 9, y1 - 10, 18, 11);
    }
    const QImage icon = ZuListIcons::drmWarning(fore, back, static_cast<int>(needs));
    // The image is drawn at half its pixel size. One of 28 by 22 covers 14 by 11 from (cw1 - 5, y1
    // - 10), and the title gives up 16: the drawn width plus 2.
    const double iw = icon.width(), ih = icon.height();
    g.drawImage(QRectF(cw1 + 8 - (iw / 2 - 1), y1 - (ih / 2 - 1), iw / 2, ih / 2), icon);
    return iw / 2 + 2;
}

// The negative record number selects the kind of row, and the row's meta text supplies the
// wording. The row must be a valid index into rowMetaRaw, as it is not checked here. The pen set
// here stays in force for the caller.
void ZuList::drawSpecialRow(QPainter& g, Index row, Index record, int y, double width,
                            const QFontMetricsF& metrics) {
    const QString meta = rowMetaRaw[static_cast<size_t>(row)];
    const bool selectedFocused = focused && Selected(static_cast<int>(row));
    const QColor directive =
        SkinColor::toQColor(selectedFocused ? backColorSpacer : SkinColor::GlobalForeColor());
    QString text;
    switch (record) {
        case -1:
            g.setPen(kRed);
            text = TR::TRBREAK_WaitForSegue();
            break;
        case -3:
            g.setPen(kGreen);
            text = QStringLiteral("Marker: ") + meta;
            break;
        case -4:
            g.setPen(directive);
            text = QStringLiteral(":cat ") + meta;
            break;
        case -5:
            g.setPen(directive);
            // A row naming the preview playlist itself reads ":loop"; with another name, such as
            // Jazz, it reads ":load Jazz".
            text = meta == Seam<ZuListHost>::get().previewPlaylistName()
                       ? QStringLiteral(":loop")
                       : QStringLiteral(":load ") + meta;
            break;
        // Other record numbers leave the text empty, so nothing is drawn and the pen is not
        // changed.
        default:
            break;
    }
    if (!text.isEmpty()) g.drawText(QPointF(8, y), elided(metrics, text, width));
}
