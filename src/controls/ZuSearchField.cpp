#include "controls/ZuSearchField.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "controls/MenuChoice.h"
#include "controls/PlaylistPaneHost.h"
#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuListServices.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "platform/text/DeliveredKeyText.h"

namespace {

// The clear button: a disc in the bar colour with a cross in the list's font colour. A
// release anywhere after a press on it empties the field.
class ClearButton final : public QWidget {
  public:
    explicit ClearButton(ZuSearchField& field) : QWidget(&field), field_(field) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        catchAll("ZuSearchField.clearButt.Paint", [this] {
            QPainter g(this);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(Qt::NoPen);
            g.setBrush(SkinColor::toQColor(SkinColor::ListBarColor()));
            g.drawEllipse(rect());
            g.setPen(QPen(SkinColor::toQColor(SkinColor::ListFontColor()), 2));
            const int w = width(), h = height();
            g.drawLine(3, 3, w - 5, h - 5);
            g.drawLine(w - 5, 3, 3, h - 5);
        });
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent*) override {
        catchAll("ZuSearchField.clearButt.MouseUp", [this] { field_.findClear(false); });
    }

  private:
    ZuSearchField& field_;
};

// The border line of a focused field: white, unless the fill is white already.
QColor focusedBorder() {
    const SkinColor::Color fill = SkinColor::ListFontColor();
    if (SkinColor::redOf(fill) > 250 && SkinColor::greenOf(fill) > 250 &&
        SkinColor::blueOf(fill) > 250) {
        return SkinColor::toQColor(SkinColor::hsv(
            SkinColor::hueOf(fill), SkinColor::saturationOf(fill), SkinColor::valueOf(fill) - 0.4));
    }
    return Qt::white;
}

// The text colour: the list's lower bar colour, never pure black or white.
QColor inputTextColour() {
    SkinColor::Color c = SkinColor::ListBarColorLow() & 0xFFFFFF;
    if (c == 0x000000) c = 0x000001;
    if (c == 0xFFFFFF) c = 0xFFFFFE;
    return SkinColor::toQColor(c);
}

QString searchAll() { return TR::TRSearch() + QStringLiteral(" All"); }

}  // namespace

ZuSearchField::ZuSearchField(QWidget* parent)
    : QWidget(parent),
      input_(new myEditField(this)),
      clearButt_(new ClearButton(*this)),
      magImage_(new ZuButtonMod::ZuButton(this)) {
    input_->setObjectName(QStringLiteral("input"));
    input_->setFrame(false);
    QFont plain12 = QApplication::font();  // the system font, 12 points, plain
    plain12.setPointSize(12);
    plain12.setBold(false);
    plain12.setItalic(false);
    input_->setFont(plain12);
    input_->setPlaceholderText(TR::TRSearch());
    input_->installEventFilter(this);
    input_->hide();
    clearButt_->setObjectName(QStringLiteral("clearButt"));
    clearButt_->hide();
    magImage_->setObjectName(QStringLiteral("MagImage"));
    magImage_->drawCaption = false;
    magImage_->pdf = QStringLiteral("iSearch");
    magImage_->darkMode = true;
    magImage_->inverse = true;
    magImage_->setFocusPolicy(Qt::NoFocus);
    // Tab brings the keys to the field, a click does not: the toolkit would hand them to the
    // container before the press reached the magnifier or the clear button, which then found
    // the field already open (the magnifier popped up its menu, which took the letters typed
    // next, and the clear button emptied a field left open). Each press opens the field itself
    // where that is wanted.
    setFocusPolicy(Qt::TabFocus);
    updateColors();
    findTimer_.setSingleShot(true);
    findTimer_.setInterval(kFindDelayMs);
    connect(&findTimer_, &QTimer::timeout, this,
            [this] { catchAll("ZuSearchField.findTimer.Action", [this] { findNow(); }); });
    connect(input_, &QLineEdit::textChanged, this,
            [this] { catchAll("ZuSearchField.input.TextChange", [this] { input_TextChange(); }); });
    connect(magImage_, &ZuButtonMod::ZuButton::MouseDown, this, [this] {
        catchAll("ZuSearchField.MagImage.MouseDown", [this] { MagImage_MouseDown(); });
    });
}

ZuSearchField::~ZuSearchField() { input_->removeEventFilter(this); }

bool ZuSearchField::inputFocused() const { return input_->hasFocus(); }

void ZuSearchField::findNow() {
    catchAll("ZuSearchField.findNow", [this] {
        findTimer_.stop();
        if (!method) throw NilObjectException(QStringLiteral("the search field's method"));
        method(input_->text(), mode);
    });
}

void ZuSearchField::chooseMode(const QString& entry) {
    mode = entry;
    setCueText(mode);
    if (!input_->text().isEmpty()) findNow();
}

void ZuSearchField::setCueText(const QString& text) { input_->setPlaceholderText(text); }

QString ZuSearchField::firstModeOfMenu() const {
    if (!menu) return {};
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) return action->text();
    return {};
}

void ZuSearchField::focusInput() {
    input_->show();
    input_->setFocus(Qt::MouseFocusReason);
}

void ZuSearchField::collapse() {
    input_->hide();
    borderShown_ = false;
    update();
}

void ZuSearchField::input_GotFocus() {
    if ((mode.isEmpty() || input_->text().isEmpty()) && menu) {
        mode = firstModeOfMenu();
        setCueText(mode);
    }
    PlaylistPaneHost& host = Seam<PlaylistPaneHost>::get();
    PaneSelection& selection = host.selection();
    selection.ksel = 4;
    borderShown_ = true;
    borderFocused_ = true;
    update();
    selection.currentSelectedRecord = 0;
    selection.multiSelectList = nullptr;
    host.refreshButtons();
    input_->selectAll();
    emit GotFocus();
    updateColors();
    input_->show();
}

