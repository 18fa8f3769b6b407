/*
 * Builds the panel's controls, fills its rows from the library and turns clicks and keys into a
 * choice for the library pane. The ticks live in the list's own cells: a click or a Space copies
 * them with ticks(), changes the copy, writes it back with showTicks() and ends in
 * catList_update(), which stores the names and the entry number before it has the host show them.
 * buildCatList() goes the other way, from the stored choice back to ticks. The event filter notes
 * the held keys before the list's callbacks use them.
 */
#include "categories/CatBrowserControl.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

#include "categories/CatBrowserHost.h"
#include "categories/CategoryTicks.h"
#include "controls/SkinColor.h"
#include "controls/SmallSystemFont.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_text.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"

namespace {

constexpr int kBarHeight = 24;
constexpr int kRowHeight = 16;
constexpr int kLabelColour = 0xB2B7C2;

CatBrowserHost& host() { return Seam<CatBrowserHost>::get(); }

// A footer toggle in the dark panel's drawn form: pressed with light grey text while on,
// raised with black text while off, so the operator sees which kinds of media are listed.
ZuPushButton* toggle(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new ZuPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setBold(true);
    button->setTextSize(11);
    button->setToggles(true);
    button->V1Override = true;
    button->darkMode = true;
    button->setDefault(false);
    button->setTextColor(0x000000);
    button->setTextColorOn(0xCACACA);
    button->CaptionPositionY = 0;
    button->setFocusPolicy(Qt::NoFocus);
    // Both toggles start on, so the rule mediaToggled() keeps, that one of them is on, holds from
    // the start.
    button->setValue(true);
    return button;
}

SkinColor::ZuLabelColor* label(const QString& text, const QRect& at, bool bold, QWidget* parent) {
    auto* l = new SkinColor::ZuLabelColor(parent);
    l->setText(text);
    QFont font = systemfonts::small();
    font.setBold(bold);
    l->setFont(font);
    // QColor made from a QRgb ignores its alpha byte, so a constant without one still gives an
    // opaque colour.
    l->setTextColor(QColor(QRgb(kLabelColour)));
    l->setGeometry(at);
    l->Open();
    return l;
}

// The button has no text of its own; its caption is a separate label. Radio buttons with the same
// parent exclude each other, so the parent is what makes a pair.
QRadioButton* radio(const QString& tip, const QRect& at, QWidget* parent) {
    auto* button = new QRadioButton(parent);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(at);
    return button;
}

// The colour of a category row's name and box, where category colours are on; none for the
// first two rows, a selected row, a row past the last and a category without a colour.
std::optional<QColor> categoryColour(const ZuListBox& list, int row) {
    // The bounds are tested before the row is read, and hasZuData() before zuData() is called
    // below.
    if (row < 2 || row >= list.RowCount() || list.Selected(row) || !zuDbMod::hasZuData())
        return std::nullopt;
    zuDb& db = zuDbMod::zuData();
    if (!db.useCategoryColors()) return std::nullopt;
    // The colour is looked up by the row's name, since the row number can differ from the entry's
    // place once the library's list has been sorted again.
    const auto colour = db.catListColor(-1, list.Cell(row, 0));
    if (colour == 0) return std::nullopt;
    return QColor::fromRgb(colour);
}

}  // namespace

CatBrowserControl::CatBrowserControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CatBrowser"));
    setFocusPolicy(Qt::NoFocus);
    // Qt holds back the resize event of a widget that is not shown yet. Were it sent here,
    // resizeEvent() would place controls that do not exist.
    resize(180, 391);
    // The control pointers have no initial value, so this must come before the four calls that
    // follow, which all use them.
    buildControls();
    placeControls();
    connectControls();
    installDropTarget();
    buildCatList();
}

