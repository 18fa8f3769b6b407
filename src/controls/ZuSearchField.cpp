#include "controls/ZuSearchField.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "controls/ZuButton.h"
#include "controls/ZuButtonColours.h"
#include "core/CatchAll.h"

ZuSearchField::ZuSearchField(QWidget* parent)
    : QWidget(parent), input_(new QLineEdit(this)), magImage_(new ZuButtonMod::ZuButton(this)) {
    input_->setObjectName(QStringLiteral("input"));
    input_->setClearButtonEnabled(true);
    input_->setFrame(false);
    input_->installEventFilter(this);
    magImage_->setObjectName(QStringLiteral("MagImage"));
    magImage_->drawCaption = false;
    magImage_->pdf = QStringLiteral("iSearch");
    setFocusProxy(input_);
    updateColors();
    findTimer_.setSingleShot(true);
    findTimer_.setInterval(kFindDelayMs);
    connect(&findTimer_, &QTimer::timeout, this,
            [this] { catchAll("ZuSearchField.findTimer.Action", [this] { findNow(); }); });
    connect(input_, &QLineEdit::textChanged, this,
            [this] { catchAll("ZuSearchField.input.TextChange", [this] { findTimer_.start(); }); });
    connect(magImage_, &ZuButtonMod::ZuButton::MouseUp, this,
            [this] { catchAll("ZuSearchField.MagImage.MouseUp", [this] { popUpMenu(); }); });
}

void ZuSearchField::findNow() {
    findTimer_.stop();
    if (method) method(input_->text(), mode);
}

void ZuSearchField::chooseMode(const QString& entry) {
    mode = entry;
    if (!input_->text().isEmpty()) findNow();
}

void ZuSearchField::popUpMenu() {
    if (!menu) return;
    QAction* chosen = menu->exec(magImage_->mapToGlobal(QPoint(0, magImage_->height())));
    if (!chosen || chosen->isSeparator()) return;
    for (QAction* action : menu->actions()) action->setChecked(action == chosen);
    chooseMode(chosen->text());
}

void ZuSearchField::updateColors() {
    // The field sits on the header bar: the bar's lower colour behind the theme's text.
    QPalette shades = input_->palette();
    shades.setColor(QPalette::Base, QColor::fromRgb(ZuButtonMod::themeBarColourLow()));
    shades.setColor(QPalette::Text, QColor::fromRgb(ZuButtonMod::themeForeColour()));
    input_->setPalette(shades);
    magImage_->forceDraw = true;
    magImage_->update();
    update();
}

bool ZuSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != input_) return false;
    return catchAll("ZuSearchField.input.Event", [&] {
        switch (event->type()) {
            case QEvent::FocusIn:
                emit GotFocus();
                break;
            case QEvent::FocusOut:
                emit LostFocus();
                if (input_->text().isEmpty()) emit LostFocusEmpty();
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
                    findNow();
                    emit NextFocus();
                    return true;
                }
                break;
            }
            default:
                break;
        }
        return false;
    });
}

void ZuSearchField::resizeEvent(QResizeEvent*) {
    const int side = height();
    magImage_->setGeometry(0, 0, side, side);
    input_->setGeometry(side, 0, std::max(width() - side, 0), height());
}

void ZuSearchField::enterEvent(QEnterEvent*) {
    catchAll("ZuSearchField.MouseEnter", [this] { emit MouseEnter(); });
}

void ZuSearchField::leaveEvent(QEvent*) {
    catchAll("ZuSearchField.MouseExit", [this] { emit MouseExit(); });
}
