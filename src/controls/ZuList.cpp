/*
 * Paints the list and runs its scroll bar and timers. A paint event fills the background, then
 * Draw does the bookkeeping, limits ScrollPosition, calls the row painter of the current mode and
 * lays the overlays on top; the bottom fade comes last. Each ordinary frame restarts
 * FinalDrawTimer, so once painting has paused for 300 ms a pass with trackColorRefresh set asks
 * for the label colours again. Scroll bar and edge scrolling both work through ScrollPosition.
 */
#include "controls/ZuList.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "controls/SkinColor.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_time.h"
#include "platform/Seam.h"

namespace {

// The fade over the bottom 20 pixels, shared by all lists; rebuilt when the theme changes.
struct Fade {
    QImage picture;
    SkinColor::Color colour = 0;
};

const QImage& fadePicture() {
    static Fade fade;
    const SkinColor::Color colour = SkinColor::GlobalBackColorLow();
    // The null test covers the first call, when a theme colour of 0 would match the initial value.
    if (fade.picture.isNull() || fade.colour != colour) {
        fade.colour = colour;
        fade.picture = QImage(100, 20, QImage::Format_ARGB32_Premultiplied);
        fade.picture.fill(Qt::transparent);
        QPainter p(&fade.picture);
        for (int i = 0; i <= 20; ++i) {
            QColor c = SkinColor::toQColor(colour);
            // Opacity falls upwards by a twentieth a row: i = 1 draws row 19 at 0.95 and i = 20
            // draws row 0 at 0. Row 20, for i = 0, lies outside the picture.
            c.setAlphaF(static_cast<float>(1.0 - 0.05 * i));
            p.setPen(c);
            p.drawLine(0, 20 - i, 100, 20 - i);
        }
    }
    return fade.picture;
}

}  // namespace

ZuList::ZuList(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
    // Hover tips need move events with no button held.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Single shot, so each start() during steady painting pushes the firing back. myDragTimer is
    // left repeating, for one row a firing.
    FinalDrawTimer.setSingleShot(true);
    FinalDrawTimer.setInterval(300);
    connect(&FinalDrawTimer, &QTimer::timeout, this, [this] { finalDrawTimerAction(); });
    connect(&myDragTimer, &QTimer::timeout, this, [this] { dragScrollTimerAction(); });
    myDrawTipsTimer.setSingleShot(true);
    connect(&myDrawTipsTimer, &QTimer::timeout, this, [this] { tipsTimerAction(); });
    FloatScroll = new ZuFloatingScrollBar(this);
    FloatScroll->myList = this;
    FloatScroll->setMinimum(0);
    FloatScroll->setMaximum(listCount);
    FloatScroll->setPageStep(rowCount);
    FloatScroll->hide();
}

ZuList::~ZuList() {
    // The bar is a child widget and is deleted only in the QWidget destructor, after this class's
    // part is gone, so its way back to the list is cut first.
    FloatScroll->myList = nullptr;
    FinalDrawTimer.stop();
    myDragTimer.stop();
    myDrawTipsTimer.stop();
}

Qt::KeyboardModifiers ZuList::modifiers() const {
    // A right click picks the row the track menu acts on: Command is left out there, as a
    // toggle could take the pointed row out and leave the menu on no row or another one.
    // Shift still extends the selection to the pointed row.
    const Qt::KeyboardModifiers held = heldModifiers();
    // On macOS Qt reports the Command key as ControlModifier.
    return menuPress_ ? held & ~Qt::ControlModifier : held;
}

Qt::KeyboardModifiers ZuList::heldModifiers() const { return QGuiApplication::keyboardModifiers(); }

void ZuList::showScrollBar() { FloatScroll->ShowMe(); }

void ZuList::pushScrollRange(int maximum, int pageStep, int value) {
    FloatScroll->setMaximum(maximum);
    FloatScroll->setPageStep(pageStep);
    if (FloatScroll->value() != value) FloatScroll->setValue(value);
}

void ZuList::scrollBarMoved(int value, bool now) {
    ScrollPosition = value;
    if (now) {
        // repaint() paints before it returns; update() only queues a paint, so several moves can
        // share one.
        repaint();
    } else {
        update();
    }
}

bool ZuList::scrollBarMayShow() const {
    if (encodedecode::startingup()) return false;
    // A negative x, of the list or its parent, counts as out of view, and a list under 10 pixels
    // either way is too small for a bar.
    if (x() < 0 || width() < 10 || height() < 10) return false;
    if (parentWidget() && parentWidget()->x() < 0) return false;
    return window()->isVisible();
}

void ZuList::resizeEvent(QResizeEvent*) { FloatScroll->MoveUpdate(*this); }

