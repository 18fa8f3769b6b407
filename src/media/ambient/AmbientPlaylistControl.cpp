/*
 * Builds the ambient video pane and wires it: a search header, a footer with two buttons, and two
 * lists in one place, the full one and the filtered one. Both lists share the same handlers, which
 * are told which list called. Whatever lies outside the pane is reached through the host, which
 * must outlive it. The helpers at the end work on the list that shows or on cell texts, which hold
 * the numbers and times they read.
 */
#include "media/ambient/AmbientPlaylistControl.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "controls/SkinColor.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_time.h"
#include "media/ambient/AmbientHost.h"
#include "media/ambient/AmbientListBox.h"

namespace {

constexpr int kDesignWidth = 400;
constexpr int kDesignHeight = 472;
constexpr int kBar = 24;
// A change of the rows is written to the backup once the changes pause this long.
constexpr int kSaveDelayMs = 1500;

void applyColumnWidths(ZuListBox& list, int positionWidth) {
    // Widths "0,<position>,*,*,50,50": the record column never shows, title and artist share
    // the rest.
    QHeaderView* h = list.horizontalHeader();
    // Applies to all sections, so it must come before the two Stretch calls, which it would
    // otherwise undo.
    h->setSectionResizeMode(QHeaderView::Fixed);
    list.setColumnWidth(AmbientPlaylistControl::RecordCell, 0);
    list.setColumnHidden(AmbientPlaylistControl::RecordCell, true);
    list.setColumnWidth(AmbientPlaylistControl::PositionCell, positionWidth);
    h->setSectionResizeMode(AmbientPlaylistControl::TitleCell, QHeaderView::Stretch);
    h->setSectionResizeMode(AmbientPlaylistControl::ArtistCell, QHeaderView::Stretch);
    list.setColumnWidth(AmbientPlaylistControl::TimeCell, 50);
    list.setColumnWidth(AmbientPlaylistControl::RepeatCell, 50);
}

}  // namespace

AmbientPlaylistControl::AmbientPlaylistControl(AmbientHost& host, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("AmbientPlaylist"));
    resize(kDesignWidth, kDesignHeight);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    createControls();
    // Single shot with a fixed interval: starting it again while it runs begins the wait anew, so
    // a burst of changes ends in one Save.
    saveSoon_.setSingleShot(true);
    saveSoon_.setInterval(kSaveDelayMs);
    connect(&saveSoon_, &QTimer::timeout, this,
            [this] { catchAll("AmbientPlaylistControl.saveSoon", [this] { Save(); }); });
    // Qt holds back the resize event of a widget that is not yet shown, so the first layout is
    // done here. It needs the controls to exist already.
    placeControls();
}

// The child widgets are deleted by the QWidget destructor, after this class's own members are
// gone. A handler still attached would then run on a half-destroyed pane.
AmbientPlaylistControl::~AmbientPlaylistControl() {
    // The lists signal while the children are taken down; the pane no longer hears them.
    for (AmbientListBox* list : {avList_, avListFiltered_}) {
        list->Change = nullptr;
        list->GotFocus = nullptr;
        list->LostFocus = nullptr;
    }
}

// Split once at the first call; later calls return the same list.
const QStringList& AmbientPlaylistControl::repeatCounts() {
    static const QStringList counts =
        QStringLiteral("1x,2x,3x,4x,5x,10x,25x,50x,100x").split(QLatin1Char(','));
    return counts;
}