void CatBrowserControl::buildControls() {
    // Siblings stack in the order they are made, so this black sheet lies behind the list, the
    // bars and the match strip.
    back_ = new QFrame(this);
    back_->setObjectName(QStringLiteral("back"));
    back_->setAutoFillBackground(true);
    QPalette black = back_->palette();
    black.setColor(QPalette::Window, Qt::black);
    back_->setPalette(black);

    list_ = new ZuListBox(this);
    list_->setObjectName(QStringLiteral("catList"));
    list_->setColumnCount(1);
    list_->setHasHeading(false);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFocusPolicy(Qt::ClickFocus);
    list_->setFont(systemfonts::small());
    list_->setRowHeight(kRowHeight);
    list_->drawCheckboxes = true;
    list_->drawSelection = true;
    // The text starts past the box. The same offset is read back in CellClick and clickRow() as
    // the limit of the box's zone, so drawing and clicking agree.
    list_->setColumnAlignmentOffset(0, catbrowser::kBoxZone);

    header_ = new ZuBevelHeader(this);
    header_->setObjectName(QStringLiteral("ZuBevelHeader1"));
    header_->caption = TR::TRCategories();
    header_->closeButton = true;
    footer_ = new ZuBevelHeader(this);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->closeButton = false;
    footer_->flip = true;
    // The toggles are children of the footer: their positions count from its corner and they move
    // with it.
    video_ = toggle(TR::TRVideo(), "includeVideo", footer_);
    video_->setGeometry(52, 1, 47, 22);
    audio_ = toggle(TR::TRAudio(), "includeAudio", footer_);
    audio_->setGeometry(4, 1, 47, 22);

    multigroup_ = new QWidget(this);
    multigroup_->setObjectName(QStringLiteral("multigroup"));
    multigroup_->setFocusPolicy(Qt::NoFocus);
    // The labels are made before the radio buttons, which therefore lie on top where they overlap:
    // the Any button spans x 47 to 87 and its caption starts at 66.
    label(TR::TRAll(), {108, 1, 22, 20}, false, multigroup_);
    label(TR::TRAny(), {66, 1, 30, 20}, false, multigroup_);
    label(TR::TRMatch_colon(), {0, 1, 43, 20}, true, multigroup_)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    multiAnd_ = radio(QStringLiteral("Matching tracks must have all selected categories assigned."),
                      {89, 1, 38, 20}, multigroup_);
    multiOr_ = radio(QStringLiteral("Matching tracks can have any of the selected categories "
                                    "assigned."),
                     {47, 1, 40, 20}, multigroup_);
    multiAnd_->setChecked(true);
    multigroup_->setEnabled(false);
    multigroup_->hide();
}

void CatBrowserControl::connectControls() {
    connect(header_, &ZuBevelHeader::Action, this, [this] { HideMe(); });
    list_->CellClick = [this](int row, int, int x, int) {
        catchAll("CatBrowserControl.catList.CellClick", [&] {
            // The event filter stored these keys from the mouse press before the list could handle
            // it, as the callback itself is not given them.
            const categories::TickKeys keys = categories::clickKeys(heldKeys_);
            clickRow(row, x, keys.command, keys.control);
        });
        // A click on the box leaves the selection as it was.
        return x <= list_->ColumnAlignmentOffset(0);
    };
    list_->KeyDown = [this](const QString& key) {
        return catchAll(
            "CatBrowserControl.catList.KeyDown", [&] { return listKey(key); }, false);
    };
    list_->DoubleClick = [this] {
        catchAll("CatBrowserControl.catList.DoubleClick", [this] {
            // Starts from no ticks, so the current row replaces whatever was ticked: with 6 rows
            // and ListIndex 3, just element 3 is true. The choice is handed over before the
            // browser is asked to close.
            catbrowser::Ticks ticks(static_cast<std::size_t>(list_->RowCount()), false);
            if (list_->ListIndex() >= 0) ticks[static_cast<std::size_t>(list_->ListIndex())] = true;
            showTicks(ticks);
            catList_update();
            HideMe();
        });
    };
    list_->CellBackgroundPaint = [this](QPainter& g, int row, int, const QRect& cell) {
        paintRowBackground(g, row, cell);
    };
    list_->CellTextPaint = [this](QPainter& g, int row, int, const QRect&) {
        paintRowText(g, row);
        return false;
    };
    // The keys held with a click or a key are read from its event; keypad Enter closes the
    // panel before the list's own key handling sees it.
    list_->installEventFilter(this);
    // Qt emits clicked for a click but not for setChecked(), so buildCatList() can set the pair
    // without starting a refill.
    connect(multiAnd_, &QRadioButton::clicked, this, [this] {
        catchAll("CatBrowserControl.multiAnd.Action", [this] {
            host().setMatchAll(multiAnd_->isChecked());
            catList_update();
        });
    });
    connect(multiOr_, &QRadioButton::clicked, this, [this] {
        catchAll("CatBrowserControl.multiOr.Action", [this] {
            host().setMatchAll(!multiOr_->isChecked());
            catList_update();
        });
    });
    connect(audio_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("CatBrowserControl.includeAudio.MouseUp",
                 [this] { mediaToggled(audio_, video_); });
    });
    connect(video_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("CatBrowserControl.includeVideo.MouseUp",
                 [this] { mediaToggled(video_, audio_); });
    });
}

