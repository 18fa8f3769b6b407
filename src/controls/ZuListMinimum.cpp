// The minimum row layout: one text line per row, title left, artist right, a detail chosen
// by the sort order near the right edge and, in a playlist, the row label (NEXT, the
// position, END) at the far right. Break, marker and directive rows are one coloured text.
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <cmath>
#include <string>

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

// Red is the text of break rows and the strong badge colour; yellow stands in for it only where
// red would be too close to the row's text.
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kSlate(116, 139, 156);

using zulistrow::elided;
using zulistrow::idDate;
using zulistrow::lengthText;

}  // namespace

// A missing BPM ("0.0" or empty) or an empty year returns nothing early, so the row falls through
// to its length, as it does for a sort key with no detail of its own.
QString ZuList::minimumDetail(Index record, const QString& sortKey) {
    if (sortKey == TR::TRbyBPM()) {
        const QString bpm = library->bpm(record);
        if (bpm != QLatin1String("0.0") && !bpm.isEmpty()) return bpm;
    }
    if (sortKey == TR::TRbyYear()) {
        const QString year = library->year(record);
        if (!year.isEmpty()) return year;
    }
    if (sortKey == TR::TRbyDate()) return idDate(library->UniqueID(record));
    if (sortKey == TR::TRbyPlays()) return library->playCountWithVerb(record);
    return lengthText(*library, record);
}

