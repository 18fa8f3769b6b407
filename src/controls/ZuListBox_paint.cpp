// The painting of the themed list box: row backgrounds in the theme's or the system's list
// colours, the embossed check boxes, the text colour and folder triangles, and the header.
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cmath>
#include <map>
#include <tuple>

#include "controls/SkinColor.h"
#include "controls/ZuButtonDrawing.h"
#include "controls/ZuIcons.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListBoxHeader.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"

namespace {

using SkinColor::toQColor;

// Only the system colour mode asks this, to choose white or black text. QColor lightness runs from
// 0 to 255, so a window colour of 50 counts as dark and one of 200 as light.
bool darkAppearance(const QWidget& w) {
    return w.palette().color(QPalette::Window).lightness() < 128;
}

// The check box pictures by (size, cell height, colour): lists of stripes keep one per
// colour instead of rebuilding on every other row.
struct CheckKey {
    int side;
    int height;
    QRgb colour;
    bool checked;
    // Orders by all four fields in turn. With one left out, two different pictures would count as
    // the same key and the first one built would serve for both.
    bool operator<(const CheckKey& o) const {
        return std::tie(side, height, colour, checked) <
               std::tie(o.side, o.height, o.colour, o.checked);
    }
};
// One cache for every list box, built on first use. It has no lock, so painting must stay on one
// thread.
std::map<CheckKey, QImage>& checkCache() {
    static std::map<CheckKey, QImage> cache;
    return cache;
}

// Paints a cell in two guarded steps, background and then text, so a failure in the first still
// lets the text be drawn.
class ZuListBoxDelegate final : public QStyledItemDelegate {
  public:
    // The list is also the QObject parent and deletes the delegate, so list_ stays valid for as
    // long as cells are painted.
    explicit ZuListBoxDelegate(ZuListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row(), column = index.column();
        const QRect cell = option.rect;
        const bool painted = catchAll(
            "ZuListBox.CellBackgroundPaint",
            [&] {
                paintBackground(*g, row, column, cell);
                return true;
            },
            false);
        // The background step did not finish: a plain base fill keeps the text from landing on old
        // pixels.
        if (!painted) g->fillRect(cell, option.palette.base());
        const bool ownerText = catchAll(
            "ZuListBox.CellTextPaint", [&] { return paintText(*g, row, column, cell); }, false);
        if (!ownerText) drawPlainText(*g, index, cell);
    }

  private:
    void paintBackground(QPainter& g, int row, int column, const QRect& cell) const {
        g.save();
        const QColor colour = list_.rowBackground(row);
        g.fillRect(cell, colour);
        // The pen carries the row colour into the owner's hook and back out. Whatever pen colour
        // the hook leaves becomes the check box colour, so it must be read before restore() brings
        // the former pen back.
        g.setPen(colour);
        if (list_.CellBackgroundPaint) list_.CellBackgroundPaint(g, row, column, cell);
        const QColor under = g.pen().color();
        g.restore();
        if (!list_.drawCheckboxes || row < 0 || row >= list_.RowCount()) return;
        const int offset = list_.ColumnAlignmentOffset(column);
        QImage box =
            ZuListBox::checkBoxPicture(list_.CellCheck(row, column), offset, cell.height(), under);
        // The picture shares its pixels with the cache until it is changed; inverting detaches
        // this copy, so the cached one keeps its colours.
        if (list_.focused && list_.Selected(row)) box.invertPixels(QImage::InvertRgb);
        // With a column offset of 20 and a cell 22 high, the inset is 2 and the box 18 square,
        // scaled down from a picture 40 square.
        const int n = ZuListBox::checkBoxInset(offset);
        const int side = cell.height() - 2 * n;
        g.drawImage(QRect(cell.left() + 1 + n, cell.top() + n, side, side), box);
    }

    // Sets the text colour and draws the folder triangle; true when the owner drew the text.
    bool paintText(QPainter& g, int row, int column, const QRect& cell) const {
        const QColor text = list_.cellTextColor(row);
        // Set outside the save and restore below, so that the pen outlives the triangle's own and
        // is still in force for the owner's hook and drawPlainText.
        g.setPen(text);
        if (column == 0 && row < list_.RowCount() && list_.RowIsFolder(row)) {
            g.save();
            g.setRenderHint(QPainter::Antialiasing);
            g.translate(cell.topLeft());
            const QPolygonF points = ZuListBox::disclosureTriangle(
                list_.RowHeight(), list_.CellAlignmentOffset(row), list_.Expanded(row));
            if (ZuListBox::chevronDisclosure()) {
                g.setPen(QPen(text, 1.33));
                g.setBrush(Qt::NoBrush);
                g.drawPolyline(points);
            } else {
                g.setBrush(text);
                g.setPen(Qt::NoPen);
                g.drawPolygon(points);
            }
            g.restore();
        }
        // Without a hook this is false, and paint() then draws the plain text.
        return list_.CellTextPaint && list_.CellTextPaint(g, row, column, cell);
    }