// The bars span the panel, the match strip and the footer keep to its bottom, and the list
// fills what the header leaves above the footer, or above the match strip while it shows.
void CatBrowserControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

// At the initial 180 by 391 the footer starts at y 367 and the match strip at 340. The max() keeps
// the height from going negative in a panel lower than its two bars. placeList() comes last
// because it reads the new positions of the strip and the footer.
void CatBrowserControl::placeControls() {
    const int w = width(), h = height();
    back_->setGeometry(0, kBarHeight, w, std::max(0, h - 2 * kBarHeight));
    header_->setGeometry(0, 0, w, kBarHeight);
    footer_->setGeometry(0, h - kBarHeight, w, kBarHeight);
    multigroup_->setGeometry(2, h - 51, 138, 21);
    placeList();
}

void CatBrowserControl::placeList() {
    // With the strip at y 340 the list ends at 335 and is 311 high; without it, it ends at the
    // footer, 367, and is 343 high. The flag holds while the panel is hidden, when isVisible() of
    // the strip would be false.
    const int bottom = stripRoom_ ? multigroup_->y() - 5 : footer_->y();
    list_->setGeometry(0, kBarHeight, width(), std::max(0, bottom - kBarHeight));
}

QStringList CatBrowserControl::rowTexts() const {
    QStringList rows;
    for (int r = 0; r < list_->RowCount(); ++r) rows << list_->Cell(r, 0);
    return rows;
}

// Element r belongs to row r, as in rowTexts(); the catbrowser functions that take both rely on
// that match.
catbrowser::Ticks CatBrowserControl::ticks() const {
    catbrowser::Ticks ticks;
    for (int r = 0; r < list_->RowCount(); ++r) ticks.push_back(list_->CellCheck(r, 0));
    return ticks;
}

void CatBrowserControl::showTicks(const catbrowser::Ticks& ticks) {
    // Stops at the shorter of the two, so rows beyond the end of `ticks` keep the tick they have.
    for (int r = 0; r < list_->RowCount() && r < static_cast<int>(ticks.size()); ++r)
        list_->setCellCheck(r, 0, ticks[static_cast<std::size_t>(r)]);
    list_->viewport()->update();
}

void CatBrowserControl::settleMatchStrip(bool resize) {
    const bool several = catbrowser::tickedCount(ticks()) >= 2;
    multigroup_->setEnabled(several);
    // Without `resize` the strip's visibility and the list's height stay as they are, so ticking
    // by key does not move the rows.
    if (!resize) return;
    multigroup_->setVisible(several);
    stripRoom_ = several;
    placeList();
}