void AmbientPlaylistControl::createControls() {
    footer_ = new ZuBevelHeader(this);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->caption.clear();
    footer_->flip = true;
    footer_->closeButton = false;
    footer_->fontName = QStringLiteral("System");
    footer_->fontSize = 0;
    footer_->setFocusPolicy(Qt::NoFocus);

    // Both buttons are children of the footer, so placeControls gives their positions relative to
    // the footer and not to the pane.
    nowPlayingOptions_ = new ZuPushButton(QStringLiteral("Overlay Options"), footer_);
    nowPlayingOptions_->setObjectName(QStringLiteral("NowPlayingOptions"));
    playmode_ = new ZuPushButton(TR::TRStart(), footer_);
    playmode_->setObjectName(QStringLiteral("playmode"));
    for (ZuPushButton* b : {nowPlayingOptions_, playmode_}) {
        b->setBold(true);
        b->setTextSize(11);
        b->setDefault(false);
        b->darkMode = true;
        b->V1Override = true;
        b->setTextColor(0x000000);
        b->setTextColorOn(0xCACACA);
        b->CaptionPositionY = 0;
        b->setFocusPolicy(Qt::NoFocus);
    }
    // A plain push button, while playmode_ below keeps an on or off state between clicks.
    nowPlayingOptions_->setToggles(false);
    // Opens the title overlay's options, whether or not the list plays or has rows.
    connect(nowPlayingOptions_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("AmbientPlaylistControl.NowPlayingOptions.MouseUp",
                 [this] { host_.showOverlayOptions(); });
    });
    playmode_->setToggles(true);
    connect(playmode_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("AmbientPlaylistControl.playmode.MouseUp", [this] { playmode_MouseUp(); });
    });

    avList_ = new AmbientListBox(this);
    avList_->setObjectName(QStringLiteral("avList"));
    setUpList(*avList_, false);
    header_ = new ZuSearchHeader(this);
    header_->setObjectName(QStringLiteral("header"));
    header_->setCaption(TR::TRAmbientVideoPlaylist());
    // Assigned before setUpList is called for it, because wireList recognises the filtered list by
    // comparing against this pointer.
    avListFiltered_ = new AmbientListBox(this);
    avListFiltered_->setObjectName(QStringLiteral("avListFiltered"));
    setUpList(*avListFiltered_, true);
    avListFiltered_->hide();
    setUpHeader();
    setTabOrder(avList_, header_);
    setTabOrder(header_, avListFiltered_);

    repeatMenu_ = new QMenu(this);
    // The menu takes its entries from repeatCounts, so its texts cannot drift from that list.
    for (const QString& count : repeatCounts()) repeatMenu_->addAction(count);
}

// Gives either list the same columns and look; they differ in the position column's width and in
// the drops they take. Any rows are deleted first, so the list starts empty.
void AmbientPlaylistControl::setUpList(AmbientListBox& list, bool filtered) {
    list.DeleteAllRows();
    list.setColumnCount(kCells);
    list.setHorizontalHeaderLabels(
        {TR::TRempty(), TR::TRempty(), TR::TRTitle(), TR::TRArtist(), TR::TRTime(), TR::TRLoop()});
    list.setHasHeading(false);
    list.setShowGrid(false);
    list.setFrameShape(QFrame::NoFrame);
    list.setFont(QFont(QStringLiteral("System")));
    list.drawSelection = true;
    list.drawCheckboxes = false;
    list.drawStripes = true;
    list.useLowBarColor = false;
    list.useSystemColors = false;
    list.focused = false;
    applyColumnWidths(list, filtered ? 30 : 33);
    // The filtered list takes no drops from elsewhere: only its own rows move in it.
    if (!filtered)
        list.acceptedTypes = {QStringLiteral("song"), QStringLiteral("play"),
                              QStringLiteral("plst"), QStringLiteral("path")};
    // Wired last, so that clearing the rows and setting the columns above reaches none of the
    // pane's handlers.
    wireList(list);
}