void ZuList::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The gaps around the rows show the spacer colour, as the pane under the list has it.
    g.fillRect(rect(), SkinColor::toQColor(backColorSpacer));
    Draw(&g);
    drawFade(g);
}

void ZuList::drawFade(QPainter& g) {
    // The 100 pixel wide picture is stretched over the list's width; its rows are all one colour,
    // so nothing distorts.
    g.drawImage(QRect(0, height() - 20, width(), 20), fadePicture(), QRect(0, 0, 100, 20));
}

void ZuList::Draw(QPainter* graphics) {
    catchAll("ZuList.Draw", [&] {
        if (graphics == nullptr) {
            Draw();
            return;
        }
        drawBookkeeping();
        // With 100 rows, a cueOffset of 20 and 15 rows in view, 65 is the last position, and 70 is
        // pulled back to it. When all pending rows fit, the figure is zero or negative and the
        // position becomes 0.
        const int unseen = listCount - cueOffset - rowCount;
        if (ScrollPosition > unseen) ScrollPosition = std::max(unseen, 0);
        switch (mode) {
            case 0:
                drawMinimum(*graphics);
                break;
            case 1:
                drawNormal(*graphics);
                break;
            case 2:
                drawExpanded(*graphics);
                break;
            // An unknown mode paints no rows, but the overlays are still drawn.
            default:
                break;
        }
        drawbutt(graphics);
        // The refresh pass must not start the timer from here, or each refresh would lead to
        // another one.
        if (!trackColorRefresh) FinalDrawTimer.start();
    });
}

void ZuList::finalDrawTimerAction() {
    catchAll("ZuList.FinalDrawTimer", [&] {
        // The second firing ends the pass. The first sets the flag, and paints in the following
        // 300 ms hand it to labelColor through getTrackColor.
        if (trackColorRefresh) {
            trackColorRefresh = false;
            return;
        }
        trackColorRefresh = true;
        Draw();
        FinalDrawTimer.start();
    });
}

void ZuList::setGeometryFor(QPainter& g, int linesPerRow, int lineExtra, int space, bool minimum) {
    // "System" (the stored default) is the desktop's own font.
    const bool systemFont =
        fontface.isEmpty() || fontface.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
    QFont font = systemFont ? QWidget::font() : QFont(fontface);
    if (fontsize > 0) font.setPointSize(fontsize);
    g.setFont(font);
    // Measured for the paint device, so the row height matches the resolution being drawn on.
    const double h = QFontMetricsF(font, g.device()).height();
    // With h = 16.4, lineExtra 2 and two lines a row, lineSpace is 18, rowHeight 38 and topmargin
    // 15. Both rowHeight and rowSpace are set before pitch() is used below.
    lineSpace = static_cast<int>(std::trunc(h + lineExtra));
    rowHeight = linesPerRow * lineSpace + 2;
    rowSpace = space;
    topmargin = static_cast<int>(std::trunc(5 + h / 1.5));
    columnwidth[1] = columnwidth[2] = static_cast<int>(std::trunc(width() / 2.0 - 8));
    const double rows =
        minimum ? (height() - 2.0) / pitch() : (height() + double(rowSpace)) / pitch();
    rowCount = static_cast<int>(std::floor(rows));
    for (auto* widths : {&column3widths, &column4widths}) {
        // Slots count from 1 to rowCount + 1, so that index must exist. For 10 rows a shorter
        // vector grows to 21 entries, which leaves room for a taller list; new entries are 0.
        if (static_cast<int>(widths->size()) - 1 < rowCount + 1) {
            widths->resize(static_cast<size_t>(2 * rowCount + 1), 0);
        }
    }
}

void ZuList::paintBands(QPainter& g, int* section) {
    const int w = width();
    auto mark = [section](int step) {
        if (section) *section = step;
    };
    // One slot more than fits, for the row cut off at the bottom.
    for (int s = 1; s <= rowCount + 1; ++s) {
        mark(1);
        const int top = (s - 1) * pitch() + 1;
        // The stripes go by slot, not by row, so they stand still while the list scrolls.
        g.fillRect(0, top, w, rowHeight, SkinColor::toQColor(s % 2 ? backColorLow : backColorHi));
        // Slot 1 of a playlist is pinned to the next row. With cueOffset 20 and ScrollPosition 5
        // it shows row 21 while slot 2 shows row 27; in other lists slot 1 would show row 26.
        const Index row = isPlaylist && s == 1 ? cueOffset + 1 : cueOffset + ScrollPosition + s;
        if (drawSelection && Selected(static_cast<int>(row))) {
            mark(2);
            // The text colour fills the selection of a focused list; without focus it is a weak
            // tint in the stripe's hue. The fill covers one pixel more than the band above and
            // below.
            const Color fill = focused ? fontcolor
                                       : SkinColor::hsv(SkinColor::hueOf(backColorLow), 0.2,
                                                        SkinColor::valueOf(backColorSpacer) + 0.3);
            g.fillRect(0, top - 1, w, rowHeight + 2, SkinColor::toQColor(fill));
        }
        mark(3);
    }
}