    void drawPlainText(QPainter& g, const QModelIndex& index, const QRect& cell) const {
        // With a column offset of 20 and a row offset of 16, text in column 0 starts 38 pixels
        // into the cell; in other columns the row offset does not count.
        int left = list_.ColumnAlignmentOffset(index.column()) + 2;
        if (index.column() == 0) left += list_.CellAlignmentOffset(index.row());
        const QRect area = cell.adjusted(left, 0, -2, 0);
        QString text = index.data().toString();
        // The replacement comes before the eliding, so that the text really shown is the one
        // fitted to the cell.
        if (list_.CellShownText) text = list_.CellShownText(index.row(), index.column(), text);
        const QString shown =
            g.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, area.width()));
        g.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
    }

    ZuListBox& list_;
};

}  // namespace

// ---- Row colours ----

QColor ZuListBox::rowBackground(int row) const {
    // The range test comes first because paintEvent also asks for rows past the last, which must
    // never reach Selected().
    const bool selected = row >= 0 && row < RowCount() && Selected(row);
    if (useSystemColors) {
        if (selected) {
            // The system colours go by the window's focus widget, the theme colours below by the
            // list's own focused flag.
            const bool focusControl = window()->focusWidget() == this;
            return palette().color(focusControl ? QPalette::Active : QPalette::Inactive,
                                   QPalette::Highlight);
        }
        if (drawStripes && row % 2 == 1) return palette().color(QPalette::AlternateBase);
        return palette().color(QPalette::Base);
    }
    SkinColor::Color colour =
        useLowBarColor ? SkinColor::ListBarColorLow() : SkinColor::ListBarColor();
    // Stripes fall on the even rows here but on the odd ones in system colours. With
    // useLowBarColor set, both kinds of row end up in the low colour and no stripes show.
    if (drawStripes && row % 2 == 0) colour = SkinColor::ListBarColorLow();
    // Comes after the stripes so that a selection overrides them.
    if (drawSelection && selected) {
        colour = focused ? SkinColor::ListFontColor()
                         : SkinColor::hsv(SkinColor::hueOf(SkinColor::ListBarColorLow()), 0.2,
                                          SkinColor::valueOf(SkinColor::ListBackColor()) + 0.3);
    }
    return toQColor(colour);
}

QColor ZuListBox::cellTextColor(int row) const {
    const bool selectedFocused = focused && row >= 0 && row < RowCount() && Selected(row);
    if (useSystemColors) {
        if (darkAppearance(*this) || selectedFocused) return QColor(QRgb(0xFFFFFF));
        return QColor(QRgb(0x000000));
    }
    // A focused selection swaps the theme's pair: rowBackground fills with the list font colour,
    // and the text takes the list back colour.
    return toQColor(selectedFocused ? SkinColor::ListBackColor() : SkinColor::ListFontColor());
}

// ---- Check boxes and triangles ----

int ZuListBox::checkBoxInset(int columnOffset) {
    // Offsets up to 10 give an inset of 1; 20 gives 2.4, rounded to 2, and 30 gives 3.6, rounded
    // to 4.
    return static_cast<int>(std::lround(1.2 * std::max(1.0, 0.1 * columnOffset)));
}

// Draws the icon on white, then passes that image to DrawEmbossed to make the final picture on a
// transparent ground. Callers get a QImage by value, so it stays valid when the cache is emptied.
QImage ZuListBox::checkBoxPicture(bool checked, int columnOffset, int cellHeight,
                                  const QColor& colour) {
    // Drawn at twice the column's offset (the box's room), or twice the cell without one.
    const int side = columnOffset > 0 ? 2 * columnOffset : 2 * std::max(1, cellHeight);
    const CheckKey key{side, cellHeight, colour.rgb(), checked};
    auto& cache = checkCache();
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    // Emptied whole rather than entry by entry: the cache can reach 65 pictures, and the next miss
    // clears it first. This bounds it while row heights and colours change.
    if (cache.size() > 64) cache.clear();
    QImage work(side, side, QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::white);
    {
        QPainter p(&work);
        ZuButtonMod::DrawPDF(p, ZuIcons::iconData(checked ? "iCheckOn" : "iCheckOff"), QString());
    }
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is copied into the cache.
        QPainter p(&picture);
        const SkinColor::Color c = SkinColor::fromQColor(colour);
        ZuButtonMod::DrawEmbossed(p, work, c, c, 0x000000);
    }
    cache.emplace(key, picture);
    return picture;
}

// Systems from 11 on draw an open chevron, flatter than the filled triangle before them.
bool ZuListBox::chevronDisclosure() { return encodedecode::macOSVersion() >= 11; }

