#include "logging/logwindow/LogListView.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "controls/PadHotKeys.h"
#include "core/CatchAll.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogRowColours.h"

namespace logwindow {

namespace {

// Paints a cell whole: its row's background, then its text in the row's text colour.
class LogCellPainter final : public QStyledItemDelegate {
  public:
    explicit LogCellPainter(LogListView& view) : QStyledItemDelegate(&view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool focused = view_.hasFocus();
        const LogListModel& model = *view_.logModel();
        SkinColor::Color background = SkinColor::ListBarColor();
        catchAll("log1.logbox.CellBackgroundPaint", [&] {
            background = logRowBackground(row, selected, focused, model.isEvent(row));
        });
        painter->fillRect(option.rect, SkinColor::toQColor(background));
        SkinColor::Color text = SkinColor::ListFontColor();
        catchAll("log1.logbox.CellTextPaint",
                 [&] { text = model.textColour(row, selected && focused); });
        painter->setPen(SkinColor::toQColor(text));
        const QRect area = option.rect.adjusted(LogListView::kTextOffset, 0, 0, 0);
        painter->setFont(option.font);
        const QString shown =
            LogListView::cellText(option.font, index.data().toString(), area.width());
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

  private:
    LogListView& view_;
};

}  // namespace

QString LogListView::cellText(const QFont& font, const QString& text, int width) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QFont LogListView::headingFont(const QHeaderView& header, const QString& heading, int width) {
    QFont font = header.font();
    int pixels = QFontInfo(font).pixelSize();
    const auto needed = [&] {
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.text = heading;
        option.fontMetrics = QFontMetrics(font);
        return header.style()
            ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
            .width();
    };
    while (pixels > 7 && needed() > width) font.setPixelSize(--pixels);
    return font;
}

LogListView::LogListView(LogListModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    setItemDelegate(new LogCellPainter(*this));
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    FloatScroll = new ZuFloatingScrollBar(this);
    FloatScroll->myList = this;
    FloatScroll->hide();
    // The list scrolled by keys, the wheel or a new selection: the bar follows and shows.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FloatScrollRefresh(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        FloatScrollRefresh();
        if (window()->isVisible()) FloatScroll->ShowMe();
    });
    model->headingFontOf = [this](int section) {
        return headingFont(*horizontalHeader(),
                           model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(),
                           columnWidth(section));
    };
}

// Below the last row the stripes go on to the bottom of the list.
void LogListView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    const int rows = model_->rowCount();
    const int height = verticalHeader()->defaultSectionSize();
    int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    for (int row = rows; top < viewport()->height(); ++row, top += height)
        painter.fillRect(QRect(0, top, viewport()->width(), height),
                         SkinColor::toQColor(logRowBackground(row, false, false, false)));
}

void LogListView::placeFloatScroll() {
    const QScrollBar* across = horizontalScrollBar();
    FloatScroll->MoveUpdate(*this, horizontalHeader()->height(),
                            across && across->isVisible() ? across->height() : 0);
}

void LogListView::FloatScrollRefresh() {
    const QScrollBar* rows = verticalScrollBar();
    FloatScroll->setMinimum(0);
    FloatScroll->setMaximum(rows->maximum());
    FloatScroll->setPageStep(rows->pageStep());
    if (FloatScroll->value() != rows->value()) FloatScroll->setValue(rows->value());
}

void LogListView::scrollBarMoved(int value, bool now) {
    verticalScrollBar()->setValue(value);
    if (now) viewport()->repaint();
}

// Not for a list out of view or too small to carry it.
bool LogListView::scrollBarMayShow() const {
    return window()->isVisible() && width() >= 10 && height() >= 10;
}

void LogListView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFloatScroll();
    FloatScrollRefresh();
}

// Near the right edge the bar fades in with its channel; elsewhere it fades out.
void LogListView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        const QPoint at = viewport()->mapTo(this, event->position().toPoint());
        FloatScroll->PointerMoved(at.x(), width());
    }
    QTableView::mouseMoveEvent(event);
}

void LogListView::leaveEvent(QEvent* event) {
    QTableView::leaveEvent(event);
    FloatScroll->PointerLeft();
}

// With the grave accent key held a key plays its pad; otherwise the list takes only the keys
// that move its selection, and every other key goes on to its window. The list searches
// nothing by a typed letter: a search would move the selection, and with it the main window's
// current track, and would take the keys the window answers.
void LogListView::keyPressEvent(QKeyEvent* event) {
    if (catchAll(
            "log1.logbox.KeyDown", [&] { return padhotkeys::played(*event); }, false)) {
        event->accept();
        return;
    }
    if (!movesSelection(*event)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool LogListView::movesSelection(const QKeyEvent& event) {
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

void LogListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
    emit focusChanged(true);
}

void LogListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
    emit focusChanged(false);
}

}  // namespace logwindow
