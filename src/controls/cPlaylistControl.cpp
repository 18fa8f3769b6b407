/*
 * Assembles a list pane: a search header on top, two lists sharing the space in the middle, and a
 * footer with the rows button, a busy wheel and a warning mark. Which list counts as the current
 * one is read from the widgets' hidden state and not kept in a separate flag. View, playlist and
 * category names and the sort order come in through setters that each rebuild the header's
 * caption. Children are made first because wiring, layout and colouring all use them, and the
 * opening work runs once, when the pane is first shown or opened by a direct call.
 */
#include "controls/cPlaylistControl.h"

#include <QProgressBar>
#include <QStyle>
#include <utility>

#include "controls/PlaylistPaneHost.h"
#include "controls/SkinColor.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuButton.h"
#include "controls/ZuButtonColours.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuSearchHeader.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"

namespace {

constexpr int kBarHeight = 24;

}  // namespace

cPlaylistControl::cPlaylistControl(QWidget* parent) : QWidget(parent) {
    resize(300, 364);
    createChildren();
    wireLists();
    // Qt holds back the resize event of a widget that is not yet shown, so the first layout is
    // asked for here.
    layoutChildren();
    updateColors();
}

void cPlaylistControl::createChildren() {
    header_ = new ZuSearchHeader(this);
    header_->setObjectName(QStringLiteral("header"));
    header_->setCloseButton(false);
    list_ = new PaneList(this);
    list_->setObjectName(QStringLiteral("list"));
    listFiltered_ = new PaneList(this);
    listFiltered_->setObjectName(QStringLiteral("listFiltered"));
    listFiltered_->hide();
    // listFiltered_Open: the filtered list is never a play queue.
    listFiltered_->isPlaylist = false;
    listFiltered_->dragType = QStringLiteral("plst");
    footer_ = new ZuBevelHeader(this);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->closeButton = false;
    footer_->flip = true;
    footer_->fontSize = 12;
    rowsDisplayedPlist_ = new ZuButtonMod::ZuButton(footer_);
    rowsDisplayedPlist_->setObjectName(QStringLiteral("rowsDisplayedPlist"));
    rowsDisplayedPlist_->drawCaption = false;
    rowsDisplayedPlist_->Bold = true;
    rowsDisplayedPlist_->Font = QStringLiteral("System");
    // rowsDisplayedPlist_Open
    rowsDisplayedPlist_->pdf = rowsIconOf(1);
    rowsDisplayedPlist_->darkMode = true;
    rowsDisplayedPlist_->inverse = true;
    auto* wheel = new QProgressBar(footer_);
    // An empty range turns the progress bar into a busy indicator that shows no amount done.
    wheel->setRange(0, 0);
    wheel->setTextVisible(false);
    progressWheel_ = wheel;
    progressWheel_->setObjectName(QStringLiteral("ProgressWheel1"));
    progressWheel_->hide();
    reportWarning_ = new SkinColor::ZuLabelColor(footer_);
    reportWarning_->setObjectName(QStringLiteral("ReportWarning"));
    reportWarning_->setText(QStringLiteral("⚠"));
    reportWarning_->hide();

    header_->search()->method = [this](const QString& text, const QString& mode) {
        Find(text, mode);
    };
    header_->onMouseDown = [this](int x, int y) {
        return catchAll(
            "cPlaylistControl.header.MouseDown", [&] { return header_MouseDown(x, y); }, false);
    };
    connect(header_, &ZuSearchHeader::Action, this,
            [this] { catchAll("cPlaylistControl.header.Action", [this] { emit Action(); }); });
    connect(header_, &ZuSearchHeader::NextFocus, this, [this] {
        catchAll("cPlaylistControl.header.NextFocus", [this] { header_NextFocus(); });
    });
    // Header and footer both lead to the pane's one Action signal, so a listener cannot tell which
    // bar it came from.
    connect(footer_, &ZuBevelHeader::Action, this,
            [this] { catchAll("cPlaylistControl.footer.Action", [this] { emit Action(); }); });
    connect(rowsDisplayedPlist_, &ZuButtonMod::ZuButton::MouseUp, this, [this] {
        catchAll("cPlaylistControl.rowsDisplayedPlist.MouseUp",
                 [this] { rowsDisplayedPlist_MouseUp(); });
    });
    // The pane's event filter sees the warning mark's events before the label does.
    reportWarning_->installEventFilter(this);
}

// Tests isHidden and not isVisible, because both lists count as not visible while the pane itself
// is off screen. The main list wins if both are shown and is also the fallback if both are hidden,
// so the result is never null after construction.
PaneList* cPlaylistControl::listVisible() const {
    if (!list_->isHidden()) return list_;
    if (!listFiltered_->isHidden()) return listFiltered_;
    return list_;
}