// Points are relative to the cell's top left corner. With a row height of 24 and an indent of 20,
// w is 8 and x0 is 9, so the closed filled triangle runs from (9, 8) to its tip at about (15.2,
// 12) and back to (9, 16).
QPolygonF ZuListBox::disclosureTriangle(int rowHeight, int indent, bool expanded) {
    // An odd height is rounded down to even, so that r / 2 is a whole pixel.
    const double r = rowHeight % 2 ? rowHeight - 1 : rowHeight;
    const double w = r < 20 ? r - 10 : 8;
    const bool chevron = chevronDisclosure();
    const double t = w * (chevron ? 0.588 : 0.777);
    const double x0 = indent - 7 - w / 2;
    const double y0 = r / 2 - w / 2 - (chevron ? 0.5 : 0);
    if (expanded) {
        const double x = x0 - 2.5, y = r / 2 - t / 2 + 0.5;
        return QPolygonF({QPointF(x, y), QPointF(x + w / 2, y + t), QPointF(x + w, y)});
    }
    return QPolygonF({QPointF(x0, y0), QPointF(x0 + t, y0 + w / 2), QPointF(x0, y0 + w)});
}

QImage ZuListBox::dragPicture(int row) const {
    int total = 0;
    for (int c = 0; c < columnCount(); ++c) total += columnWidth(c);
    // No wider than the list, and at least 1 because a QImage of zero width is null and cannot be
    // painted on.
    const int width = std::max(1, std::min(total, this->width()));
    QImage picture(width, RowHeight() + 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(toQColor(SkinColor::GlobalForeColor()));
    QPainter p(&picture);
    const QColor frame = toQColor(SkinColor::GlobalBarColor());
    p.setPen(frame);
    p.drawRect(0, 0, width - 1, picture.height() - 1);
    p.setFont(font());
    const int textHeight = p.fontMetrics().height();
    // The y of drawText is a baseline: a text height of 16 gives 22 + 2 - 8 = 16.
    const int y = static_cast<int>(std::ceil(textHeight * 1.33)) + 2 - textHeight / 2;
    int left = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const int w = columnWidth(c);
        if (w > 1) {
            const int x = left + (c == 0 ? 8 : 4);
            const QString text = p.fontMetrics().elidedText(Cell(row, c), Qt::ElideRight,
                                                            std::max(0, w - (x - left)));
            p.drawText(x, y, text);
        }
        // Advances for skipped columns too, so that the later ones keep their places.
        left += w;
    }
    return picture;
}

// The rows below the last get the row colours too, without check boxes.
void ZuListBox::paintEvent(QPaintEvent* event) {
    catchAll("ZuListBox.Paint", [this] {
        QPainter g(viewport());
        // At least 1, or the loop below would never reach the bottom.
        const int pitch = std::max(1, RowHeight());
        const int count = RowCount();
        int top = count > 0 ? rowViewportPosition(count - 1) + rowHeight(count - 1) : 0;
        // Row numbers run on from the last real row, so the stripes continue unbroken. With three
        // rows of 20 in a viewport 100 high, rows 3 and 4 are filled.
        for (int row = count; top < viewport()->height(); ++row, top += pitch)
            g.fillRect(QRect(0, top, viewport()->width(), pitch), rowBackground(row));
    });
    // Runs after the block above has ended its painter, since the base class opens its own on the
    // same viewport.
    QTableWidget::paintEvent(event);
}

// setItemDelegate does not take ownership; the parent given in the constructor does.
void ZuListBox::installPainting() { setItemDelegate(new ZuListBoxDelegate(*this)); }

// ---- Header ----

ZuListBoxHeader::ZuListBoxHeader(ZuListBox& list)
    : QHeaderView(Qt::Horizontal, &list), list_(list) {
    // A QHeaderView made by hand does not report section clicks until this is set.
    setSectionsClickable(true);
    setHighlightSections(false);
}

void ZuListBoxHeader::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    pointerInBand_ = true;
    viewport()->update();
    QHeaderView::mousePressEvent(event);
}

// Dragged above or below the band, the header loses its pressed colour; back in it, it has it
// again.
void ZuListBoxHeader::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_) followPointer(event->globalPosition().toPoint(), true);
    QHeaderView::mouseMoveEvent(event);
}

// Repaints only when a flag changes, not at every mouse move. Without a button down, both flags
// become false.
void ZuListBoxHeader::followPointer(const QPoint& global, bool buttonDown) {
    const double y = mapFromGlobal(global).y();
    const bool inBand = buttonDown && y >= 0 && y <= height();
    if (buttonDown == pressed_ && inBand == pointerInBand_) return;
    pressed_ = buttonDown;
    pointerInBand_ = inBand;
    viewport()->update();
}

