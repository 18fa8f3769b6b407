/*
 * Lays a search field over the right end of a bevelled header and passes their signals on to the
 * owner. The field's focus signals start the slides between narrow and wide, while
 * forceSearchResize() reaches the same two geometries in one jump, as every resize needs to keep
 * the field at the right edge. The header's caption offset is changed along with the field's
 * width, so both paths must set the two together.
 */
#include "controls/ZuSearchHeader.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <cstdint>
#include <iterator>

#include "controls/AnimationKit.h"
#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"

ZuSearchHeader::~ZuSearchHeader() {
    if (search_) search_->disconnect(this);
    if (header_) {
        header_->disconnect(this);
        // This callback captures this object and is no signal, so disconnect() does not cut it.
        header_->onMouseDown = nullptr;
    }
}

// header_ must stay declared before search_: members are built in that order, and the field takes
// the header as its parent.
ZuSearchHeader::ZuSearchHeader(QWidget* parent)
    : QWidget(parent), header_(new ZuBevelHeader(this)), search_(new ZuSearchField(header_)) {
    resize(304, 24);
    header_->setObjectName(QStringLiteral("header"));
    header_->setGeometry(0, 0, 304, 24);
    header_->fontName = QStringLiteral("System");
    header_->fontSize = 13;
    search_->setObjectName(QStringLiteral("search"));
    // A provisional place; the first resize event at width 304 moves the field to x 244, 60 wide.
    search_->setGeometry(254, 0, 50, 24);
    // The owner's handler is looked up at each press, so it can be assigned or replaced after
    // construction.
    header_->onMouseDown = [this](int x, int y) { return onMouseDown ? onMouseDown(x, y) : false; };
    connect(header_, &ZuBevelHeader::Action, this,
            [this] { catchAll("ZuSearchHeader.header.Action", [this] { emit Action(); }); });
    connect(search_, &ZuSearchField::GotFocus, this,
            [this] { catchAll("ZuSearchHeader.search.GotFocus", [this] { search_GotFocus(); }); });
    connect(search_, &ZuSearchField::LostFocusEmpty, this, [this] {
        catchAll("ZuSearchHeader.search.LostFocusEmpty", [this] { search_LostFocusEmpty(); });
    });
    connect(search_, &ZuSearchField::NextFocus, this,
            [this] { catchAll("ZuSearchHeader.search.NextFocus", [this] { emit NextFocus(); }); });
    // The close button steps aside while the pointer is over the field.
    connect(search_, &ZuSearchField::MouseEnter, this, [this] {
        catchAll("ZuSearchHeader.search.MouseEnter", [this] {
            // Only the header's flag is cleared; useCloseButton_ keeps the owner's choice for
            // MouseExit to restore.
            header_->closeButton = false;
            header_->update();
        });
    });
    connect(search_, &ZuSearchField::MouseExit, this, [this] {
        catchAll("ZuSearchHeader.search.MouseExit", [this] {
            header_->closeButton = useCloseButton_;
            header_->update();
        });
    });
}

void ZuSearchHeader::setCaption(const QString& caption) {
    header_->caption = caption;
    header_->update();
}

void ZuSearchHeader::setCloseButton(bool on) {
    useCloseButton_ = on;
    header_->closeButton = on;
    header_->update();
}

bool ZuSearchHeader::searchFocused() const {
    // The field hands its focus to its inner text field, so either may hold it.
    return search_->hasFocus() || search_->input()->hasFocus();
}

void ZuSearchHeader::forceSearchResize(bool force) {
    const bool wide = force || searchFocused() || !search_->input()->text().isEmpty();
    const int c = wide ? kWide : kNarrow;
    const int W = width();
    // Only x is compared: at width 304 it is 134 when wide and 244 when narrow. On a match the
    // caption offset is left alone too.
    if (search_->x() == W - c) return;
    search_->move(W - c, search_->y());
    search_->resize(c, search_->height());
    header_->setCaptionWidthOffset(wide ? kWide : 0);
}

// The slide takes one of its candidate curves, drawn from the program's shared generator.
void ZuSearchHeader::slideTo(int c, std::initializer_list<QEasingCurve> curves) {
    const QRect target(width() - c, search_->y(), c, search_->height());
    // The bounds are 0 and the last index, so a single curve gives 0 to 0.
    const auto pick = encodedecode::radman().InRange(0, std::int64_t(curves.size()) - 1);
    // The curves live in the caller's list, which ends with the calling statement; the pointer is
    // not valid beyond that.
    AnimationKit::Animate(search_, target, kSlideSeconds, std::data(curves) + pick);
}

void ZuSearchHeader::search_GotFocus() {
    // A field holding text counts as wide in forceSearchResize(), so it gets no slide, only the
    // menu icon below.
    if (search_->input()->text().isEmpty()) {
        header_->setCaptionWidthOffset(kWide);
        // An ease-out-quint curve, or one that overshoots the target before it settles.
        slideTo(kWide, {AnimationKit::bezier(0.23, 1.0, 0.32, 1.0),
                        AnimationKit::bezier(0.565, 1.49, 0.365, 1.14)});
    }
    search_->MagImage()->pdf = QStringLiteral("iSearchMenu");
    search_->MagImage()->update();
}

void ZuSearchHeader::search_LostFocusEmpty() {
    header_->setCaptionWidthOffset(0);
    slideTo(kNarrow, {AnimationKit::bezier(0.19, 1.0, 0.22, 1.0)});
    // Reached only when the field is left empty; one left with text keeps the menu icon and its
    // width.
    search_->MagImage()->pdf = QStringLiteral("iSearch");
    search_->MagImage()->update();
    emit LostFocusEmpty();
}

void ZuSearchHeader::updateColors() {
    header_->repaint();
    search_->updateColors();
}

void ZuSearchHeader::resizeEvent(QResizeEvent*) {
    catchAll("ZuSearchHeader.Resized", [this] {
        header_->setGeometry(0, 0, width(), height());
        // Without force, the field's focus and text decide the width again at the new right edge.
        forceSearchResize(false);
    });
}

void ZuSearchHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuSearchHeader.MouseDown", [&] {
        if (onMouseDown) onMouseDown(at.x(), at.y());
    });
}