void CatBrowserControl::buildCatList() {
    catchAll("CatBrowserControl.buildCatList", [this] {
        placeControls();  // a hidden panel hears of its new size only as it shows
        // Read before the rows go, as it is one of the inputs for the new scroll position below.
        const int remembered = list_->ScrollPosition();
        list_->DeleteAllRows();
        QStringList rows{TR::TRAllCategories(), TR::TRUncategorized()};
        if (zuDbMod::hasZuData()) {
            zuDb& db = zuDbMod::zuData();
            // Sorted before it is read, so entry n lands on row n: a count of 5 adds entries 2 to
            // 5 after the two fixed rows, six rows in all. A later sort of the library's list
            // breaks that match until the next rebuild.
            db.sortCatList();
            for (std::int64_t n = 2; n <= db.catListCount(); ++n) rows << db.catList(n);
        }
        for (const QString& text : rows) list_->AddRow({text});
        // The old ticks went with the deleted rows, so they come back from the stored choice by
        // name, and a category that has moved keeps its tick.
        const catbrowser::Ticks restored = catbrowser::restore(rows, shownChoice());
        showTicks(restored);
        // Must come before the height is read below: showing the strip shortens the list, from 343
        // / 16 = 21.4 visible rows to 311 / 16 = 19.4 at the initial size.
        settleMatchStrip(true);
        multiOr_->setChecked(!host().matchAll());
        multiAnd_->setChecked(host().matchAll());
        const double visible = static_cast<double>(list_->height()) / list_->RowHeight();
        list_->setScrollPosition(
            catbrowser::scrollAfterBuild(restored, list_->RowCount(), visible, remembered));
        list_->FloatScrollRefresh();
    });
}

// The one category the library pane shows, under the name its entry has now (a rename
// keeps the entry), else the ticked names as they were handed over.
QString CatBrowserControl::shownChoice() const {
    const int entry = host().catnum();
    if (entry < 2 || !zuDbMod::hasZuData()) return catpopsel;
    const QString name = zuDbMod::zuData().catList(entry);
    // Ticked names are stored with a slash before them, so one category is given in the same form
    // as catpopsel: "Jazz" becomes "/Jazz".
    return name.isEmpty() ? catpopsel : u'/' + name;
}

// One ticked category is handed over as its entry, found by the row's name: the library's
// list may have been sorted or grown since the rows were built, so a row's place need not be
// its category's entry.
int CatBrowserControl::chosenEntry(const catbrowser::Ticks& ticks) const {
    const int row = catbrowser::catnum(ticks);
    // Numbers below 2 stand for no single category and pass through unchanged.
    if (row < 2 || !zuDbMod::hasZuData()) return row;
    const std::int64_t entry = zuDbMod::zuData().shoeboxGetCategoryRecord(list_->Cell(row, 0));
    // A name that is not found gives 1, and with a number below 2 shownChoice() falls back on
    // catpopsel. A row 4 whose category is now entry 6 gives 6.
    return entry >= 2 ? static_cast<int>(entry) : 1;
}

void CatBrowserControl::catList_update() {
    catchAll("CatBrowserControl.catList_update", [this] {
        // One reading of the ticks serves both the names and the entry, and both are stored before
        // showChoice() so that the two agree when the host acts on them.
        const catbrowser::Ticks current = ticks();
        catpopsel = catbrowser::catpopsel(rowTexts(), current);
        host().setCatnum(chosenEntry(current));
        host().showChoice();
        list_->FloatScrollRefresh();
    });
}

void CatBrowserControl::renameTicked(const QString& oldName, const QString& newName) {
    // The added slash closes the last name too, so it can be matched whole like the others:
    // "/Jazz/Rock" is searched as "/Jazz/Rock/", and the extra slash is cut off again after a
    // rename. The rows keep the old text until buildCatList() runs.
    QString ticked = catpopsel + u'/';
    if (encodedecode::renameInSlashList(ticked, oldName, newName)) catpopsel = ticked.chopped(1);
}

void CatBrowserControl::HideMe() {
    catchAll("CatBrowserControl.HideMe", [] { host().closeBrowser(); });
}

void CatBrowserControl::clickRow(int row, int x, bool command, bool control) {
    catbrowser::Ticks current = ticks();
    catbrowser::click(current, row, x, command, control, list_->ColumnAlignmentOffset(0));
    showTicks(current);
    // Sets the list's height for the new number of ticks, so it has to precede the scroll bar's
    // move.
    settleMatchStrip(true);
    // The bar follows the list's new height.
    list_->FloatScroll->MoveUpdate(*list_);
    list_->FloatScrollRefresh();
    catList_update();
}