bool cPlaylistControl::listFilteredVisible() { return !listFiltered_->isHidden(); }

void cPlaylistControl::setViewName(const QString& name) {
    viewName_ = name;
    updateCaption();
    // The name is matched, ignoring case, against the translated titles, so it has to be passed in
    // the interface language. Any other view takes the close button away again.
    header_->setCloseButton(name.compare(TR::TRRequests(), Qt::CaseInsensitive) == 0 ||
                            name.compare(TR::TRDuplicates(), Qt::CaseInsensitive) == 0);
}

void cPlaylistControl::setPlaylistName(const QString& name) {
    playlistName_ = name;
    updateCaption();
}

void cPlaylistControl::setCategoryName(const QString& name) {
    categoryName_ = name;
    updateCaption();
}

QString cPlaylistControl::SortOrder() const { return list_->sortOrder; }

// Both lists get the order so that they stay in step; the getter reads the main list alone.
void cPlaylistControl::SortOrder(const QString& order) {
    list_->sortOrder = order;
    listFiltered_->sortOrder = order;
    updateCaption();
}

// The main list decides the form, even while the filtered one is showing. For a playlist, view
// "Queue" and name "Evening" give "Queue: Evening", and an empty view name gives just "Evening".
// Otherwise a category replaces the view name, so category "Jazz" with order "Artist" gives “Jazz”
// Artist. A change of isPlaylist shows only after another call.
void cPlaylistControl::updateCaption() {
    QString caption = viewName_;
    if (list_->isPlaylist) {
        if (!playlistName_.isEmpty()) {
            if (!caption.isEmpty()) caption += QStringLiteral(": ");
            caption += playlistName_;
        }
    } else {
        if (!categoryName_.isEmpty())
            caption = QStringLiteral("“") + categoryName_ + QStringLiteral("”");
        if (!SortOrder().isEmpty()) caption += QLatin1Char(' ') + SortOrder();
    }
    header_->setCaption(caption);
}

void cPlaylistControl::updateColors() {
    footer_->repaint();
    header_->updateColors();
    list_->fontcolor = SkinColor::ListFontColor();
    list_->requestsColor = SkinColor::ListFontRequestColor();
    list_->backColorHi = SkinColor::ListBarColor();
    list_->backColorLow = SkinColor::ListBarColorLow();
    list_->backColorSpacer = SkinColor::ListBackColor();
    // The wheel sits on the footer, which is drawn in the list font colour: a light footer
    // takes the light look, a dark one the dark look.
    if (encodedecode::macOSVersion() >= 10.14) {
        // Exactly 0.5 still takes the dark look.
        const bool light = SkinColor::valueOf(SkinColor::GlobalForeColor()) > 0.5;
        progressWheel_->setPalette(light ? lightLook() : darkLook());
    }
}

// Taken from the style and not from the wheel's present palette, so an earlier dark look leaves
// nothing behind.
QPalette cPlaylistControl::lightLook() const { return progressWheel_->style()->standardPalette(); }

// Starts from the light look and replaces seven roles; the others keep the style's colours.
QPalette cPlaylistControl::darkLook() const {
    QPalette dark = lightLook();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0x2B, 0x2B, 0x2B));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::Highlight, QColor(0x0A, 0x84, 0xFF));
    return dark;
}

void cPlaylistControl::resizeEvent(QResizeEvent*) {
    catchAll("cPlaylistControl.Resized", [this] { layoutChildren(); });
}

void cPlaylistControl::layoutChildren() {
    const int w = width(), h = height();
    header_->setGeometry(0, 0, w, kBarHeight);
    // At 300 x 364 the rows start at 24 and are 316 high, with the footer at 340. A pane under 48
    // high gets rows of height 0 instead of a negative one.
    const QRect rows(0, kBarHeight, w, std::max(h - 2 * kBarHeight, 0));
    list_->setGeometry(rows);
    // A hidden filtered list keeps its old place, so it needs a layout after it is shown.
    if (!listFiltered_->isHidden()) listFiltered_->setGeometry(rows);
    footer_->setGeometry(0, std::max(h - kBarHeight, 0), w, kBarHeight);
    // Places are relative to the footer, which is the parent of button and wheel: the button ends
    // 7 pixels short of the right edge.
    rowsDisplayedPlist_->setGeometry(w - 20, 6, 13, 13);
    progressWheel_->setGeometry(8, 2, 18, 19);
}

void cPlaylistControl::Open() {
    // The flag is set before the work starts, so neither a repeated show event nor a call made
    // from within header_Open runs it a second time.
    if (std::exchange(opened_, true)) return;
    header_Open();
}

void cPlaylistControl::showEvent(QShowEvent*) {
    catchAll("cPlaylistControl.Open", [this] { Open(); });
}
