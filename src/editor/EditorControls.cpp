#include "editor/EditorControls.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "core/CatchAll.h"
#include "platform/text/DeliveredKeyText.h"

// ---- EditorField ----

EditorField::EditorField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &EditorField::textChangedHere);
    connect(this, &QLineEdit::selectionChanged, this, &EditorField::SelChange);
    connect(this, &QLineEdit::cursorPositionChanged, this, &EditorField::SelChange);
}

void EditorField::textChangedHere(const QString& text) {
    if (text.contains(u'\r') || text.contains(u'\n')) {
        QString clean = text;
        clean.replace(QStringLiteral("\r\n"), QStringLiteral("\t"));
        clean.replace(u'\r', u'\t');
        clean.replace(u'\n', u'\t');
        setText(clean);  // raises TextChange with the clean text
        return;
    }
    emit TextChange();
}

void EditorField::setEntryPattern(const QString& pattern) {
    if (pattern.isEmpty()) {
        setValidator(nullptr);
        return;
    }
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void EditorField::setFixedMask(const QString& mask) {
    setValidator(nullptr);
    setInputMask(mask);
}

QString EditorField::text() const {
    const QString shown = QLineEdit::text();
    if (inputMask().isEmpty()) return shown;
    const bool anyDigit =
        std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
    return anyDigit ? shown : QString();
}

int EditorField::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int EditorField::selLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void EditorField::setSelection(int start, int length) {
    // Places count in the text as shown, a masked field's empty places and separators too.
    const int size = int(displayText().size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (length == 0) {
        deselect();
        setCursorPosition(start);
    } else {
        QLineEdit::setSelection(start, length);
    }
}

void EditorField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    hasFocus_ = true;
    if (!clickedFocus && event->reason() != Qt::MouseFocusReason) selectAllFromStart();
    emit GotFocus();
}

void EditorField::selectAllFromStart() {
    const int length = static_cast<int>(displayText().size());
    QLineEdit::setSelection(length, -length);
}

void EditorField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    hasFocus_ = false;
    clickedFocus = false;  // the next keyboard visit selects the whole text again
    deselect();
    emit SelChange();
    emit LostFocus();
}

QString keyText(int key, const QString& text) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return keytext::delivered(key, {});  // 28 to 31, as a Mac keyboard types them
        case Qt::Key_Return:
            return QString(QChar(13));
        case Qt::Key_Enter:
            return QString(QChar(3));
        case Qt::Key_Escape:
            return QString(QChar(27));
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QString(QChar(9));
        default:
            return text;
    }
}