// At least one of the two stays on.
void CatBrowserControl::mediaToggled(ZuPushButton* changed, ZuPushButton* other) {
    // Switching off the one toggle that was on turns the other on, so the click swaps the two
    // instead of being undone.
    if (!changed->Value() && !other->Value()) other->setValue(true);
    catList_update();
}

// The drop target's outline, and the boxes of coloured categories in their colour.
void CatBrowserControl::paintRowBackground(QPainter& g, int row, const QRect& cell) {
    const QColor fore = SkinColor::toQColor(SkinColor::GlobalForeColor());
    // overRow_ is -1 while there is no target, which matches no row.
    if (row == overRow_) {
        g.setPen(QPen(fore, 2));
        g.setBrush(Qt::NoBrush);
        g.setRenderHint(QPainter::Antialiasing);
        // A pen 2 wide reaches 1 to each side of its line, so moving the line in by 1 keeps the
        // frame inside the cell.
        g.drawRoundedRect(QRectF(cell).adjusted(1, 1, -1, -1), 2.5, 2.5);
        // Puts the plain pen back for what is drawn after the frame.
        g.setPen(fore);
        return;
    }
    g.setPen(categoryColour(*list_, row).value_or(fore));
}

void CatBrowserControl::paintRowText(QPainter& g, int row) {
    if (const auto colour = categoryColour(*list_, row)) g.setPen(*colour);
}

bool CatBrowserControl::eventFilter(QObject* watched, QEvent* event) {
    // Drag events are consumed here, so the list view's own drag handling does not see them.
    if (watched == list_->viewport() && dragEvent(event)) return true;
    // Mouse events arrive at the viewport and key events at the list itself, hence the two watched
    // objects. The press is just noted and goes on to the list.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress)
        heldKeys_ = static_cast<QMouseEvent*>(event)->modifiers();
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        heldKeys_ = key->modifiers();
        // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so the main
        // Return still reaches listKey() and changes ticks.
        if (key->key() == Qt::Key_Enter && key->modifiers().testFlag(Qt::KeypadModifier)) {
            HideMe();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CatBrowserControl::listKey(const QString& key) {
    // An empty key counts as 0 and is left unhandled further down, as are Space and Return when no
    // row is current.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    const int row = list_->ListIndex();
    if ((code == 32 || code == 13) && row >= 0) {
        catbrowser::Ticks current = ticks();
        catbrowser::spaceOrReturn(current, row, categories::spaceKeepsTicks(heldKeys_));
        showTicks(current);
        settleMatchStrip(false);
        catList_update();
        return true;
    }
    if (code <= 32) return false;
    // Type-ahead: the first category at or after what was typed within a second.
    const std::int64_t now = platform::ticks();
    // A key at tick 1000 sets the limit to 1060: one at 1060 still extends the typed text, one at
    // 1061 starts it anew. Each key moves the limit on.
    if (jumpmatchClear_ < now) jumpmatch_.clear();
    jumpmatchClear_ = now + 60;
    jumpmatch_ += key;
    // Cleared before the search, so a text without a match leaves no row current.
    list_->setListIndex(-1);
    // The search starts at row 2, so typing never lands on the two fixed rows.
    const int found = categories::firstAtOrAfter(rowTexts(), 2, jumpmatch_);
    if (found < 0) return false;
    list_->setListIndex(found);
    return true;
}

// The panel takes no focus itself; keys the list leaves unhandled come up to it as the parent. On
// macOS Qt reports Command as ControlModifier, so the second combination is Command-period there.
void CatBrowserControl::keyPressEvent(QKeyEvent* event) {
    const bool closing =
        event->key() == Qt::Key_Escape ||
        (event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier));
    if (closing) {
        catchAll("CatBrowserControl.KeyDown", [this] { HideMe(); });
        return;
    }
    QWidget::keyPressEvent(event);
}