// Paints in two passes over the slots. The first draws the details and stores the room each one
// takes in column3widths; the second needs those widths to shorten titles and artists. `section`
// records the step reached, mostly as a base plus the slot, so a report of part 2103 means slot 3
// while its rule warning was handled.
void ZuList::drawMinimum(QPainter& g) {
    int section = 0;
    try {
        const int W = width(), H = height();
        if (W < 20 || H < 20) return;
        setGeometryFor(g, 1, 0, 2, true);
        // Read after setGeometryFor so that it holds the row font; the second pass sets it again
        // once the detail font has been in use.
        const QFont rowFont = g.font();
        const int cw1 = columnwidth[1], cw2 = columnwidth[2];
        auto band = [&](int s) { return (s - 1) * pitch() + 1; };
        auto baseline = [&](int s) { return topmargin + (s - 1) * pitch(); };
        // Slot 1 of a playlist stays on the first pending row however far the list is scrolled.
        // With cueOffset 10 and ScrollPosition 5, slot 1 is row 11 and slot 2 is row 17.
        auto rowOf = [&](int s) -> Index {
            return isPlaylist && s == 1 ? cueOffset + 1
                                        : static_cast<Index>(cueOffset) + ScrollPosition + s;
        };
        const int lastSlot = rowCount + 1;

        section = 1;
        paintBands(g, &section);
        section = 4;

        // Once scrolled, the pinned row no longer adjoins the row below it, so it gets its own
        // back colour and a line in the gap. A selected row keeps the band already painted.
        if (isPlaylist && ScrollPosition > 0) {
            section = 5;
            if (!Selected(cueOffset + 1)) {
                g.fillRect(0, 1, W, rowHeight, SkinColor::toQColor(backColorSpacer));
            }
            g.fillRect(0, rowHeight + 1 + rowSpace / 2 - 1, W, 1, kSlate);
        }

        const QFontMetricsF rowMetrics(rowFont, g.device());
        section = 7;
        // Must run before the detail pass, which adds column4widths to the room it reserves at the
        // right edge.
        reserveRowLabelWidths(rowMetrics, lastSlot, &section);

        section = 9;
        QFont detailFont = rowFont;
        // Details are smaller than the row text but not under 10 points: size 18 gives 13, or 11
        // when sorted by plays, and size 12 gives 10 rather than 9. Below 10 the size is kept; 0
        // or less is not passed on, as Qt takes only positive point sizes.
        if (fontsize >= 10) {
            const double f = sortOrder == TR::TRbyPlays() ? 0.6 : 0.7;
            detailFont.setPointSize(std::max(static_cast<int>(std::ceil(fontsize * f)), 10));
        } else if (fontsize > 0) {
            detailFont.setPointSize(fontsize);
        }
        const QFontMetricsF detailMetrics(detailFont, g.device());
        const ZuListHost& host = Seam<ZuListHost>::get();
        const QString sortKey = isPlaylist && !isPreview ? host.sortLib() : sortOrder;

        auto trackTextColour = [&](int s, Index record) {
            const bool inverted = focused && Selected(static_cast<int>(rowOf(s)));
            return SkinColor::toQColor(inverted ? backColorSpacer : getTrackColor(record));
        };

        section = 10;
        g.setFont(detailFont);
        for (int s = 1; s <= lastSlot; ++s) {
            section = 1100 + s;
            const Index r = std::max<Index>(rowOf(s), 0);
            // Rows rise with the slot, so the first one past the end finishes the pass. The second
            // pass stops at the same slot and so reads no width left from an earlier paint.
            if (r > listCount) break;
            const Index record = recordAt(r);
            const int extra = isPlaylist ? column4widths[s] : 0;
            if (record > 0) {
                section = 1200 + s;
                g.setPen(trackTextColour(s, record));
                section = 1300 + s;
                const QString detail = minimumDetail(record, sortKey);
                section = 1400 + s;
                const double width = detailMetrics.horizontalAdvance(detail);
                section = 1500 + s;
                // A playlist row also leaves room for its label: a detail 24.5 wide beside a label
                // room of 43 takes 73, elsewhere it takes 42 with the wider margin.
                column3widths[s] = static_cast<int>(width + (isPlaylist ? 6 : 18) + extra);
                g.drawText(QPointF(W - column3widths[s], baseline(s)), detail);
            } else {
                section = 1600 + s;
                // A row without a track has no detail, so its text may use that room as well.
                column3widths[s] = 0;
            }
        }

        section = 17;
        g.setFont(rowFont);
        for (int s = 1; s <= lastSlot; ++s) {
            section = 1800 + s;
            const Index r = std::max<Index>(rowOf(s), 0);
            section = 1900 + s;
            if (r > listCount) break;
            const Index record = recordAt(r);
            section = 2000 + s;
            // The width for a text that has the line to itself: columns of 200 and 150 with a
            // detail room of 73 leave 283.
            const int F = cw1 + cw2 + 6 - column3widths[s];
            const int y = baseline(s);
            const bool selectedFocused = focused && Selected(static_cast<int>(r));
            if (record > 0) {
                section = 2100 + s;
                // Shift of the title when the warning picture stands before it. Each title limit
                // below subtracts it again, so the title's right end stays where it was.
                int a = 0;
                if (isPlaylist && s <= 4 && hasRuleWarning(record)) {
                    g.drawImage(QRect(2, band(s) + 1, 14, 14), ZuListIcons::warning());
                    a = 10;
                }
                section = 2200 + s;
                const QColor text = trackTextColour(s, record);
                g.setPen(text);
                section = 2300 + s;
                const QString artist = library->artistFull(record);
                const QString title = library->title(record);
                if (library->isVideo(record)) {
                    section = 2400 + s;
                    // Half the picture's stored size. The title starts at 8 + a and is cut to cw1
                    // - 20 - a, so it ends by cw1 - 12, 5 pixels before the symbol.
                    g.drawImage(QRect(cw1 - 7, y - 10, 13, 11), ZuListIcons::video(text));
                    g.drawText(QPointF(8 + a, y), elided(rowMetrics, title, cw1 - 20 - a));
                } else {
                    section = 2500 + s;
                    const std::int64_t needs = library->needsASS(record);
                    if (needs <= 0) {
                        section = 2800 + s;
                        // Without an artist the title may run on through the second column up to
                        // the detail.
                        const int limit = (artist.isEmpty() ? F : cw1) - 1 - a;
                        g.drawText(QPointF(8 + a, y), elided(rowMetrics, title, limit));
                    } else {
                        section = 2600 + s;
                        QColor fore = text;
                        QColor back = SkinColor::toQColor(
                            selectedFocused ? SkinColor::ListFontColor() : backColorHi);
                        // The row before the first pending one; 0 when there is none, which keeps
                        // the ordinary badge colours.
                        const Index before = r - 1 >= 1 ? recordAt(r - 1) : 0;
                        if (needs == 1 && isPlaylist && s == 1 && before > 0 &&
                            library->needsASS(before) == 1) {
                            // The mask leaves the 24 colour bits for the comparison with pure red.
                            fore = encodedecode::colorsTooSimilar(
                                       0xFF0000, SkinColor::fromQColor(text) & 0xFFFFFF, 50)
                                       ? kYellow
                                       : kRed;
                            back = SkinColor::toQColor(backColorSpacer);
                            DRMiconBounds = QRect(cw1 - 9, y - 10, 18, 11);
                        }
                        section = 2700 + s;
                        const QImage icon =
                            ZuListIcons::drmWarning(fore, back, static_cast<int>(needs));
                        // The picture is drawn at half size with its right edge at cw1 + 9 for
                        // either width: 37 becomes 18.5 and starts at cw1 - 9.5, 40 becomes 20 and
                        // starts at cw1 - 11. A null picture has width 0, draws nothing and takes
                        // almost no room from the title.
                        const double iw = icon.width(), ih = icon.height();
                        g.drawImage(
                            QRectF(cw1 + 8 - (iw / 2 - 1), y - (ih / 2 - 1), iw / 2, ih / 2), icon);
                        g.setPen(text);
                        g.drawText(QPointF(8 + a, y),
                                   elided(rowMetrics, title, cw1 - (iw / 2 + 2) - a));
                    }
                }
                section = 2900 + s;
                g.drawText(QPointF(cw1 + 16, y),
                           elided(rowMetrics, artist, cw2 - column3widths[s] - 2));
            } else {
                const QString meta = rowMetaRaw[static_cast<size_t>(r)];
                const QColor directive = SkinColor::toQColor(
                    selectedFocused ? backColorSpacer : SkinColor::GlobalForeColor());
                QString text;
                switch (record) {
                    case -1:
                        section = 3000 + s;
                        g.setPen(kRed);
                        text = TR::TRBREAK_WaitForSegue();
                        break;
                    case -3:
                        section = 3100 + s;
                        g.setPen(kGreen);
                        text = QStringLiteral("Marker: ") + meta;
                        break;
                    case -4:
                        section = 3200 + s;
                        g.setPen(directive);
                        text = QStringLiteral(":cat ") + meta;
                        break;
                    case -5:
                        section = 3300 + s;
                        g.setPen(directive);
                        text = meta == host.previewPlaylistName() ? QStringLiteral(":loop")
                                                                  : QStringLiteral(":load ") + meta;
                        break;
                    // An empty row (record 0) or an unlisted number leaves the text empty, so only
                    // its playlist label is drawn.
                    default:
                        break;
                }
                if (!text.isEmpty()) g.drawText(QPointF(8, y), elided(rowMetrics, text, F - 1));
            }
            if (isPlaylist) {
                section = 3400 + s;
                const QString label = rowLabel(s, r);
                // The same advance plus 18 as in reserveRowLabelWidths, so the label fills exactly
                // the room the detail left. It is drawn in the pen the row set: red on a break,
                // green on a marker.
                g.drawText(
                    QPointF(W - static_cast<int>(rowMetrics.horizontalAdvance(label) + 18), y),
                    label);
            }
            section = 3500 + s;
        }
        section = 36;
    } catch (const EndException&) {
        // These two must leave the painting, so their handlers stand before the general one, which
        // would otherwise report and swallow them.
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (...) {
        catchall::reportCurrent(("ZuList.drawMinimum Part " + std::to_string(section)).c_str());
    }
}