void ZuListBoxHeader::mouseReleaseEvent(QMouseEvent* event) {
    // Must be cleared before resizingCheck, which resets the divider flag only while no button is
    // down.
    pressed_ = false;
    resizingCheck(-1);
    viewport()->update();
    QHeaderView::mouseReleaseEvent(event);
}

// Once set, the flag holds until the release, even if the pointer leaves the divider. With columns
// of 100 and 80 and no scrolling, x from 98 to 104 counts as the first divider and 178 to 184 as
// the second.
void ZuListBoxHeader::resizingCheck(int mouseX) {
    if (mouseX >= 0) {
        int edge = 0;
        for (int i = 0; i < count() && i < int(list_.colW.size()); ++i) {
            edge += list_.colW[static_cast<std::size_t>(i)];
            if (std::abs(offset() + mouseX - edge - 1) < 4) list_.resizing = true;
        }
    }
    if (!pressed_) list_.resizing = false;
}

QColor ZuListBoxHeader::fillColour() const {
    const SkinColor::Color bar = SkinColor::ListBarColor();
    const double h = SkinColor::hueOf(bar), s = SkinColor::saturationOf(bar),
                 v = SkinColor::valueOf(bar);
    if (pressed() && !list_.resizing) return toQColor(SkinColor::hsv(h, s - 0.1, v + 0.1));
    return toQColor(SkinColor::hsv(h, s, v - 0.05));
}

void ZuListBoxHeader::paintSection(QPainter* g, const QRect& rect, int logicalIndex) const {
    const bool painted = catchAll(
        "ZuListBox.HeaderBackgroundPaint",
        [&] {
            // Painting is what records the widths that resizingCheck adds up. at() throws for a
            // column without an entry, and the base class then paints the section.
            list_.colW.at(static_cast<std::size_t>(logicalIndex)) = rect.width();
            const_cast<ZuListBoxHeader*>(this)->resizingCheck(
                pressed_ ? mapFromGlobal(QCursor::pos()).x() : -1);
            paintBackground(*g, rect, logicalIndex);
            paintContent(*g, rect, logicalIndex);
            return true;
        },
        false);
    if (!painted) QHeaderView::paintSection(g, rect, logicalIndex);
}

void ZuListBoxHeader::paintBackground(QPainter& g, const QRect& rect, int column) const {
    g.fillRect(rect, fillColour());
    if (count() > 1 && column > 0) {
        QColor line = toQColor(SkinColor::ListFontColor());
        // 0xC6 is 198, which leaves an alpha of 57: a line about 22 percent opaque.
        line.setAlpha(255 - 0xC6);
        g.setPen(line);
        g.drawLine(rect.left(), rect.top() + 4, rect.left(), rect.bottom() - 2);
    }
}

void ZuListBoxHeader::paintContent(QPainter& g, const QRect& rect, int column) const {
    const int w = rect.width(), h = rect.height();
    const int direction = list_.ColumnSortDirection(column);
    // A zero markX means no chevron. In a column 100 wide the mark is centred at 89 with its left
    // arm at 86; the title, starting at 6 with 77 pixels of room, ends by 83.
    int markX = direction == 0 ? 0 : w - 11;
    int room = w - 11;
    if (column == list_.SortedColumn && markX != 0) {
        const int upper = h / 2, lower = h / 2 + 3;
        // Direction -1 puts the tip below the arms, so the chevron points down; any other nonzero
        // value points it up.
        const int tip = direction == -1 ? lower : upper, arms = direction == -1 ? upper : lower;
        g.setPen(
            QPen(toQColor(SkinColor::hsv(SkinColor::hueOf(SkinColor::ListFontColor()),
                                         SkinColor::saturationOf(SkinColor::ListFontColor()),
                                         SkinColor::valueOf(SkinColor::ListFontColor()) - 0.2)),
                 1));
        const int x = rect.left() + markX, y0 = rect.top();
        g.drawLine(x, y0 + tip, x - 3, y0 + arms);
        g.drawLine(x, y0 + tip, x + 3, y0 + arms);
        room = w - 23;
    }
    QFont font = list_.font();
    // A list font of 12 points gives 11 here, not 10, and one of 16 gives 14. A font sized in
    // pixels reports -1 and also lands on 11.
    font.setPointSize(std::clamp(list_.font().pointSize() - 2, 11, 20));
    g.setFont(font);
    g.setPen(toQColor(SkinColor::ListFontColor()));
    const QFontMetrics metrics(font);
    const QString title = model() ? model()->headerData(column, Qt::Horizontal).toString() : "";
    const int baseline = static_cast<int>((metrics.height() - 2) / 2.1 + h / 2.0);
    g.drawText(rect.left() + 6, rect.top() + baseline,
               metrics.elidedText(title, Qt::ElideRight, std::max(0, room)));
}