void ZuSearchField::input_LostFocus() {
    Seam<PlaylistPaneHost>::get().selection().ksel = 0;
    // Disabled and at once enabled again, which ends the field's editing of its text.
    input_->setEnabled(false);
    input_->setEnabled(true);
    const bool empty = input_->text().isEmpty();
    if (empty && clearButt_->isHidden()) {
        input_->setCursorPosition(0);
        emit LostFocusEmpty();
    }
    borderFocused_ = false;
    update();
    if (empty) collapse();
    emit LostFocus();
}

bool ZuSearchField::input_KeyDown(int key, const QString& text) {
    const bool empty = input_->text().isEmpty();
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && empty) return true;
    if (key == Qt::Key_Tab) {
        emit NextFocus();
        return true;
    }
    ZuListHost& keys = Seam<ZuListHost>::get();
    if (keys.hotKeyHeld()) {
        keys.playHotKey(keytext::delivered(key, text));
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!empty) findNow();
        emit NextFocus();
        return true;
    }
    return false;
}

void ZuSearchField::input_TextChange() {
    const bool empty = input_->text().isEmpty();
    if (inputFocused()) {
        findTimer_.start();
    } else if (empty && clearButt_->isHidden()) {
        input_->setCursorPosition(0);
    }
    // Text put in by the program while the field is collapsed shows only the clear button;
    // the field opens when it gains the focus.
    clearButt_->setVisible(!empty);
}

void ZuSearchField::MagImage_MouseDown() {
    if (input_->isHidden()) {
        focusInput();
        return;
    }
    if (!inputFocused() && input_->text().isEmpty()) return;
    focusInput();
    popUpMenu();
}

void ZuSearchField::popUpMenu() {
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        action->setCheckable(!action->isSeparator());
        action->setChecked(action->text() == mode);
    }
    QAction* chosen = menuchoice::exec(*menu, QCursor::pos());  // at the pointer
    if (!chosen || chosen->isSeparator()) return;
    chooseMode(chosen->text());
}

void ZuSearchField::findClear(bool takeFocus) {
    catchAll("ZuSearchField.findClear", [&] {
        if (!input_->text().isEmpty()) {
            input_->clear();
            clearButt_->hide();
            findNow();
            setCueText(mode);
        } else if (!menu) {
            // A field made without its mode menu is a fault of its owner, told as one.
            throw NilObjectException(QStringLiteral("the search field's menu"));
        } else if (firstModeOfMenu() == searchAll() && inputFocused()) {
            // The library's field: the whole library or the list on show.
            mode =
                mode.isEmpty() || mode == searchAll() ? QStringLiteral("Filter List") : searchAll();
            setCueText(mode);
        }
        if (inputFocused()) return;
        if (takeFocus) {
            focusInput();
            return;
        }
        collapse();
        emit NextFocus();
        emit LostFocusEmpty();
    });
}

void ZuSearchField::updateColors() {
    QPalette shades = input_->palette();
    shades.setColor(QPalette::Base, SkinColor::toQColor(SkinColor::ListFontColor()));
    shades.setColor(QPalette::Text, inputTextColour());
    input_->setPalette(shades);
    clearButt_->update();
    magImage_->forceDraw = true;
    magImage_->update();
    update();
}

bool ZuSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != input_) return false;
    return catchAll("ZuSearchField.input.Event", [&] {
        switch (event->type()) {
            // A menu that opens over the field (the menu bar's Edit menu, the mode menu) only
            // borrows the keyboard: the field stays open and keeps its text and selection, so
            // that Edit > Paste finds it, also when it is empty.
            case QEvent::FocusIn:
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                    input_GotFocus();
                return false;
            case QEvent::FocusOut:
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                    input_LostFocus();
                return false;
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (!input_KeyDown(key->key(), key->text())) return false;
                key->accept();
                return true;
            }
            case QEvent::MouseButtonPress:
                // The first click into the field selects its text instead of placing the caret.
                if (inputFocused()) return false;
                focusInput();
                return true;
            case QEvent::Enter:
                input_->setCursor(Qt::IBeamCursor);
                return false;
            default:
                return false;
        }
    });
}

void ZuSearchField::focusInEvent(QFocusEvent*) {
    // The field takes the focus only to hand it to its text field, shown for it.
    catchAll("ZuSearchField.GotFocus", [this] { focusInput(); });
}

void ZuSearchField::mousePressEvent(QMouseEvent* event) {
    catchAll("ZuSearchField.MouseDown", [this] { focusInput(); });
    event->accept();
}

void ZuSearchField::resizeEvent(QResizeEvent*) {
    // At 170 x 24: border 30..168, text 50..150, clear button at 151, magnifier at 34.
    const int W = width();
    magImage_->setGeometry(34, 4, 16, 16);
    input_->setGeometry(50, 4, std::max(W - 70, 0), 17);
    clearButt_->setGeometry(W - 19, 5, 14, 14);
}

void ZuSearchField::paintEvent(QPaintEvent*) {
    if (!borderShown_) return;
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(
        borderFocused_ ? focusedBorder() : SkinColor::toQColor(SkinColor::GlobalBackColor()), 1));
    g.setBrush(SkinColor::toQColor(SkinColor::ListFontColor()));
    g.drawRoundedRect(QRectF(30.5, 2.5, std::max(width() - 32, 0) - 1, 19), 4, 4);
}

void ZuSearchField::enterEvent(QEnterEvent*) {
    catchAll("ZuSearchField.MouseEnter", [this] { emit MouseEnter(); });
}

void ZuSearchField::leaveEvent(QEvent*) {
    catchAll("ZuSearchField.MouseExit", [this] { emit MouseExit(); });
}
