// The expanded row layout: three text lines per row. The left half names the track (title
// with its signs, artist, album); the right half holds its details: categories and, in a
// library list, the bit rate on line 1, the year or the day it was added and the BPM on line
// 2, the play count and the time on line 3. A playlist shows the row label (NEXT, the
// position, END) at the right of line 1. Break, marker and directive rows are one coloured
// text. The bit rate is the stored one; a missing one is measured by the lists' worker.
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "controls/SkinColor.h"
#include "controls/ZuList.h"
#include "controls/ZuListFileFacts.h"
#include "controls/ZuListIcons.h"
#include "controls/ZuListRowText.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/Seam.h"

namespace {

const QColor kDarkSlate(58, 69, 78);
const QColor kLightSlate(116, 139, 156);

using zulistrow::elided;
using zulistrow::idDate;
using zulistrow::lengthText;

// The size of the right half's details: the row size below 10 points, else 0.7 of it (0.6
// under the play-count order), but at least 10.
QFont detailFontOf(const QFont& rowFont, int fontsize, bool byPlays) {
    QFont font = rowFont;
    if (fontsize >= 10) {
        const double f = byPlays ? 0.6 : 0.7;
        font.setPointSize(std::max(static_cast<int>(std::ceil(fontsize * f)), 10));
    } else if (fontsize > 0) {
        font.setPointSize(fontsize);
    }
    return font;
}

}  // namespace

void ZuList::drawExpanded(QPainter& g) {
    catchAll("ZuList.drawExpanded", [&] {
        const int W = width(), H = height();
        if (W < 20 || H < 20) return;
        setGeometryFor(g, 3, 0, 7, false);
        const QFont rowFont = g.font();
        const int cw1 = columnwidth[1], cw2 = columnwidth[2];
        const int lastSlot = rowCount + 1;
        auto bandTop = [&](int s) { return (s - 1) * pitch() + 1; };
        auto baseline = [&](int s) { return topmargin + (s - 1) * pitch(); };
        // Text passes count a row before the first as row 0.
        auto rowOf = [&](int s) { return std::max<Index>(slotRow(s), 0); };
        auto rightAligned = [&](const QFontMetricsF& m, const QString& t) {
            return W - static_cast<int>(m.horizontalAdvance(t) + 18);
        };

        // Bands with the spacers between them; the bands follow the slots, not the rows.
        paintBands(g);
        for (int s = 1; s < lastSlot; ++s) {
            g.fillRect(0, bandTop(s) + rowHeight + 1, W, rowSpace - 2,
                       SkinColor::toQColor(backColorSpacer));
        }
        if (isPlaylist && ScrollPosition > 0) {
            // The pinned next row stands apart from the scrolled rows below it.
            if (!Selected(cueOffset + 1)) {
                g.fillRect(0, 1, W, rowHeight, SkinColor::toQColor(backColorSpacer));
            }
            const double y = rowHeight + 1 + rowSpace / 2.0;
            g.fillRect(QRectF(0, y - 1, W, 1), kDarkSlate);
            g.fillRect(QRectF(0, y, W, 1), kLightSlate);
            g.fillRect(QRectF(0, y + 1, W, 1), kDarkSlate);
        }

        const QFontMetricsF rowMetrics(rowFont, g.device());
        reserveRowLabelWidths(rowMetrics, lastSlot);

        auto textColour = [&](Index r, Index record) {
            const bool inverted = focused && Selected(static_cast<int>(r));
            return SkinColor::toQColor(inverted ? backColorSpacer : getTrackColor(record));
        };

        // The right half, at the detail size.
        const QFont detailFont = detailFontOf(rowFont, fontsize, sortOrder == TR::TRbyPlays());
        const QFontMetricsF detail(detailFont, g.device());
        g.setFont(detailFont);
        const QString sortKey =
            isPlaylist && !isPreview ? Seam<ZuListHost>::get().sortLib() : sortOrder;
        const bool byDate = sortKey == TR::TRbyDate();
        for (int s = 1; s <= lastSlot; ++s) {
            const Index r = rowOf(s);
            if (r > listCount) break;
            column3widths[size_t(s)] = 0;
            const Index record = recordAt(r);
            if (record <= 0) continue;
            const int y1 = baseline(s), y2 = y1 + lineSpace, y3 = y1 + 2 * lineSpace;
            g.setPen(textColour(r, record));
            int reserved = 0;
            if (isPlaylist) {
                reserved = column4widths[size_t(s)];
            } else {
                const QString rate = ZuListFileFacts::bitrate(*this, record, trackColorRefresh);
                if (!rate.isEmpty()) {
                    const int x = rightAligned(detail, rate);
                    g.drawText(QPointF(x, y1), rate);
                    reserved = W - x;
                }
            }
            column3widths[size_t(s)] = reserved;
            g.drawText(QPointF(cw1 + 16, y1),
                       elided(detail, library->categories(record), cw2 - reserved - 3));
            const QString added =
                byDate ? idDate(library->UniqueID(record)) : library->year(record);
            g.drawText(QPointF(cw1 + 16, y2), elided(detail, added, cw2 - 54));
            const QString bpm = library->bpm(record) + QStringLiteral(" bpm");
            if (bpm != QLatin1String("0.0 bpm"))
                g.drawText(QPointF(rightAligned(detail, bpm), y2), bpm);
            g.drawText(QPointF(cw1 + 16, y3), library->playCountWithVerb(record));
            const QString time = lengthText(*library, record);
            g.drawText(QPointF(rightAligned(detail, time), y3), time);
        }

        // The left half and the row labels, at the row size.
        g.setFont(rowFont);
        for (int s = 1; s <= lastSlot; ++s) {
            const Index r = rowOf(s);
            if (r > listCount) break;
            const Index record = recordAt(r);
            const int y1 = baseline(s), y2 = y1 + lineSpace, y3 = y1 + 2 * lineSpace;
            const int F = cw1 + cw2 + 6 - column3widths[size_t(s)];
            if (record > 0) {
                int a = 0;
                if (isPlaylist && s <= 4 && hasRuleWarning(record)) {
                    g.drawImage(QRect(2, bandTop(s) + 1, 14, 14), ZuListIcons::warning());
                    a = 10;
                }
                const QColor text = textColour(r, record);
                g.setPen(text);
                const QString title = library->title(record);
                double titleWidth = 0;
                if (library->isVideo(record)) {
                    g.drawImage(QRect(cw1 - 7, y1 - 10, 13, 11), ZuListIcons::video(text));
                    titleWidth = cw1 - 20 - a;
                } else if (const std::int64_t needs = library->needsASS(record); needs > 0) {
                    titleWidth = cw1 - a - drawProtectedSign(g, s, r, needs, text);
                    g.setPen(text);
                } else {
                    // A title without categories runs on into the right half.
                    titleWidth = (library->categories(record).isEmpty() ? F : cw1) - 1 - a;
                }
                g.drawText(QPointF(8 + a, y1), elided(rowMetrics, title, titleWidth));
                g.drawText(QPointF(8, y2),
                           elided(rowMetrics, library->artistFull(record), cw1 - 1));
                g.drawText(QPointF(8, y3), elided(rowMetrics, library->album(record), cw1 - 1));
            } else {
                drawSpecialRow(g, r, record, y1, F - 1, rowMetrics);
            }
            if (isPlaylist) {
                const QString label = rowLabel(s, r);
                g.drawText(QPointF(rightAligned(rowMetrics, label), y1), label);
            }
        }
    });
}