namespace {

// A modifier pressed alone is no key of its own to the handlers: it only changes the next.
bool modifierAlone(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

}  // namespace

void EditorField::keyPressEvent(QKeyEvent* event) {
    if (modifierAlone(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool taken = catchAll(
        "EditorField.KeyDown",
        [&] { return keyDown && keyDown(keyText(event->key(), event->text())); }, false);
    if (taken) {
        event->accept();
        return;
    }
    if (!inputMask().isEmpty()) keepPlacesForNonDigit(event->text());
    QLineEdit::keyPressEvent(event);
}

void EditorField::keepPlacesForNonDigit(const QString& typed) {
    // A masked field clears its selected places before it takes a character; a separator
    // typed where the caret already passed it, or a letter, then clears a digit and puts
    // nothing in its place. Such a key meets the caret alone: a separator steps over its
    // place, anything else is dropped, and the digits stay.
    if (!hasSelectedText() || typed.size() != 1 || !typed.front().isPrint() ||
        typed.front().isDigit())
        return;
    const QSignalBlocker quiet(this);  // the caret's move is no selection of the operator's
    const int start = selectionStart();
    deselect();
    setCursorPosition(start);
}

void EditorField::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) emit KeyUp(keyText(event->key(), event->text()));
}

void EditorField::mousePressEvent(QMouseEvent* event) {
    if (!hasFocus_) clickedFocus = true;
    const QPoint at = event->position().toPoint();
    const bool taken = catchAll(
        "EditorField.MouseDown", [&] { return mouseDown && mouseDown(at.x(), at.y()); }, false);
    if (taken) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void EditorField::enterEvent(QEnterEvent* event) {
    QLineEdit::enterEvent(event);
    emit MouseEnter();
}

void EditorField::leaveEvent(QEvent* event) {
    QLineEdit::leaveEvent(event);
    emit MouseExit();
}

// ---- EditorTabs ----

// Each title's width plus 20, as the design measures it in the system font, and never less
// than the tab needs to draw its title whole inside its own padding in the bar's font.
QSize EditorTabs::tabSizeHint(int index) const {
    constexpr int kTitleMargin = 20;
    QString title = tabText(index);
    title.replace(QStringLiteral("&&"), QStringLiteral("&"));  // as the segment shows it
    const QFontMetrics system(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const QSize whole = QTabBar::tabSizeHint(index);
    return {std::max(system.horizontalAdvance(title) + kTitleMargin, whole.width()),
            whole.height()};
}

// ---- EditorArea ----

EditorArea::EditorArea(QWidget* parent) : myEditArea(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &EditorArea::TextChange);
}

void EditorArea::setText(const QString& text) {
    if (toPlainText() != text) setPlainText(text);
}

// ---- UpDownArrows ----

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(300);
        b->setAutoRepeatInterval(17);  // about a tick: the handlers pace the steps themselves
        b->setAutoRaise(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, &UpDownArrows::Up);
    connect(down_, &QToolButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

// ---- EditorDatePicker ----

EditorDatePicker::EditorDatePicker(Shows shows, QWidget* parent)
    : QDateTimeEdit(parent), shows_(shows) {
    setDisplayFormat(shows == Shows::Day ? QStringLiteral("yyyy-MM-dd")
                                         : QStringLiteral("HH:mm:ss"));
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCalendarPopup(false);
    setDateValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &EditorDatePicker::edited);
}

void EditorDatePicker::setDateValue(const QDateTime& value) {
    value_ = value;
    settingFromCode_ = true;
    setDateTime(value);
    settingFromCode_ = false;
}

void EditorDatePicker::edited(const QDateTime& shown) {
    if (settingFromCode_) return;
    // Only the date or the time the picker shows changes; the other stays as it was set.
    if (shows_ == Shows::Day) {
        value_.setDate(shown.date());
    } else {
        value_.setTime(shown.time());
    }
    emit Action();
}

void EditorDatePicker::focusOutEvent(QFocusEvent* event) {
    QDateTimeEdit::focusOutEvent(event);
    emit FocusLost();
}

// ---- ImageWell ----

ImageWell::ImageWell(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignCenter);
}

void ImageWell::setImage(const QPixmap& picture) {
    hasImage_ = true;
    setPixmap(picture);
    repaint();
}

void ImageWell::clearImage() {
    hasImage_ = false;
    clear();
    repaint();
}

void ImageWell::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
    QLabel::mousePressEvent(event);
}

// ---- ChapterList ----

namespace {

// Paints the owner's background of a cell, and the cell's text over it without the list's
// own selection or row backgrounds where the owner paints one.
class ChapterCellDelegate final : public QStyledItemDelegate {
  public:
    explicit ChapterCellDelegate(ChapterList& list) : QStyledItemDelegate(&list), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QColor fill =
            list_.cellBackground ? list_.cellBackground(index.row(), selected) : QColor();
        if (!fill.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, fill);
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_Selected;
        plain.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, plain, index);
    }

  private:
    ChapterList& list_;
};

}  // namespace

ChapterList::ChapterList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setDragEnabled(false);
    setItemsExpandable(false);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setColumnWidth(0, 28);
    setItemDelegate(new ChapterCellDelegate(*this));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DoubleClick(); });
}

int ChapterList::listIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void ChapterList::setListIndex(int row) {
    if (row < 0 || row >= topLevelItemCount()) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(topLevelItem(row));
    topLevelItem(row)->setSelected(true);
}

QString ChapterList::cell(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void ChapterList::setCell(int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

void ChapterList::addRow(const QString& number, const QString& time) {
    addTopLevelItem(new QTreeWidgetItem(QStringList{number, time}));
}