void ZuList::drawbutt(QPainter* graphics) {
    catchAll("ZuList.drawbutt", [&] {
        if (width() < 20 || height() < 20) return;
        if (graphics == nullptr) {
            update();
            return;
        }
        QPainter& g = *graphics;
        const int w = width();
        // Mark widths grow with the font: size 12 gives 3 and 4, size 21 gives 3 and 4, size 28
        // gives 5 and 6.
        const int base = fontsize > 13 ? fontsize * 3 / 14 : 3;
        const int narrow = fontsize < 21 ? base : base - 1;
        const int wide = fontsize < 21 ? base + 1 : base;
        QColor colour = SkinColor::toQColor(fontcolor);
        for (int i = 1; i <= rowCount + 1; ++i) {
            const Index r = slotRow(i);
            // Once a playlist in the minimum layout is scrolled, a line parts the pinned row from
            // the rows moving beneath it.
            if (isPlaylist && ScrollPosition > 0 && mode == 0) {
                const QColor line = Selected(cueOffset + 1) ? SkinColor::toQColor(backColorSpacer)
                                                            : QColor(116, 139, 156);
                g.fillRect(0, rowHeight + rowSpace / 2, w, 1, line);
            }
            // Slots past the end of the list get record 0 and so no mark.
            const Index record = r <= listCount ? recordAt(r) : 0;
            const std::int64_t m = record >= 1 ? library->inPlaylistMark(record) : 0;
            // Mark 2 shows in every list, mark 1 only outside a playlist.
            if (!(m == 2 || (m >= 1 && !isPlaylist))) continue;
            const bool selected = Selected(static_cast<int>(r));
            int markWidth = narrow;
            if (m == 1) {
                const bool hi = focused && selected;
                markWidth = hi ? wide : narrow;
                colour = SkinColor::toQColor(hi ? backColorHi : fontcolor);
            } else if (m == 2) {
                markWidth = (selected ? wide : narrow) + 1;
                colour = QColor(238, 0, 0);
            }
            g.fillRect(0, (i - 1) * pitch() + 1, markWidth, rowHeight, colour);
        }
        if (drawTipsNow) DrawTips(&g, 0, 0, 0);
        if (lastLitInsertPoint != 0) {
            g.fillRect(0, pitch() * lastLitInsertPoint, w, 2, SkinColor::toQColor(fontcolor));
        }
    });
}

ZuList::Color ZuList::getTrackColor(Index record) {
    return catchAll(
        "ZuList.getTrackColor",
        [&]() -> Color {
            // A highlighted request wins over the track's own label colour; a label of 0 means
            // none, and the ordinary text colour is used.
            if (Seam<ZuListHost>::get().isHighlightedRequest(record)) return requestsColor;
            const Color label = library->labelColor(record, trackColorRefresh);
            return label == 0 ? fontcolor : label;
        },
        fontcolor);
}

void ZuList::focusInEvent(QFocusEvent* event) {
    catchAll("ZuList.GotFocus", [&] {
        // Changed before the signal, so its handlers see the new state. The repaint is needed
        // because selection fill and marks depend on it.
        focused = true;
        emit GotFocus();
        update();
    });
    QWidget::focusInEvent(event);
}

void ZuList::focusOutEvent(QFocusEvent* event) {
    catchAll("ZuList.LostFocus", [&] {
        focused = false;
        emit LostFocus();
        update();
    });
    QWidget::focusOutEvent(event);
}

void ZuList::dragScrollTimerAction() {
    catchAll("ZuList.DragScrollTimer", [&] {
        // Set only when it differs, as setInterval restarts a running timer.
        if (myDragTimer.interval() != dragScrollPeriod_) myDragTimer.setInterval(dragScrollPeriod_);
        // One row a firing; at either end the timer goes on firing without effect until the
        // drag leaves the band.
        if (dragDirection != 0) {
            // With 80 pending rows and 15 in view, scrolling down stops at 65.
            if (ScrollPosition >= cueCount() - rowCount) return;
            ++ScrollPosition;
        } else {
            if (ScrollPosition < 1) return;
            --ScrollPosition;
        }
        FloatScroll->setValue(ScrollPosition);
        FloatScroll->ShowMe();
        Draw();
        // The caption for the row at the edge the drag is heading for.
        TotalTimeDisplay(dragDirection != 0 ? ScrollPosition + rowCount : ScrollPosition, false);
    });
}
