/*
 * Builds the offer window from the top down: the message is measured first, the buttons are placed
 * under it, and the fixed size follows from both. A button hands its choice to the callback and
 * leaves the window open; closing it is up to the owner. The window is registered for skin colour
 * changes from the end of its constructor until its destructor, and PerformAction recolours the
 * background on such a change.
 */
#include "mainwindow/startup/LibraryChoiceWindow.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"

namespace {

const QColor kText(178, 183, 194);
// Serves until PerformAction first replaces it with the skin's bar colour; the text colour is not
// changed there.
const QColor kBackground(16, 21, 38);
constexpr int kWidth = 560;
constexpr int kMargin = 20;
constexpr int kButtonHeight = 29;
constexpr int kGap = 8;

}  // namespace

// The dialog has no parent, so whoever makes it must see to its deletion. CustomizeWindowHint with
// the title hint alone asks for a title bar without the usual close button.
LibraryChoiceWindow::LibraryChoiceWindow(const libraryfile::ReadInPart& what,
                                         std::function<void(Choice)> answer)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      answer_(std::move(answer)) {
    setObjectName(QStringLiteral("libraryChoice"));
    setWindowTitle(QStringLiteral("Kelvara"));
    setModal(false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);

    message_ = new SkinColor::ZuLabelColor(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setTextColor(kText);
    QFont bold = message_->font();
    bold.setBold(true);
    message_->setFont(bold);
    message_->setText(what.message());
    const int textWidth = kWidth - 2 * kMargin;
    // Measured with the same bold font and width as the label, or the last lines could be cut off.
    // The height of 10000 only gives the wrapped text room to be measured in.
    const int textHeight =
        QFontMetrics(bold)
            .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, what.message())
            .height();
    message_->setGeometry(kMargin, 14, textWidth, textHeight + 4);
    message_->Open();

    // From the right: the first answer (the default) rightmost, as an alert's OK.
    const int top = message_->geometry().bottom() + 14;
    // Holds the right edge of the next button. It starts at 560 - 20 + 3 = 543: a first button of
    // 88 spans from 455 to 543, and after the gap of 8 the next one ends at 447.
    int right = kWidth - kMargin + 3;
    for (const Choice choice : what.choices()) {
        auto* button = new ZuPushButton(what.caption(choice), this);
        button->setObjectName(choice == Choice::MergeWithBackup ? QStringLiteral("merge")
                              : choice == Choice::TakeBackup    ? QStringLiteral("backup")
                                                                : QStringLiteral("keep"));
        button->setBold(true);
        button->setTextColor(SkinColor::fromQColor(kText));
        button->setTextColorOn(SkinColor::fromQColor(kText));
        // 88 is the least width; a longer caption widens its button and moves the following ones
        // further left.
        const int width = std::max(88, button->sizeHint().width());
        right -= width;
        button->setGeometry(right, top, width, kButtonHeight);
        right -= kGap;
        // The list is still empty only on the first pass, since each button is added at the end of
        // its own.
        if (buttons_.empty()) button->setDefault(true);
        connect(button, &ZuPushButton::MouseUp, this, [this, choice] {
            // The callback runs inside the button's own handler, so it must not delete this window
            // directly.
            catchAll("libraryChoice.button_MouseUp", [&] {
                if (answer_) answer_(choice);
            });
        });
        buttons_.emplace_back(choice, button);
    }
    setFixedSize(kWidth, top + kButtonHeight + 14);
    // Registered last, when the window's parts exist.
    SkinColor::AddColorReceiver(this);
}

// Without the removal, a later colour change would call a destroyed window.
LibraryChoiceWindow::~LibraryChoiceWindow() { SkinColor::RemoveColorReceiver(this); }

ZuPushButton* LibraryChoiceWindow::button(Choice choice) const {
    for (const auto& [offered, button] : buttons_)
        if (offered == choice) return button;
    return nullptr;
}

// Return answers with the default; Escape, like the window's close, answers nothing.
void LibraryChoiceWindow::keyPressEvent(QKeyEvent* event) {
    // Every key is accepted and none is passed to QDialog, whose own handling of Escape and Return
    // therefore does not run.
    event->accept();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !buttons_.empty())
        buttons_.front().second->Push();
}

void LibraryChoiceWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(SkinColor::toQColor(SkinColor::GlobalBorderColor()));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
    // reduced by 1 to keep the right and bottom edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LibraryChoiceWindow::PerformAction() {
    // The palette is copied, changed and set again, so its other colours stay as they are.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBarColor()));
    setPalette(palette);
    update();
}
