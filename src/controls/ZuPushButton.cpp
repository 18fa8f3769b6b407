#include "controls/ZuPushButton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "controls/ZuPushButtonV1.h"
#include "controls/ZuPushButtonV2.h"
#include "core/CatchAll.h"

ZuPushButton::ZuPushButton(QWidget* parent)
    : QWidget(parent), b1_(new ZuPushButtonV1(this)), b2_(new ZuPushButtonV2(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(84, 29);
    b1_->TextFont = QStringLiteral("System");
    b1_->TextSize = 12;
    b1_->Bold = true;
    // The inner buttons' events are the container's, whatever the window answers.
    connect(b1_, &ZuPushButtonV1::MouseDown, this, &ZuPushButton::MouseDown);
    connect(b1_, &ZuPushButtonV1::MouseUp, this, &ZuPushButton::MouseUp);
    connect(b2_, &ZuPushButtonV2::MouseDown, this, &ZuPushButton::MouseDown);
    connect(b2_, &ZuPushButtonV2::MouseUp, this, &ZuPushButton::MouseUp);
    placeInnerButtons();
}

ZuPushButton::ZuPushButton(const QString& caption, QWidget* parent) : ZuPushButton(parent) {
    setCaption(caption);
}

bool ZuPushButton::Bold() const { return b1_->Bold; }

// The platform button's title keeps the system's weight.
void ZuPushButton::setBold(bool on) {
    b1_->Bold = on;
    b1_->update();
}

void ZuPushButton::setCaption(const QString& caption) {
    mCaption_ = caption;
    if (b_) b_->SetCaption(caption);
    fitPlatformCaption();
    updateGeometry();
}

// The platform button's caption in the asked font, or smaller where that would be cut at the
// button's edges: the design's boxes were measured for the Mac's narrower system font.
void ZuPushButton::fitPlatformCaption() {
    QFont font = b2Font_.resolve(this->font());
    const int room = b2_->width() - captionMargin();
    if (mCaption_.isEmpty() || room <= 0 ||
        QFontMetrics(font).horizontalAdvance(mCaption_) <= room) {
        b2_->setFont(b2Font_);
        return;
    }
    int size = QFontInfo(font).pixelSize();
    font.setPixelSize(size);
    while (size > 7 && QFontMetrics(font).horizontalAdvance(mCaption_) > room)
        font.setPixelSize(--size);
    b2_->setFont(font);
}

// The platform button's own room around its caption: its frame and margins.
int ZuPushButton::captionMargin() const {
    QStyleOptionButton option;
    option.initFrom(b2_);
    option.text = mCaption_;
    constexpr int kWide = 400;
    const QSize whole =
        b2_->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(kWide, 16), b2_);
    return std::max(whole.width() - kWide, 0);
}

int ZuPushButton::captionWidth() const {
    QFont font = b2Font_.resolve(this->font());  // as asked: a fitted caption asks no less room
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(mCaption_) + 28;
}

QSize ZuPushButton::sizeHint() const { return {std::max(84, captionWidth()), 29}; }

void ZuPushButton::setDefault(bool on) {
    mDefault_ = on;
    if (b_) b_->setDefault(on);
}

int ZuPushButton::TextSize() const { return b1_->TextSize; }

void ZuPushButton::setTextSize(int size) {
    b1_->TextSize = size;
    b2Font_ = QFont();
    // The design's text sizes are Mac points, which are logical pixels here.
    if (size > 0) b2Font_.setPixelSize(size);
    fitPlatformCaption();
    b1_->update();
}

void ZuPushButton::setToggles(bool on) {
    mToggles_ = on;
    if (b_) b_->setToggles(on);
}

bool ZuPushButton::Value() {
    open();
    return b_->Value();
}

void ZuPushButton::setValue(bool on) {
    open();
    b_->setValue(on);
}

bool ZuPushButton::showsDrawn() const { return b_ == b1_; }

void ZuPushButton::retire(QWidget* inner) {
    inner->setEnabled(false);
    inner->hide();
    inner->setFocusPolicy(Qt::NoFocus);
}

void ZuPushButton::open() {
    if (b_) return;
    // The platform's button on light panels; the drawn one where the window asks for it.
    if (!darkMode && !V1Override) {
        b_ = b2_;
        retire(b1_);
    } else {
        b_ = b1_;
        retire(b2_);
    }
    b1_->CaptionPositionY = CaptionPositionY;
    if (mTextColor_) b1_->TextColor = *mTextColor_;
    if (mTextColorOn_) b1_->TextColorOn = *mTextColorOn_;
    placeInnerButtons();
    b_->setDefault(mDefault_);
    b_->setToggles(mToggles_);
    if (b_->DarkMode() != darkMode) {
        b_->setDarkMode(darkMode);
        // The drawn button takes the dark panel's theme colours at once.
        if (b_ == b1_) b1_->PerformAction();
    }
    b_->SetCaption(mCaption_);
    setFocusProxy(b_ == b1_ ? static_cast<QWidget*>(b1_) : b2_);
    emit Open();
}

void ZuPushButton::Push() {
    open();
    if (b_ == b1_)
        b1_->push();
    else
        b2_->click();
}

void ZuPushButton::placeInnerButtons() {
    b1_->setGeometry(rect());
    // The platform's button keeps its own height, two pixels in from the sides and the top
    // (at the top edge in a low container).
    b2_->setGeometry(2, height() < 25 ? 0 : 2, std::max(width() - 4, 0), 20);
    fitPlatformCaption();
}

void ZuPushButton::showEvent(QShowEvent* event) {
    catchAll("ZuPushButton.Open", [this] { open(); });
    QWidget::showEvent(event);
}

void ZuPushButton::resizeEvent(QResizeEvent*) {
    catchAll("ZuPushButton.Resize", [this] { placeInnerButtons(); });
}