// Attaches the shared handlers to one list. The lambdas keep a pointer to the list, not the
// reference parameter, and `filtered` serves only to choose the name given to catchAll.
void AmbientPlaylistControl::wireList(AmbientListBox& list) {
    AmbientListBox* l = &list;
    const bool filtered = l == avListFiltered_;
    list.DropObject = [this, l, filtered](const QMimeData& data, Qt::DropAction) {
        catchAll(filtered ? "AmbientPlaylistControl.avListFiltered.DropObject"
                          : "AmbientPlaylistControl.avList.DropObject",
                 [&] { list_DropObject(*l, data); });
    };
    list.DragRow = [this, l, filtered](QMimeData& data, int row) {
        return catchAll(filtered ? "AmbientPlaylistControl.avListFiltered.DragRow"
                                 : "AmbientPlaylistControl.avList.DragRow",
                        [&] { return list_DragRow(*l, data, row); });
    };
    list.KeyDown = [this, l](const QString& key) { return list_KeyDown(*l, key); };
    list.CellClick = [this, l](int row, int column, int, int) {
        return list_CellClick(*l, row, column);
    };
    list.DoubleClick = [this, l] { list_DoubleClick(*l); };
    list.Change = [this, l] {
        catchAll("AmbientPlaylistControl.avList.Change", [&] { list_Change(*l); });
    };
    list.GotFocus = [this, l] { list_GotFocus(*l); };
    list.LostFocus = [this, l] { list_LostFocus(*l); };
    list.CellTextPaint = [l](QPainter& g, int row, int column, const QRect& cell) {
        // A position text ending in ">" marks the playing row. False is returned for every other
        // cell, true once the arrow is drawn.
        if (column != PositionCell || !l->Cell(row, column).endsWith(QLatin1Char('>')))
            return false;
        // The playing row: a green arrow with a black rim in place of its number.
        const int r = l->RowHeight();
        // The arrow leaves a fifth of the row free above and below. For a row 24 high, d is 4, h
        // is 16 and mid is 12, so the black triangle has its corners at (0, 4), (16, 12) and (0,
        // 20).
        const int d = static_cast<int>(std::trunc(0.2 * r));
        const int h = r - 2 * d;
        const int mid = static_cast<int>(std::trunc(d + h / 2.0));
        g.save();
        g.translate(cell.topLeft());
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 0, 0));
        g.drawPolygon(QPolygon({QPoint(0, d), QPoint(h, mid), QPoint(0, d + h)}));
        g.setBrush(QColor(0x33, 0xFF, 0x33));
        // One pixel smaller on each side, drawn over the black triangle so that its edge remains
        // as the rim. In the same example it runs from (1, 5) to (15, 12) to (1, 19).
        g.drawPolygon(QPolygon({QPoint(1, d + 1), QPoint(h - 1, mid), QPoint(1, d + h - 1)}));
        g.restore();
        return true;
    };
    list.ConstructContextualMenu = [this, l, filtered](QMenu&, QPoint) {
        return catchAll(filtered ? "AmbientPlaylistControl.avListFiltered.ConstructContextualMenu"
                                 : "AmbientPlaylistControl.avList.ConstructContextualMenu",
                        [&] { return list_ConstructContextualMenu(*l); });
    };
}

void AmbientPlaylistControl::setUpHeader() {
    ZuSearchField* field = header_->search();
    // The field hands over the search text together with the mode, and Find does the search.
    field->method = [this](const QString& text, const QString& mode) { Find(text, mode); };
    header_->setCloseButton(true);
    searchModes_ = new QMenu(this);
    for (const QString& mode : QStringLiteral("Filter List,Titles,Artists").split(u',')) {
        QAction* item = searchModes_->addAction(mode);
        item->setCheckable(true);
        // "Filter List" starts as the checked mode; the other two start unchecked.
        item->setChecked(mode == QLatin1String("Filter List"));
    }
    field->menu = searchModes_;
    connect(header_, &ZuSearchHeader::Action, this, [this] {
        catchAll("AmbientPlaylistControl.header.Action", [this] { host_.showPlaylistPane(); });
    });
    connect(header_, &ZuSearchHeader::NextFocus, this, [this] {
        // Sends the focus to whichever list is in use. isVisibleTo asks about the list within the
        // pane, so the choice does not depend on the pane itself being on screen.
        catchAll("AmbientPlaylistControl.header.NextFocus", [this] {
            (avListFiltered_->isVisibleTo(this) ? avListFiltered_ : avList_)
                ->setFocus(Qt::TabFocusReason);
        });
    });
}

void AmbientPlaylistControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    catchAll("AmbientPlaylistControl.Resized", [this] { placeControls(); });
}

// The header across the top, the footer across the bottom with the switch at its left and
// the overlay button 8 pixels from its right, the list between them.
void AmbientPlaylistControl::placeControls() {
    // At the design size of 400 by 472 the list gets y 24 and height 424, the footer y 448, and
    // the overlay button x 282 within the footer.
    const int w = width();
    const int h = height();
    header_->setGeometry(0, 0, w, kBar);
    footer_->setGeometry(0, h - kBar, w, kBar);
    nowPlayingOptions_->setGeometry(w - 8 - 110, 1, 110, 22);
    playmode_->setGeometry(7, 1, 57, 22);
    avList_->setGeometry(0, kBar, w, h - 2 * kBar);
    // The filtered list covers the full list exactly while it shows. Hidden, it is parked from x
    // 412, beyond the right edge at the design width.
    if (avListFiltered_->isVisibleTo(this))
        avListFiltered_->setGeometry(avList_->geometry());
    else
        avListFiltered_->setGeometry(412, kBar, w, h - 2 * kBar - 16);
}

AmbientListBox* AmbientPlaylistControl::listVisible() const {
    // The lists' own visible settings decide, not whether the pane shows.
    if (!avList_->isHidden()) return avList_;
    if (!avListFiltered_->isHidden()) return avListFiltered_;
    // Before the pane is first shown Qt can count both lists as hidden. The full list is then the
    // answer, so callers never get null.
    return avList_;
}

// Adds up the times of the list that shows, so while a filter is on the total covers the filtered
// rows only. An empty list gives 0.
AmbientPlaylistControl::Index AmbientPlaylistControl::lengthTotalSeconds() const {
    const ZuListBox* list = listVisible();
    double total = 0;
    for (int row = 0; row < list->RowCount(); ++row)
        total += encodedecode::convertTimeDisplayToSeconds(list->Cell(row, TimeCell));
    // Cut to whole seconds once, after the sum, so that part seconds of single rows are not lost
    // one by one.
    return static_cast<Index>(std::trunc(total));
}

void AmbientPlaylistControl::updateDisplay() {
    catchAll("AmbientPlaylistControl.updateDisplay", [this] {
        QPalette p = palette();
        // The Window role is what Qt fills the pane with, since the constructor turned on
        // setAutoFillBackground.
        p.setColor(QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBackColor()));
        setPalette(p);
        avList_->setFont(host_.playlistFont());
        avList_->FloatScrollRefresh();
        avList_->viewport()->update();
    });
}

// Reads the number a text begins with and drops its fraction: "12>" gives 12 and "-3.7x" gives -3.
// This lets the position of the playing row be read in spite of its mark.
AmbientPlaylistControl::Index AmbientPlaylistControl::leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.')) ++end;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    // Text without a readable number gives 0: an empty cell, a lone sign, or "1.2.3", whose two
    // points make the conversion fail.
    return ok ? static_cast<Index>(std::trunc(value)) : 0;
}

// Compares two cells by value where their text order would mislead: as positions, "10>" comes
// after "9" and the result is 1. Equal values give 0.
std::optional<int> AmbientPlaylistControl::compareCells(const QString& a, const QString& b,
                                                        int column) {
    double x = 0, y = 0;
    if (column == PositionCell) {
        x = static_cast<double>(leadingNumber(a));
        y = static_cast<double>(leadingNumber(b));
    } else if (column == TimeCell) {
        x = encodedecode::convertTimeDisplayToSeconds(a);
        y = encodedecode::convertTimeDisplayToSeconds(b);
    } else {
        // No result for the other columns, which tells the caller that this function has no order
        // for them.
        return std::nullopt;
    }
    return x > y ? 1 : (x < y ? -1 : 0);
}
